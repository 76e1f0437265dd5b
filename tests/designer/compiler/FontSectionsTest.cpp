/*
 * Tests how a compile collects the fonts a project uses and writes them into the compiled archive.
 * Font lookups fill the font list of the compile context, and the two section writers then turn
 * that list into bytes, so the order of the lookups fixes the expected indices and bytes. One
 * writer maps the fonts of language 0 to those of the other languages. The other lists the font
 * files, writes a TrueType record per entry and copies the files to the output. The fixture builds
 * a small catalogue in memory and keeps its files in a temporary folder, while a separate test
 * runs the shipped catalogue through the same path.
 */
#include "designer/compiler/FontSections.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "designer/base/TextResources.h"
#include "designer/compiler/CompileContext.h"
#include "designer/compiler/FileName.h"
#include "designer/compiler/TTFontDef.h"
#include "designer/model/Funcs.h"
#include "designer/model/LanguageData.h"
#include "designer/model/ProjectData.h"
#include "platform/Archive.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The log line expected for an error with this text. The prefix comes from the text resources, so
// the tests do not hold its wording.
std::string ErrorLine(const std::string& text)
{
    return "\t--> " + LoadResString(372) + text;
}

// Copies count bytes from offset on, which lets a test skip what it wrote ahead of a section.
// Offset plus count must stay within the archive, since the iterators are not checked.
Bytes Slice(const platform::Archive& archive, size_t offset, size_t count)
{
    const Bytes& all = archive.Bytes();
    return Bytes(all.begin() + static_cast<std::ptrdiff_t>(offset),
                 all.begin() + static_cast<std::ptrdiff_t>(offset + count));
}

// The catalogue: font 10 "Arial" (character set 0, sizes 12 and 16) and font 20 "Times"
// (Greek, 161, size 12 only). Languages: 0 with slots {10, 20}; 1 with {20, 20}; 2 with
// {10} alone; 3 with {10, 20} and its print font in slot 1 at size 12.
class FontSectionsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The order matters here: fonts name a character set by its position in this list, and
        // languages are numbered by the order in which they are added.
        AddCharset(0);
        AddCharset(161);
        AddFont(10, "Arial", 0, {{12, "ARIAL12.FNT"}, {16, "arial16.fnt"}});
        AddFont(20, "Times", 1, {{12, "times12.fnt"}});
        AddLanguage({10, 20}, 0);
        AddLanguage({20, 20}, 0);
        AddLanguage({10}, 0);
        AddLanguage({10, 20}, COneLanguage::kOwnErrorFont);
        m_languages.m_languages[3]->m_fontSlot = 1;
        m_languages.m_languages[3]->m_fontSize = 12;
        // The catalogues get the addresses of the fixture's members, so a test can still change a
        // font after this and the lookups and writers see the change.
        m_catalogues = FontCatalogues{&m_languages, &m_funcs};
    }

    void AddCharset(int number)
    {
        auto charset = std::make_unique<COneCharset>();
        charset->m_number = number;
        m_funcs.m_charsets.push_back(std::move(charset));
    }

    // The charset argument is an index into the character sets, not the number that is written.
    // Times has index 1, which gives 161 in its TrueType record.
    void AddFont(int number, const std::string& face, int charset, const std::vector<std::pair<int, std::string>>& sizes)
    {
        auto font = std::make_unique<COneFont>();
        font->m_number = number;
        font->m_faceName = face;
        font->m_displayName = face;
        font->m_charset = charset;
        for (const auto& [size, file] : sizes)
            font->m_sizes.push_back(std::make_unique<COneSize>(size, file));
        m_funcs.m_fonts.push_back(std::move(font));
    }

    void AddLanguage(const std::vector<uint16_t>& fonts, int32_t flags)
    {
        auto language = std::make_unique<COneLanguage>();
        language->m_fontNumbers = fonts;
        language->m_flags = flags;
        m_languages.m_languages.push_back(std::move(language));
    }

    // A lookup also changes state: a font and size that are not found are appended to the
    // context's list, and the index of the new entry is returned.
    int Index(int slot, int size, int language, const COneFont** font = nullptr, int* slotFound = nullptr)
    {
        return GetFontIndex(m_catalogues, slot, size, language, m_context.m_fonts, font, slotFound);
    }

    // The system font, then three fonts of language 0: the system font again, slot 1 at
    // 12 and slot 0 at 16.
    void EnterLanguageZeroFonts()
    {
        // The first call finds an empty list and becomes entry 0. The search begins at entry 1, so
        // the same request misses entry 0 and is entered again as 1.
        EXPECT_EQ(Index(0, 12, 0), 0);
        EXPECT_EQ(Index(0, 12, 0), 1);
        EXPECT_EQ(Index(1, 12, 0), 2);
        EXPECT_EQ(Index(0, 16, 0), 3);
    }

    // Files add up over several calls in one test, because the temporary folder lives as long as
    // the fixture.
    void WriteLanguageFiles(const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
            m_temp.Write("project/" + name, "texts");
    }

    std::string ProjectDir() const { return (m_temp.Path() / "project").string() + "/"; }

    CFuncs m_funcs;
    CLanguageData m_languages;
    CProjectData m_project;
    // Must stay below m_project, which its initializer uses: members are constructed in the order
    // of their declaration.
    CCompileContext m_context{m_project};
    FontCatalogues m_catalogues;
    test::TempDir m_temp;
};

