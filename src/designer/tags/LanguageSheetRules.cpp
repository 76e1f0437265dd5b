/*
 * Builds the text lines of the language sheet and changes the font slots of the language table.
 * The line functions look fonts up in the catalogue and return finished strings, while the slot
 * functions work directly on the font number list that each language owns. AddSlot and DeleteSlot
 * treat all languages in one go, SetSlotFont a single one. Nothing is kept between calls, so
 * selections and the table come in as arguments.
 */
#include "designer/tags/LanguageSheetRules.h"

#include <algorithm>
#include <cstdio>

#include "designer/base/TextResources.h"
#include "designer/model/Funcs.h"
#include "designer/model/LanguageData.h"
#include "designer/model/LanguageFonts.h"
#include "designer/model/LanguageTextFile.h"
#include "designer/model/OneFont.h"
#include "platform/Charset.h"
#include "platform/Files.h"
#include "platform/Format.h"

namespace LanguageSheetRules {

namespace {

// The pointer starts as null, so a lookup that sets no font ends in an empty name.
std::string CatalogFontName(const CFuncs* funcs, int fontNumber)
{
    const COneFont* font = nullptr;
    FindCatalogFontIndex(funcs, fontNumber, nullptr, &font);
    return font ? font->m_displayName : std::string();
}

std::string ErrorFontText(const CLanguageData& table, const CFuncs* funcs, int language, bool enhanced)
{
    const COneLanguage* entry = table.GetLanguage(language);
    // The language's own font counts only under enhanced settings and with its flag set. The
    // resource text is converted from UTF-8 because the line it goes into holds code page 1252
    // bytes.
    if (!enhanced || !entry || !(entry->m_flags & COneLanguage::kOwnErrorFont))
        return platform::Utf8ToCodePage(LoadResString(836), 1252);
    const int number = GetLanguageFontNumber(table, entry->m_fontSlot, language);
    return CatalogFontName(funcs, number) + platform::FormatText(": %d", {entry->m_fontSize});
}

// The pointer leads into the table itself, so writing through it changes the language; null means
// there is no such language.
std::vector<uint16_t>* SlotsOf(CLanguageData& table, int language)
{
    COneLanguage* entry = table.GetLanguage(language);
    return entry ? &entry->m_fontNumbers : nullptr;
}

}  // namespace

std::string LanguageListLine(const CLanguageData& table, const CFuncs* funcs, int language, bool enhanced)
{
    return platform::FormatText("%s%02d:\t%s\t%s", {"g", language, table.GetLanguageName(language),
                                                    ErrorFontText(table, funcs, language, enhanced)});
}

std::string CurrentLanguageLine(int language, const std::string& name)
{
    return platform::FormatText("%02d:    %s", {language, name});
}

int ParseCurrentLanguageLine(const std::string& line)
{
    // The length is tested first so that the three index reads stay inside the line. "07:    X"
    // gives 7, while "100:" gives -1 because its third character is no colon. The casts keep bytes
    // above 127 from reaching isdigit as negative numbers.
    if (line.size() < 3 || line[2] != ':' || !std::isdigit(static_cast<unsigned char>(line[0])) ||
        !std::isdigit(static_cast<unsigned char>(line[1])))
        return -1;
    return (line[0] - '0') * 10 + (line[1] - '0');
}

bool HasLanguageFile(const std::string& projectDir, const std::string& projectFile, int language)
{
    if (projectDir.empty() || projectFile.empty())
        return false;
    const std::string found = platform::ResolvePath(LanguageTextFilePath(projectDir, projectFile, language));
    // An empty result of the path lookup counts as no file, without asking the file system again.
    return !found.empty() && platform::FileExists(found);
}

std::string SlotLine(const CFuncs* funcs, int slot, int fontNumber)
{
    if (!funcs || funcs->GetFonts().empty())
        return platform::FormatText("%02d:\t ???", {slot});
    return platform::FormatText("%02d:\t%s", {slot, CatalogFontName(funcs, fontNumber)});
}

std::vector<std::string> OfferedFontNames(const CFuncs* funcs)
{
    std::vector<std::string> names;
    if (!funcs)
        return names;
    for (const auto& font : funcs->GetFonts())
        if (!(font->m_availability & COneFont::kNotInMode1))
            names.push_back(font->m_displayName);
    return names;
}

int StepLanguage(int language, int steps)
{
    // Overshooting steps stop at the ends: 98 plus 5 gives 99, 2 minus 5 gives 0.
    return std::clamp(language + steps, 0, kLastLanguage);
}

bool AddSlot(CLanguageData& table, int languageB, int fontA, int fontB)
{
    // All languages are checked before the first one is changed, so a refusal leaves the table as
    // it was.
    for (const auto& entry : table.m_languages)
        if (entry->m_fontNumbers.size() >= kMaxSlots)
            return false;
    // The position in m_languages serves as the language number here. A languageB outside the list
    // simply gives fontA to all.
    for (size_t i = 0; i < table.m_languages.size(); ++i)
        table.m_languages[i]->m_fontNumbers.push_back(
            static_cast<uint16_t>(static_cast<int>(i) == languageB ? fontB : fontA));
    return true;
}

bool CanDeleteSlot(const CLanguageData& table, int languageA, int slotA, int languageB, int slotB)
{
    // Slot counts are compared per language, since A and B may have lists of different length.
    // With 3 slots, slot 2 is the last.
    const auto isLast = [&table](int language, int slot) {
        const COneLanguage* entry = table.GetLanguage(language);
        return entry && slot >= 0 && slot + 1 == static_cast<int>(entry->m_fontNumbers.size());
    };
    // DeleteSlot applies a narrower test of its own, which looks at A's slot alone.
    return slotA > 0 && (isLast(languageA, slotA) || isLast(languageB, slotB));
}

bool DeleteSlot(CLanguageData& table, int languageA, int slotA)
{
    const std::vector<uint16_t>* slots = SlotsOf(table, languageA);
    if (!slots || slotA <= 0 || slotA + 1 != static_cast<int>(slots->size()))
        return false;
    // The same index is erased in all languages; a language too short to have it is skipped, and
    // in a longer one the later slots move down by one.
    for (const auto& entry : table.m_languages)
        if (slotA < static_cast<int>(entry->m_fontNumbers.size()))
            entry->m_fontNumbers.erase(entry->m_fontNumbers.begin() + slotA);
    return true;
}

bool SetSlotFont(CLanguageData& table, int language, int slot, int fontNumber)
{
    std::vector<uint16_t>* slots = SlotsOf(table, language);
    if (!slots || slot < 0 || slot >= static_cast<int>(slots->size()))
        return false;
    (*slots)[slot] = static_cast<uint16_t>(fontNumber);
    return true;
}

int RefilledSelection(int previous, int slotCount)
{
    if (slotCount <= 0)
        return -1;
    // With 3 slots a previous 1 stays 1, while 4 or -1 becomes 2.
    return previous >= 0 && previous < slotCount ? previous : slotCount - 1;
}

NameCheck CheckLanguageName(const std::string& typed, std::string* stored)
{
    bool replaced = false;
    const std::string bytes = platform::Utf8ToCodePage(typed, 1252, &replaced);
    if (replaced)
        return NameCheck::NotStorable;
    // The length is measured after conversion, in stored bytes: a character of two bytes in UTF-8
    // may need just one here. The output stays untouched when a name is refused.
    if (bytes.size() > COneLanguage::kMaxNameLength)
        return NameCheck::TooLong;
    if (stored)
        *stored = bytes;
    return NameCheck::Valid;
}

unsigned NameCheckMessage(NameCheck check)
{
    // Meant for refused names: anything but TooLong, Valid included, gives 44342.
    return check == NameCheck::TooLong ? TextId(44341) : TextId(44342);
}

}  // namespace LanguageSheetRules
