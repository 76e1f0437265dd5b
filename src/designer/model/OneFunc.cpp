/*
 * Stores a catalogue function and turns its parameter settings into texts for display. Both short
 * name lookups share one table indexed by parameter kind, so the table's order must follow the
 * kind constants. Date/time parameters are resolved through the catalogue the caller passes in.
 */
#include "designer/model/OneFunc.h"

#include <array>
#include <cstdio>

#include "designer/model/Funcs.h"
#include "designer/model/ValueTexts.h"
#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(COneFunc)

namespace {

// A new kind needs its name here too: with too few names the array still compiles and the last
// kinds get empty ones.
constexpr std::array<std::string_view, COneFunc::kKindCount> kKindShortNames{
    "std", "tag", "rcp", "kbd", "prt", "gObj", "gBlo", "%", "time", "word", "level", "script"};

}  // namespace

void COneFunc::Serialize(platform::Archive& archive)
{
    archive.Exchange(m_name);
    archive.Exchange(m_number);
    archive.Exchange(m_category);
    archive.Exchange(m_flags);
    archive.Exchange(m_param1Kind);
    archive.Exchange(m_tagSelection);
    archive.Exchange(m_param2Kind);
}

int COneFunc::GetParameterText(const std::string& param1, const std::string& param2, std::string& displayText,
                               const CFuncs& catalogue) const
{
    displayText.clear();
    if (!HasFlag(kParameterText))
        return 0;
    // When both parameters are date/time kinds, the first one decides.
    const std::string* formatText = m_param1Kind == kKindDateTime   ? &param1
                                    : m_param2Kind == kKindDateTime ? &param2
                                                                    : nullptr;
    if (!formatText) {
        displayText = m_name;
        return 1;
    }
    // The parameter holds the format's number as text. If no number can be read, or it is -1, the
    // display text stays empty, yet the result is still 1.
    int32_t number = -1;
    if (ScanInt32(*formatText, number) > 0 && number != -1)
        displayText = catalogue.GetDateTimeText(number, true);
    return 1;
}

void COneFunc::GetParameterKindText(std::string& text, std::string* second) const
{
    text = HasFlag(kFirstParameter) ? KindShortName(m_param1Kind) : std::string();
    if (HasFlag(kSecondParameter))
        text += "/" + KindShortName(m_param2Kind);
    if (!second)
        return;
    if (m_param1Kind == kKindTag || m_param2Kind == kKindTag) {
        char bits[16];
        // At least two hex digits, so a selection of 9 reads "0x09".
        std::snprintf(bits, sizeof bits, "0x%02x", static_cast<unsigned>(m_tagSelection));
        *second = bits;
    } else {
        *second = "   ";
    }
}

std::string COneFunc::KindShortName(int32_t kind)
{
    // The range check guards the table index. Kind 12 gives "12", which KindOfShortName does not
    // turn back into a kind but answers with -1.
    if (kind >= 0 && kind < kKindCount)
        return std::string(kKindShortNames[static_cast<size_t>(kind)]);
    return std::to_string(kind);
}

int32_t COneFunc::KindOfShortName(std::string_view name)
{
    for (size_t kind = 0; kind < kKindShortNames.size(); ++kind)
        if (kKindShortNames[kind] == name)
            return static_cast<int32_t>(kind);
    return -1;
}