TEST_F(FontSectionsTest, LookupsStartAtOneAndCompareFontAndSizeOnly)
{
    EnterLanguageZeroFonts();
    // Language 3 draws slot 1 with font 20 too: the same entry, whatever the language.
    EXPECT_EQ(Index(1, 12, 3), 2);
    ASSERT_EQ(m_context.m_fonts.size(), 4u);
    const CCompFont& entry = m_context.m_fonts[2];
    EXPECT_EQ(entry.m_fontNumber, 20u);
    EXPECT_EQ(entry.m_fontSize, 12u);
    // The entry keeps the language and slot that first asked for it; the later match from language
    // 3 does not overwrite them.
    EXPECT_EQ(entry.m_language, 0u);
    EXPECT_EQ(entry.m_fontSlot, 1u);
}

// Whatever is asked for first takes the place of the system font at 0, here slot 1. From the
// second call on the copy at 1 is found, so the list stops growing at two entries.
TEST_F(FontSectionsTest, AfterAnEmptyStartTheFirstFontIsEnteredTwice)
{
    EXPECT_EQ(Index(1, 12, 0), 0);
    EXPECT_EQ(Index(1, 12, 0), 1);
    EXPECT_EQ(Index(1, 12, 0), 1);
    EXPECT_EQ(m_context.m_fonts.size(), 2u);
}

TEST_F(FontSectionsTest, LookupGivesTheCatalogueFontAndWhetherTheSlotExists)
{
    // Neither outcome gives -1, so the checks below show that the lookup set the value.
    const COneFont* font = nullptr;
    int slotFound = -1;
    Index(1, 12, 1, &font, &slotFound);
    EXPECT_EQ(font->m_number, 20);
    EXPECT_EQ(slotFound, 1);
    // Language 2 has no slot 1: slot 0's font.
    Index(1, 12, 2, &font, &slotFound);
    EXPECT_EQ(font->m_number, 10);
    EXPECT_EQ(slotFound, 0);
}

// The count is the highest file number plus one, not the number of files: g00 and G07 give 8. Case
// is ignored, while a longer title (plantx) or another extension letter (t09) does not count.
TEST_F(FontSectionsTest, TheLanguageCountFollowsTheHighestTextFileOfTheTitle)
{
    EXPECT_EQ(CountProjectLanguages(ProjectDir(), "plant"), 0);
    WriteLanguageFiles({"plant.g00"});
    EXPECT_EQ(CountProjectLanguages(ProjectDir(), "plant"), 1);
    WriteLanguageFiles({"PLANT.G07", "plantx.g09", "plant.t09"});
    EXPECT_EQ(CountProjectLanguages(ProjectDir(), "plant"), 8);
}

