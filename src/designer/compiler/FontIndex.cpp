/*
 * Turns a language's font slot and size into an index of the compiled font table, which grows as
 * new pairs are asked for. The short overload fetches the application's catalogues anew on each
 * call and passes them to the full one.
 */
#include "designer/compiler/FontIndex.h"

#include "designer/app/VantrelApp.h"
#include "designer/model/LanguageData.h"
#include "designer/model/LanguageFonts.h"
#include "designer/model/ModelContext.h"

int GetFontIndex(const FontCatalogues& catalogues, int slot, int size, int language, std::vector<CCompFont>& table,
                 const COneFont** font, int* hasSlot)
{
    bool found = false;
    // Without a language table the number is 0 and the slot counts as missing.
    const int number =
        catalogues.m_languages ? GetLanguageFontNumber(*catalogues.m_languages, slot, language, &found) : 0;
    if (hasSlot)
        *hasSlot = found ? 1 : 0;
    size_t index = 1;
    // With three entries and no match the loop ends at 3 and the new entry lands there; a match
    // keeps the language and slot of the entry's first request.
    while (index < table.size() &&
           !(table[index].m_fontNumber == static_cast<uint32_t>(number) &&
             table[index].m_fontSize == static_cast<uint32_t>(size)))
        ++index;
    if (index >= table.size()) {
        table.push_back({static_cast<uint32_t>(number), static_cast<uint32_t>(size), static_cast<uint32_t>(language),
                         static_cast<uint32_t>(slot)});
        index = table.size() - 1;
    }
    if (font) {
        *font = nullptr;
        FindCatalogFontIndex(catalogues.m_funcs, number, nullptr, font);
    }
    return static_cast<int>(index);
}

int GetFontIndex(int slot, int size, int language, std::vector<CCompFont>& table, const COneFont** font,
                 int* hasSlot)
{
    return GetFontIndex(CurrentFontCatalogues(), slot, size, language, table, font, hasSlot);
}

FontCatalogues CurrentFontCatalogues()
{
    const CVantrelApp* app = CVantrelApp::Get();
    return FontCatalogues{app ? &app->m_languages : nullptr, GetModelContext().GetFuncs()};
}
