/*
 * Describes the compiled font table in the project file in two ways: as a map from languages to
 * fonts, and as a list of font files with their TrueType definitions. WriteLanguageFontMap has to
 * run before WriteFontSection, because resolving a language's fonts can append entries to the
 * context's table, and an entry added after the font section would have no file or definition
 * there. Both return the offsets and counts of what they wrote. A font that is missing from the
 * catalogue goes to the compile log and does not stop the writing.
 */
#include "designer/compiler/FontSections.h"

#include <filesystem>
#include <system_error>

#include "designer/base/FileFunctions.h"
#include "designer/base/TextResources.h"
#include "designer/compiler/CompileContext.h"
#include "designer/compiler/FileName.h"
#include "designer/compiler/TTFontDef.h"
#include "designer/model/Funcs.h"
#include "designer/model/LanguageData.h"
#include "designer/model/LanguageFonts.h"
#include "designer/model/NameCase.h"
#include "designer/model/ProjectUtilities.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/FolderLookup.h"

namespace {

constexpr int kHighestLanguage = static_cast<int>(CLanguageData::kLanguageCount) - 1;
constexpr uint32_t kLongTableLength = 0xFFFF;

uint32_t Here(const platform::Archive& archive)
{
    return static_cast<uint32_t>(archive.Position());
}

const COneFont* CatalogueFont(const FontCatalogues& catalogues, const CCompFont& entry, int* index)
{
    const COneFont* font = nullptr;
    *index = FindCatalogFontIndex(catalogues.m_funcs, static_cast<int>(entry.m_fontNumber), nullptr, &font);
    return font;
}

uint8_t MapCell(const FontCatalogues& catalogues, std::vector<CCompFont>& table, int language, size_t column)
{
    // Language 0 is the reference, so its row is the identity: column 7 gives 7 without a lookup.
    if (language == 0)
        return static_cast<uint8_t>(column);
    // Column 0 is the panel's system font, which is the same in each language and must not go
    // through the slot lookup, since that search starts at entry 1.
    if (column == 0)
        return 0;
    // By value: the lookup may append to the table.
    const CCompFont entry = table[column];
    return static_cast<uint8_t>(GetFontIndex(catalogues, static_cast<int>(entry.m_fontSlot),
                                             static_cast<int>(entry.m_fontSize), language, table));
}

void WriteLanguagePair(const FontCatalogues& catalogues, std::vector<CCompFont>& table, int language,
                       platform::Archive& archive)
{
    // A language without an entry still gets its two bytes, both 0, so the pair of language i
    // stays at offset 2 x i.
    const COneLanguage* entry = catalogues.m_languages ? catalogues.m_languages->GetLanguage(language) : nullptr;
    const int32_t printMode = entry ? entry->m_flags : 0;
    archive.WriteU8(static_cast<uint8_t>(printMode));
    const bool printFont = entry && (printMode & COneLanguage::kOwnErrorFont) != 0;
    archive.WriteU8(
        printFont ? static_cast<uint8_t>(GetFontIndex(catalogues, entry->m_fontSlot, entry->m_fontSize, language, table))
                  : 0);
}

// The name the list holds for the entry, after the log has heard why it may not serve.
std::string ListedFontFileName(CCompileContext& context, const FontCatalogues& catalogues, const CCompFont& entry,
                               bool pcxPanel)
{
    // The name is returned even after an error, so the caller can still write a list record at
    // this entry's place.
    const std::string name = CompiledFontFileName(catalogues, entry, pcxPanel);
    if (name.empty())
        context.CompileLogLine(FormatResString(44200, {entry.m_fontNumber, entry.m_fontSize}),
                               CCompileContext::kError);
    else if (name.size() > CFileName::kFieldSize)
        context.CompileLogLine(FormatResString(44201, {name}), CCompileContext::kError);
    return name;
}

void CopyFontFile(CCompileContext& context, const std::string& name, const FontFileFolders& folders,
                  const std::string& targetDir)
{
    const std::string source = platform::WithTrailingSlash(folders.m_programFontsDir) + name;
    CopyFileChecked(source, targetDir + name, false, true, &context, false);
}

CTTFontDef TrueTypeDefinition(const FontCatalogues& catalogues, const CCompFont& entry)
{
    int index = 0;
    const COneFont* font = CatalogueFont(catalogues, entry, &index);
    // A font the catalogue lacks still yields a definition, with charset 0 and no face name, so
    // the definitions stay in step with the table.
    if (!font || !catalogues.m_funcs)
        return CTTFontDef(static_cast<uint8_t>(entry.m_fontSize), 0, std::string());
    const int charset = catalogues.m_funcs->GetCharsetNumber(font->m_charset);
    return CTTFontDef(static_cast<uint8_t>(entry.m_fontSize), static_cast<uint8_t>(charset), font->m_faceName);
}

}  // namespace