TEST_F(FontSectionsTest, LanguageFontMapGoldenBytes)
{
    EnterLanguageZeroFonts();
    // There is no g02, yet language 2 still gets its row, because g03 raises the count to 4.
    WriteLanguageFiles({"plant.g00", "plant.G01", "plant.g03"});
    platform::Archive archive;
    // Three bytes ahead of the section show that offsets count from the start of the archive: the
    // map starts at 3, and 4 languages times 4 fonts put the table at 3 + 16 = 19.
    archive.WriteBytes(Bytes{0xAA, 0xBB, 0xCC});
    const LanguageFontMapPlace place = WriteLanguageFontMap(m_context, archive, ProjectDir(), "plant", m_catalogues);
    EXPECT_EQ(place.m_languageCount, 4);
    EXPECT_EQ(place.m_fontCount, 4);
    EXPECT_EQ(place.m_mapOffset, 3u);
    EXPECT_EQ(place.m_tableOffset, 19u);
    const Bytes expected = {
        // map: row per language, column per font of language 0
        0, 1, 2, 3,  // language 0: itself
        0, 2, 2, 4,  // language 1: font 20 in both slots; 20 at 16 is a new entry, 4
        0, 1, 1, 3,  // language 2: slot 1 missing, slot 0's font 10
        0, 1, 2, 3,  // language 3: the fonts of language 0
        // language table: print mode, print font
        0, 0,  // language 0
        0, 0,  // language 1
        0, 0,  // language 2
        1, 2,  // language 3: mode 1, slot 1 at 12 is entry 2
    };
    EXPECT_EQ(Slice(archive, 3, archive.Size() - 3), expected);
    // Writing the map may itself enter fonts. Entry 4 was added for language 1, but the row width
    // stays at the 4 fonts present at the start. The font section must therefore be written after
    // the map if it is to list such entries.
    ASSERT_EQ(m_context.m_fonts.size(), 5u);
    EXPECT_EQ(m_context.m_fonts[4].m_fontNumber, 20u);
    EXPECT_EQ(m_context.m_fonts[4].m_fontSize, 16u);
    EXPECT_EQ(m_context.m_fonts[4].m_language, 1u);
}

// With a language count of 0 nothing is written and both offsets stay 0, although the font count
// is still reported.
TEST_F(FontSectionsTest, WithoutLanguageFilesTheMapIsEmpty)
{
    EnterLanguageZeroFonts();
    platform::Archive archive;
    const LanguageFontMapPlace place = WriteLanguageFontMap(m_context, archive, ProjectDir(), "plant", m_catalogues);
    EXPECT_EQ(place.m_languageCount, 0);
    EXPECT_EQ(place.m_fontCount, 4);
    EXPECT_EQ(place.m_mapOffset, 0u);
    EXPECT_EQ(place.m_tableOffset, 0u);
    EXPECT_EQ(archive.Size(), 0u);
}

TEST_F(FontSectionsTest, FontSectionGoldenBytesAndCopiedFiles)
{
    EnterLanguageZeroFonts();
    m_temp.Write("program/fonts/ARIAL12.FNT", "a12");
    m_temp.Write("program/fonts/arial16.fnt", "a16");
    m_temp.Write("program/fonts/times12.fnt", "t12");
    const std::filesystem::path appl = m_temp.Path() / "out" / "appl";
    platform::Archive archive;
    archive.WriteBytes(Bytes{0xAA});
    const FontSectionPlace place =
        WriteFontSection(m_context, archive,
                         FontFileFolders{(m_temp.Path() / "program/fonts").string(), appl.string(), false}, m_catalogues);
    // The two counts have different units: the file list counts entries of 14 bytes, the TrueType
    // table counts bytes, 4 records of 12 being 48.
    EXPECT_EQ(place.m_fileList.m_offset, 1u);
    EXPECT_EQ(place.m_fileList.m_count, 4u);
    EXPECT_EQ(place.m_trueTypeTable.m_offset, 1u + 4 * 14);
    EXPECT_EQ(place.m_trueTypeTable.m_count, 4u * 12);
    const Bytes expected = {
        // font file list: 14 bytes each, zero-filled
        'a', 'r', 'i', 'a', 'l', '1', '2', '.', 'f', 'n', 't', 0, 0, 0,  // entry 0
        'a', 'r', 'i', 'a', 'l', '1', '2', '.', 'f', 'n', 't', 0, 0, 0,  // entry 1
        't', 'i', 'm', 'e', 's', '1', '2', '.', 'f', 'n', 't', 0, 0, 0,  // entry 2
        'a', 'r', 'i', 'a', 'l', '1', '6', '.', 'f', 'n', 't', 0, 0, 0,  // entry 3
        // TrueType table: length in words, character set, reserved, size, face, pad
        6, 0, 0, 0, 12, 'A', 'r', 'i', 'a', 'l', 0, 0,     // entry 0
        6, 0, 0, 0, 12, 'A', 'r', 'i', 'a', 'l', 0, 0,     // entry 1
        6, 0, 161, 0, 12, 'T', 'i', 'm', 'e', 's', 0, 0,   // entry 2
        6, 0, 0, 0, 16, 'A', 'r', 'i', 'a', 'l', 0, 0,     // entry 3
    };
    EXPECT_EQ(Slice(archive, 1, archive.Size() - 1), expected);
    // The copies are read back under the lower-case names that the file list holds, though the
    // catalogue spells the first one in capitals.
    EXPECT_EQ(test::ReadFile(appl / "fonts" / "arial12.fnt"), "a12");
    EXPECT_EQ(test::ReadFile(appl / "fonts" / "arial16.fnt"), "a16");
    EXPECT_EQ(test::ReadFile(appl / "fonts" / "times12.fnt"), "t12");
    EXPECT_EQ(m_context.m_errorCount, 0);
    // The closing line reports the 4 list entries, not the 3 different files behind them.
    EXPECT_EQ(m_context.FullLines().back(), "\t" + FormatResString(33166, {4}));
}

