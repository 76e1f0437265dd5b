/*
 * Resolves a language's font slot to a font number, the number to a catalogue font and a size to
 * an entry of that font, and builds the editors' lists from the results. Most lookups fall back to
 * the first slot, font or size when there is no match, so an index of 0 can mean a hit or a
 * fallback; the found flag, where there is one, tells them apart. The list fillers and their
 * matching lookups share the same helpers, which keeps texts and indexes in agreement. Neither the
 * language table nor the catalogue is changed here.
 */
#include "designer/model/LanguageFonts.h"

#include <cctype>
#include <climits>

#include "designer/model/Funcs.h"
#include "designer/model/LanguageData.h"
#include "platform/Files.h"
#include "platform/Format.h"

namespace {

const COneFont* FontAt(const CFuncs* funcs, int index)
{
    if (!funcs || index < 0 || static_cast<size_t>(index) >= funcs->GetFonts().size())
        return nullptr;
    return funcs->GetFonts()[static_cast<size_t>(index)].get();
}

void SetFound(bool* found, bool value)
{
    if (found)
        *found = value;
}

// Accepts digits with spaces around them; a sign, a tab or an empty text fails, and value is then
// left as it was.
bool ParseDecimal(const std::string& text, int& value)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;
    if (begin == end)
        return false;
    long long number = 0;
    for (size_t i = begin; i < end; ++i) {
        // The cast is needed because isdigit is undefined for negative char values.
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
        number = number * 10 + (text[i] - '0');
        // Tested after each digit, so the wider type cannot overflow however long the text is.
        // "2147483648" fails at its last digit.
        if (number > INT_MAX)
            return false;
    }
    value = static_cast<int>(number);
    return true;
}

// An unknown number yields the name of the first catalogue font; the result is empty for a
// catalogue without fonts.
std::string FontNameOfNumber(const CFuncs* funcs, int fontNumber)
{
    const COneFont* font = nullptr;
    FindCatalogFontIndex(funcs, fontNumber, nullptr, &font);
    return font ? font->m_displayName : std::string();
}

}  // namespace

int FindCatalogFontIndex(const CFuncs* funcs, int fontNumber, bool* found, const COneFont** font)
{
    // A missing catalogue counts as an empty one, so the loop is skipped and the fallback below
    // applies.
    const size_t count = funcs ? funcs->GetFonts().size() : 0;
    for (size_t i = 0; i < count; ++i) {
        if (funcs->GetFonts()[i]->m_number == fontNumber) {
            SetFound(found, true);
            if (font)
                *font = funcs->GetFonts()[i].get();
            return static_cast<int>(i);
        }
    }
    SetFound(found, false);
    if (font)
        *font = FontAt(funcs, 0);
    return 0;
}

int FindFontSizeIndex(const CFuncs* funcs, int fontIndex, int size, bool* found)
{
    // Cleared up front so that each early return reports a miss.
    SetFound(found, false);
    const COneFont* font = FontAt(funcs, fontIndex);
    if (!font)
        return 0;
    const auto& sizes = font->m_sizes;
    for (size_t i = 0; i < sizes.size(); ++i) {
        if (sizes[i]->m_size == size) {
            SetFound(found, true);
            return static_cast<int>(i);
        }
        // Relies on the sizes being in ascending order. With 8, 10, 12 and 16, a wanted 11 stops
        // at 12 and gives index 1, size 10; 6 gives index 0; 20 passes the whole loop and gives 0
        // as well.
        if (sizes[i]->m_size > size)
            return i == 0 ? 0 : static_cast<int>(i) - 1;
    }
    return 0;
}

int GetLanguageFontNumber(const CLanguageData& table, int slot, int language, bool* found)
{
    SetFound(found, false);
    const COneLanguage* entry = table.GetLanguage(language);
    // Guards the front() below, which is undefined on an empty list.
    if (!entry || entry->m_fontNumbers.empty())
        return 0;
    if (slot < 0 || static_cast<size_t>(slot) >= entry->m_fontNumbers.size())
        return entry->m_fontNumbers.front();
    SetFound(found, true);
    return entry->m_fontNumbers[static_cast<size_t>(slot)];
}

int GetComboItemNumber(const std::vector<std::string>& items, int index)
{
    int value = 0;
    if (index < 0 || static_cast<size_t>(index) >= items.size())
        return -1;
    if (!ParseDecimal(items[static_cast<size_t>(index)], value))
        return -1;
    return value;
}

int FillFontSizeCombo(std::vector<std::string>& items, const CLanguageData& table, const CFuncs* funcs,
                      int language, int slot, int& size, int* fontIndex)
{
    items.clear();
    const int number = GetLanguageFontNumber(table, slot, language);
    const COneFont* font = nullptr;
    const int index = FindCatalogFontIndex(funcs, number, nullptr, &font);
    if (fontIndex)
        *fontIndex = index;
    // The font index has been handed out already, so a caller gets 0 there even when -1 is
    // returned for a missing font.
    if (!font)
        return -1;
    for (const auto& entry : font->m_sizes)
        items.push_back(std::to_string(entry->m_size));
    if (items.empty())
        return -1;
    const int selected = FindFontSizeIndex(funcs, index, size);
    // Brings the caller's size in line with the selected entry: a wanted 11 that selected the
    // entry "10" comes back as 10.
    size = GetComboItemNumber(items, selected);
    return selected;
}

std::string FormatFontSlotText(int slot, const std::string& fontName)
{
    // Slot 3 with the font "Sans" gives "03: Sans".
    return platform::FormatText("%02d: %s", {slot, fontName});
}

void FillLanguageFontCombo(std::vector<std::string>& items, const CLanguageData& table, const CFuncs* funcs,
                           int language)
{
    items.clear();
    const COneLanguage* entry = table.GetLanguage(language);
    if (!entry)
        return;
    for (size_t slot = 0; slot < entry->m_fontNumbers.size(); ++slot) {
        const std::string name = FontNameOfNumber(funcs, entry->m_fontNumbers[slot]);
        items.push_back(FormatFontSlotText(static_cast<int>(slot), name));
    }
}

int SelectLanguageFontInCombo(const std::vector<std::string>& items, int slot, const CLanguageData& table,
                              const CFuncs* funcs, int language)
{
    const int number = GetLanguageFontNumber(table, slot, language);
    // Has to be built exactly as FillLanguageFontCombo builds its entries. For a slot the language
    // lacks, the name comes from slot 0 but the text keeps the slot asked for, so it matches no
    // entry of that language's list and 0 is returned.
    const std::string wanted = FormatFontSlotText(slot, FontNameOfNumber(funcs, number));
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == wanted)
            return static_cast<int>(i);
    return 0;
}

int FindFontByComboText(const std::vector<std::string>& items, int& selected, const CFuncs* funcs,
                        const COneFont** font)
{
    if (font)
        *font = nullptr;
    // Done before the test for an empty list, so selected becomes 0 there too.
    if (selected < 0 || static_cast<size_t>(selected) >= items.size())
        selected = 0;
    if (items.empty() || !funcs)
        return 0;
    const std::string& text = items[static_cast<size_t>(selected)];
    const auto& fonts = funcs->GetFonts();
    for (size_t i = 0; i < fonts.size(); ++i) {
        // Compares the whole entry text with the font name, so the list must hold bare names and
        // not the "%02d: %s" slot texts.
        if (platform::NamesEqualIgnoringCase(fonts[i]->m_displayName, text)) {
            if (font)
                *font = fonts[i].get();
            return static_cast<int>(i);
        }
    }
    return 0;
}
