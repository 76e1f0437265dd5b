/*
 * Reads and changes the panel settings in the project record and the language table. The functions
 * that store a value go through Assign and return whether anything really changed, so a caller can
 * tell an edit from the same value entered again. SetMaskNumber reports through a result instead
 * and shows a message when the number is taken. Values from outside are limited, refused or
 * replaced by a default before they reach the record, except colour indexes, which are stored as
 * given.
 */
#include "designer/settings/PanelSettingsRules.h"

#include <algorithm>

#include "designer/base/TextResources.h"
#include "designer/model/LanguageData.h"
#include "designer/model/LanguageFonts.h"
#include "designer/model/MaskData.h"
#include "designer/model/OneLanguage.h"
#include "designer/model/ProjectData.h"
#include "platform/BitArray.h"
#include "platform/Charset.h"

namespace PanelSettingsRules {

namespace {

constexpr unsigned kErrorBox = platform::MessageStyle::Ok | platform::MessageStyle::IconError;

// Writes the field only if the value differs and reports whether it did. Both arguments must have
// the same type, hence the casts at the calls.
template <typename T>
bool Assign(T& field, T value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

int ClampTouch(int value)
{
    return std::clamp(value, 0, kTouchMaximum);
}

// A piece of the system message list that is wholly an unsigned decimal number below 99;
// -1 otherwise. The value stops growing once it is too large, so no length can wrap it.
int MessageNumber(const std::string& piece)
{
    if (piece.empty())
        return -1;
    int value = 0;
    for (char c : piece) {
        if (c < '0' || c > '9')
            return -1;
        // Capped at the count: "100" goes 1, 10, 99 and ends as -1, and further digits leave it at
        // 99.
        value = std::min(value * 10 + (c - '0'), kSystemMessageCount);
    }
    return value < kSystemMessageCount ? value : -1;
}

}  // namespace

// Touches the one flag bit and keeps the others in the word as they are.
bool SetErrorDisplaySecond(CProjInfo& info, bool second)
{
    const int32_t flags = second ? (info.m_errorFlags | CProjInfo::kErrorSecondChoice)
                                 : (info.m_errorFlags & ~CProjInfo::kErrorSecondChoice);
    return Assign(info.m_errorFlags, flags);
}

bool ErrorDisplaySecond(const CProjInfo& info)
{
    return (info.m_errorFlags & CProjInfo::kErrorSecondChoice) != 0;
}

bool SetColor(int32_t& field, int index)
{
    return Assign(field, static_cast<int32_t>(index));
}

bool StoreTouch(CProjInfo& info, int valueA, int valueB, int choice)
{
    bool changed = Assign(info.m_touchValue1, static_cast<int32_t>(ClampTouch(valueA)));
    // Assign stands left of the ||, so it runs even if an earlier field has changed. The other way
    // round, the second value would be skipped.
    changed = Assign(info.m_touchValue2, static_cast<int32_t>(ClampTouch(valueB))) || changed;
    return Assign(info.m_touchChoice, static_cast<int32_t>(choice)) || changed;
}

// Limits the value as storing does, so an out-of-range number in the record is shown at the
// nearest limit.
std::string TouchValueText(int tenths)
{
    const int value = ClampTouch(tenths);
    return std::to_string(value / 10) + "." + std::to_string(value % 10);
}

// Keeps the wanted size if the list has it. Otherwise the middle entry is taken, index 2 of five
// sizes; an empty list gives -1.
int SizeIndexForNewSlot(const std::vector<std::string>& sizes, int size)
{
    if (sizes.empty())
        return -1;
    for (size_t index = 0; index < sizes.size(); ++index)
        if (GetComboItemNumber(sizes, static_cast<int>(index)) == size)
            return static_cast<int>(index);
    return static_cast<int>(sizes.size() / 2);
}

// A negative slot or size means no selection and leaves its field alone, while the other one is
// still stored.
bool StoreKeyboardFont(CProjInfo& info, int slot, int size)
{
    bool changed = slot >= 0 && Assign(info.m_keyboardFont, static_cast<int32_t>(slot));
    return (size >= 0 && Assign(info.m_keyboardFontSize, static_cast<int32_t>(size))) || changed;
}

MaskNumberResult SetMaskNumber(CProjectData& project, size_t entry, int number)
{
    MaskNumberResult result;
    if (entry >= project.m_masks.size())
        return result;
    CMaskData& mask = *project.m_masks[entry];
    // The result carries the old number until the new one is accepted, so the caller can put it
    // back on display.
    result.number = mask.m_maskId;
    // The other entries, by identity: a mask's own number is no conflict whatever the names.
    const auto wanted = static_cast<uint16_t>(number);
    for (size_t other = 0; other < project.m_masks.size(); ++other) {
        if (other != entry && project.m_masks[other]->m_maskId == wanted && number >= 0) {
            MessageBoxById(187, platform::CodePageToUtf8(project.m_masks[other]->m_fileName, platform::CodePage::Ansi),
                           kErrorBox);
            result.taken = true;
            return result;
        }
    }
    // A number out of range is refused without a message, unlike one that is taken.
    if (number < 0 || number > kMaxMaskNumber)
        return result;
    // Compared before the write, since afterwards the two would always be equal. Entering the
    // mask's own number is accepted with applied left false.
    result.applied = mask.m_maskId != wanted;
    mask.m_maskId = wanted;
    result.number = number;
    return result;
}

std::string StartMaskName(const CProjectData& project)
{
    std::string name;
    const int number = project.m_projInfo.m_startMask;
    if (number == kNoStartMask || !project.GetMaskNameById(&name, number))
        return {};
    return name;
}

// True when a start mask number is set but gives no name, for instance after its mask has gone.
bool StartMaskIsOrphan(const CProjectData& project)
{
    return project.m_projInfo.m_startMask != kNoStartMask && StartMaskName(project).empty();
}

// An empty or unknown name stores the number for no start mask, so the setting is cleared and not
// left on the former mask.
bool StoreStartMask(CProjectData& project, const std::string& name)
{
    CMaskData* entry = nullptr;
    int number = kNoStartMask;
    if (!name.empty() && project.FindMaskByName(name, &entry) && entry)
        number = entry->m_maskId;
    return Assign(project.m_projInfo.m_startMask, static_cast<int32_t>(static_cast<uint16_t>(number)));
}

// A stored word outside the choices is shown as choice 0; the record itself is not changed.
int CompileChoiceShown(int word)
{
    return word >= 0 && word < kCompileChoices ? word : 0;
}

bool StoreCompileChoice(CProjInfo& info, int choice)
{
    if (choice < 0 || choice >= kCompileChoices)
        return false;
    return Assign(info.m_compileOption, static_cast<int32_t>(choice));
}

bool EnhancedSettings(const CLanguageData& table)
{
    return (table.m_options & CLanguageData::kEnhancedSettings) != 0;
}

// Switching on sets the bit in the table alone, but switching off also clears it in the flags of
// each language, so none keeps it.
bool SetEnhancedSettings(CLanguageData& table, bool on)
{
    if (on)
        return Assign(table.m_options, table.m_options | CLanguageData::kEnhancedSettings);
    bool changed = false;
    for (const auto& language : table.m_languages)
        changed = Assign(language->m_flags, language->m_flags & ~CLanguageData::kEnhancedSettings) || changed;
    return Assign(table.m_options, table.m_options & ~CLanguageData::kEnhancedSettings) || changed;
}

// Lists the set bits in ascending order, such as "3,7,12". Text typed as "7,3,7" therefore comes
// back as "3,7" after parsing.
std::string SystemMessageText(const std::array<uint8_t, 16>& set)
{
    std::string text;
    for (int number = 0; number < kSystemMessageCount; ++number)
        if (platform::TestBit(set.data(), static_cast<unsigned>(number)) != 0)
            text += (text.empty() ? "" : ",") + std::to_string(number);
    return text;
}

std::array<uint8_t, 16> ParseSystemMessages(const std::string& text)
{
    std::array<uint8_t, 16> set{};
    size_t start = 0;
    // The comparison includes the end of the text, so an empty last piece is passed to
    // MessageNumber too, which rejects it. From "3,,x,7" the numbers 3 and 7 are kept and the rest
    // is dropped.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        const int number = MessageNumber(text.substr(start, end - start));
        if (number >= 0)
            platform::SetBit(set.data(), static_cast<unsigned>(number));
        start = end + 1;
    }
    return set;
}

// Switching off clears both the tag and the set, whatever the two texts hold.
bool StoreSystemMessages(CProjInfo& info, bool on, const std::string& tag, const std::string& text)
{
    bool changed = Assign(info.m_systemMessageTag, on ? tag : std::string());
    return Assign(info.m_systemMessageSet, on ? ParseSystemMessages(text) : std::array<uint8_t, 16>{}) || changed;
}

}  // namespace PanelSettingsRules