// For PCX panels the last letter of the extension becomes 0, so .fnt turns into .fn0 in both the
// list and the copy. A missing file keeps its place in the list, so later indices do not shift,
// and it is logged with its source and target paths.
TEST_F(FontSectionsTest, PcxPanelsTakeTheTwinsAndAMissingFileIsLogged)
{
    Index(0, 12, 0);
    Index(1, 12, 0);
    m_temp.Write("program/fonts/arial12.fn0", "pcx");
    const std::string fonts = (m_temp.Path() / "program/fonts").string();
    const std::filesystem::path appl = m_temp.Path() / "out" / "appl";
    platform::Archive archive;
    WriteFontSection(m_context, archive, FontFileFolders{fonts, appl.string(), true}, m_catalogues);
    const Bytes expected = {
        'a', 'r', 'i', 'a', 'l', '1', '2', '.', 'f', 'n', '0', 0, 0, 0,
        't', 'i', 'm', 'e', 's', '1', '2', '.', 'f', 'n', '0', 0, 0, 0,
    };
    EXPECT_EQ(Slice(archive, 0, 28), expected);
    EXPECT_EQ(test::ReadFile(appl / "fonts" / "arial12.fn0"), "pcx");
    const std::string target = (appl / "fonts").string() + "/times12.fn0";
    EXPECT_EQ(m_context.SummaryLines(),
              std::vector<std::string>{ErrorLine(FormatResString(33029, {fonts + "/times12.fn0", target}))});
}

// The folder part is dropped and the name put in lower case before it is measured. The remaining
// 18 characters exceed the field of 14, so the extension is lost in the archive, while the log
// line gives the name in full.
TEST_F(FontSectionsTest, ANameBeyondTheFieldIsLoggedAndCut)
{
    m_funcs.m_fonts[0]->m_sizes[0]->m_text = "fonts/Longfontname12.fnt";
    Index(0, 12, 0);
    m_temp.Write("program/fonts/longfontname12.fnt", "x");
    platform::Archive archive;
    WriteFontSection(m_context, archive,
                     FontFileFolders{(m_temp.Path() / "program/fonts").string(), m_temp.Path().string(), false},
                     m_catalogues);
    const Bytes expected = {'l', 'o', 'n', 'g', 'f', 'o', 'n', 't', 'n', 'a', 'm', 'e', '1', '2'};
    EXPECT_EQ(Slice(archive, 0, 14), expected);
    EXPECT_EQ(m_context.SummaryLines(),
              std::vector<std::string>{ErrorLine(FormatResString(44201, {"longfontname12.fnt"}))});
}