int CountProjectLanguages(const std::string& projectDir, const std::string& projectTitle)
{
    const std::string base = platform::WithTrailingSlash(projectDir) + projectTitle;
    // Most of the hundred names are missing: the folder is listed once, not once for each.
    const platform::FolderLookup folder(projectDir);
    // Counting down finds the highest number first, so gaps are counted in: with only .g00 and
    // .g03 present the result is 4.
    for (int n = kHighestLanguage; n >= 0; --n)
        if (!folder.Resolve(base + MakeTextFileExtension("g", static_cast<unsigned>(n), -1)).empty())
            return n + 1;
    return 0;
}

LanguageFontMapPlace WriteLanguageFontMap(CCompileContext& context, platform::Archive& archive,
                                          const std::string& projectDir, const std::string& projectTitle,
                                          const FontCatalogues& catalogues)
{
    std::vector<CCompFont>& table = context.m_fonts;
    LanguageFontMapPlace place;
    archive.Flush();
    place.m_mapOffset = Here(archive);
    const int languages = CountProjectLanguages(projectDir, projectTitle);
    // Fixed before the loops because MapCell can lengthen the table; six fonts and three languages
    // make 18 map bytes whatever gets appended.
    const size_t fonts = table.size();
    place.m_languageCount = static_cast<uint16_t>(languages);
    place.m_fontCount = static_cast<uint16_t>(fonts);
    for (int language = 0; language < languages; ++language)
        for (size_t column = 0; column < fonts; ++column)
            archive.WriteU8(MapCell(catalogues, table, language, column));
    archive.Flush();
    place.m_tableOffset = Here(archive);
    for (int language = 0; language < languages; ++language)
        WriteLanguagePair(catalogues, table, language, archive);
    return place;
}

FontSectionPlace WriteFontSection(CCompileContext& context, platform::Archive& archive,
                                  const FontFileFolders& folders, const FontCatalogues& catalogues)
{
    const std::string targetDir = platform::WithTrailingSlash(folders.m_outputApplDir) + "fonts/";
    std::error_code ignored;
    // A folder that cannot be made shows in the copy errors that follow.
    std::filesystem::create_directories(targetDir, ignored);
    FontSectionPlace place;
    archive.Flush();
    place.m_fileList.m_offset = Here(archive);
    for (const CCompFont& entry : context.m_fonts) {
        const std::string name = ListedFontFileName(context, catalogues, entry, folders.m_pcxPanel);
        if (!name.empty())
            CopyFontFile(context, name, folders, targetDir);
        // A record is written even for an empty name, which keeps a record's position in the list
        // equal to its compiled font index.
        CFileName(name).Write(archive);
    }
    place.m_fileList.m_count = static_cast<uint32_t>(context.m_fonts.size());
    context.CompileLogMessage(TextId(33166), static_cast<int>(place.m_fileList.m_count));
    archive.Flush();
    place.m_trueTypeTable.m_offset = Here(archive);
    for (const CCompFont& entry : context.m_fonts)
        TrueTypeDefinition(catalogues, entry).Write(archive);
    archive.Flush();
    const uint32_t length = Here(archive) - place.m_trueTypeTable.m_offset;
    // The count here is a byte length, not a number of definitions: 1200 bytes store 1200, while
    // 70000 bytes store 0xFFFF.
    place.m_trueTypeTable.m_count = length < 0x10000 ? length : kLongTableLength;
    return place;
}

std::string CompiledFontFileName(const FontCatalogues& catalogues, const CCompFont& entry, bool pcxPanel)
{
    int index = 0;
    const COneFont* font = CatalogueFont(catalogues, entry, &index);
    // Without this check a font that lists no sizes would reach the indexed access below.
    if (!font || font->m_sizes.empty())
        return {};
    const int sizeIndex = FindFontSizeIndex(catalogues.m_funcs, index, static_cast<int>(entry.m_fontSize));
    // A catalogue name never leads out of the fonts folder.
    const std::string name = LowerCaseName(platform::BareFileName(font->m_sizes[static_cast<size_t>(sizeIndex)]->m_text));
    if (name.empty() || !pcxPanel)
        return name;
    // A catalogue file "Sans12.FNT" is listed as "sans12.fnt", or as "sans12.fn0" on a PCX panel.
    return platform::WithoutExtension(name) + ".fn0";
}