// The entry still takes its 14 bytes, all zero, which keeps the list in step with the font
// indices. The one error names font 10 and size 12; no failed copy is logged as well.
TEST_F(FontSectionsTest, AFontWithoutSizesIsLoggedAndListedEmpty)
{
    m_funcs.m_fonts[0]->m_sizes.clear();
    Index(0, 12, 0);
    platform::Archive archive;
    WriteFontSection(m_context, archive, FontFileFolders{m_temp.Path().string(), m_temp.Path().string(), false},
                     m_catalogues);
    EXPECT_EQ(Slice(archive, 0, 14), Bytes(14, 0));
    EXPECT_EQ(m_context.SummaryLines(), std::vector<std::string>{ErrorLine(FormatResString(44200, {10, 12}))});
}

// Every size of every font of the shipped catalogue has its file, and its PCX twin, in
// the program's fonts folder.
TEST(ShippedFontsTest, EveryCatalogueFontFileIsInTheProgramFolder)
{
    const std::string programDir = VANTREL_PROGRAM_DIR;
    CFuncs funcs;
    ASSERT_EQ(funcs.Load(programDir + "/FUNCS.CFG", CFuncs::FontCheck::Skip), 0);
    CLanguageData languages;
    // One made-up language holds each catalogue font in the slot of the same position, so the loop
    // below can use the font's position as its slot.
    auto language = std::make_unique<COneLanguage>();
    for (const auto& font : funcs.GetFonts())
        language->m_fontNumbers.push_back(static_cast<uint16_t>(font->m_number));
    languages.m_languages.push_back(std::move(language));
    CProjectData project;
    for (bool pcx : {false, true}) {
        // Each pass needs a fresh context, since both the font list and the error count accumulate
        // in it.
        CCompileContext context(project);
        const FontCatalogues catalogues{&languages, &funcs};
        for (size_t slot = 0; slot < funcs.GetFonts().size(); ++slot)
            for (const auto& size : funcs.GetFonts()[slot]->m_sizes)
                GetFontIndex(catalogues, static_cast<int>(slot), size->m_size, 0, context.m_fonts);
        test::TempDir output;
        platform::Archive archive;
        const FontSectionPlace place =
            WriteFontSection(context, archive, FontFileFolders{programDir + "/fonts", output.Path().string(), pcx},
                             catalogues);
        // Guards the next check: with an empty catalogue there would be no file to miss, and zero
        // errors would prove nothing.
        EXPECT_GT(place.m_fileList.m_count, 1u);
        EXPECT_EQ(context.m_errorCount, 0) << (pcx ? "pcx" : "bmp");
    }
}

struct FaceCase {
    const char* name;
    std::string face;
    Bytes bytes;
};
using test::PrintTo;

class TTFontDefTest : public testing::TestWithParam<FaceCase> {};

// A record is 5 bytes, the face and its terminating zero, plus one more zero if the sum is odd.
// Arial gives 5 + 5 + 1 = 11, padded to 12, so its length is 6 words; Mono gives 10 and needs no
// padding.
TEST_P(TTFontDefTest, PadsTheFaceToAnEvenRecord)
{
    platform::Archive archive;
    CTTFontDef(10, 238, GetParam().face).Write(archive);
    EXPECT_EQ(archive.Bytes(), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Faces, TTFontDefTest,
    testing::Values(FaceCase{"FiveCharactersTwelveBytes", "Arial", {6, 0, 238, 0, 10, 'A', 'r', 'i', 'a', 'l', 0, 0}},
                    FaceCase{"FourCharactersTenBytes", "Mono", {5, 0, 238, 0, 10, 'M', 'o', 'n', 'o', 0}},
                    FaceCase{"EmptyFaceSixBytes", "", {3, 0, 238, 0, 10, 0}}),
    test::CaseName);

// Readers of the field must stop after 14 bytes, as a name of exactly that length has no closing
// zero. A shorter one is filled up: a.f takes 3 bytes and 11 zeros.
TEST(FileNameTest, FourteenCharactersTakeTheFieldWithoutTerminator)
{
    platform::Archive archive;
    CFileName("abcdefgh12.fnt").Write(archive);
    CFileName("a.f").Write(archive);
    const Bytes expected = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', '1', '2', '.', 'f', 'n', 't',
                            'a', '.', 'f', 0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0};
    EXPECT_EQ(archive.Bytes(), expected);
}

}  // namespace
