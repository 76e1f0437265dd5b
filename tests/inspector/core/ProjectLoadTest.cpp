/*
 * Follows a valid project through its whole life: loading the header or all sections, reading
 * texts, defining fonts, changing the language and unloading. The golden tree supplies the files,
 * the project and the tag image the load fills, and it records the system messages, so a test can
 * alter a file first and then check both results and messages. Texts are loaded per language and
 * separately from the project file. RecordingFonts stands in for the graphics, and the
 * LanguageChange fixture adds hooks that record what a language change signals.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GoldenProject.h"
#include "inspector/core/StoredBytes.h"

namespace {

using test::GoldenBytes;
using test::GoldenTree;

// The fonts the loader defines, as the graphics would receive them.
class RecordingFonts : public CProjectFontTarget {
public:
    void DeleteFont(int font) override { calls.push_back("delete " + std::to_string(font)); }
    void DefineFont(int font, const std::string& face, int height, int charset) override
    {
        calls.push_back("define " + std::to_string(font) + " " + face + " " + std::to_string(height) + " " +
                        std::to_string(charset));
        // Each definition sets the code anew, so ErrorCode speaks for the latest font only. The
        // count test keeps the lookup from adding faces to the map.
        error = errors.count(face) ? errors[face] : 0;
    }
    int ErrorCode() const override { return error; }
    void SelectFont(int font) override { calls.push_back("select " + std::to_string(font)); }

    std::vector<std::string> calls;
    // Maps a face name to the code its definition should fail with; a face not listed succeeds.
    std::map<std::string, int> errors;
    int error = 0;
};

class ProjectLoad : public GoldenTree {};

TEST_F(ProjectLoad, HeaderOnlyReadsTheHeaderAndNoSection)
{
    // The second argument limits the load to the header, which is why the signal record and the
    // tag counts below stay empty.
    ASSERT_TRUE(project.Load("PRESS", true));
    EXPECT_EQ(project.HeaderWord(header::kPanelWidth), 640);
    EXPECT_EQ(project.HeaderWord(header::kPanelHeight), 480);
    EXPECT_EQ(project.Header()[header::kEditionCode], 3);
    EXPECT_EQ(project.HeaderWord(header::kEntryMask), 3);
    EXPECT_EQ(project.HeaderDword(header::kCompileCount), 7u);
    EXPECT_TRUE(project.SignalRecord().empty());
    EXPECT_EQ(tagImage.GetTagCount(6), 0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ProjectLoad, ReadsEverySectionAtItsOffset)
{
    ASSERT_TRUE(project.Load("PRESS", false));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(project.FontList().size(), 24u);
    const std::vector<uint8_t> signal = {2, 0, 1, 0, 0, 0, 2, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(project.SignalRecord(), signal);
    EXPECT_EQ(project.DateTimeFormat(0), "DD.MM.YYYY");
    EXPECT_EQ(project.DateTimeFormat(1), "hh:mm:ss");
    EXPECT_EQ(project.DateTimeFormat(2), "");
    EXPECT_EQ(project.LevelTagList(), (std::vector<uint8_t>{5, 0, 6, 0}));
    EXPECT_EQ(tagImage.GetTagCount(1), 2);
    EXPECT_EQ(tagImage.GetTagCount(6), 1);
    EXPECT_EQ(tagImage.GetTagCount(7), 0);
    // The status index counts the bit tags first.
    EXPECT_EQ(tagImage.GetStatusIndex(6, 0), 2u);
}

TEST_F(ProjectLoad, TagDefinitionsAreReadAsStored)
{
    ASSERT_TRUE(project.Load("PRESS", false));
    // The load brings in the definitions; this call sets the start values read next.
    tagImage.InitValues();
    EXPECT_EQ(tagImage.GetValue(1, 0), 0u);
    EXPECT_EQ(tagImage.GetValue(1, 1), 1u);
    EXPECT_EQ(tagImage.GetValue(6, 0), 150u);
    ASSERT_NE(tagImage.GetTagDef(6, 0), nullptr);
    const STagLimits limits = tagImage.GetLimits(6);
    EXPECT_EQ(limits.minimum, 100u);
    EXPECT_EQ(limits.second, 200u);
    EXPECT_EQ(limits.first, 800u);
    EXPECT_EQ(limits.maximum, 900u);
    const STagDisplayParams params = tagImage.GetDisplayParams(6, false);
    EXPECT_EQ(params.mode, 2);
    EXPECT_EQ(params.factor, 3);
    EXPECT_EQ(params.divisor, 2);
    EXPECT_EQ(params.offset, 10);
    // The same tag now answers with its other set of display parameters: mode 0 and factor 1 in
    // place of mode 2 and factor 3.
    tagImage.SelectUnitSet(2, 1);
    const STagDisplayParams second = tagImage.GetDisplayParams(6, false);
    EXPECT_EQ(second.mode, 0);
    EXPECT_EQ(second.decimals, 1);
    EXPECT_EQ(second.unitText, 5);
    EXPECT_EQ(second.factor, 1) << "a factor of 0 reads as 1";
}

TEST_F(ProjectLoad, TitleIsTheStoredNameCutAtItsZero)
{
    ASSERT_TRUE(project.Load("PRESS", true));
    EXPECT_EQ(project.GetProjectTitle(), "PRESS.prj");
}

TEST_F(ProjectLoad, TitleDefaultsToTheFileNameWithoutATitleField)
{
    // Zeroing the word at 310 takes the title field away, and the title falls back to the file
    // name with its extension.
    WriteProject(test::GoldenProjectFile().U16(310, 0));
    ASSERT_TRUE(project.Load("PRESS", true));
    EXPECT_EQ(project.GetProjectTitle(), "PRESS.VFX");
}

TEST_F(ProjectLoad, PlcMessageTextsAreFoundByNumberAndType)
{
    ASSERT_TRUE(project.Load("PRESS", true));
    // The preset would show through if a lookup left the text alone. Even the failing lookup below
    // writes to it.
    std::string text = "unchanged";
    EXPECT_TRUE(project.GetPlcMessageText(14, 3, text));
    EXPECT_EQ(text, "Alarm");
    EXPECT_TRUE(project.GetPlcMessageText(1, 3, text));
    EXPECT_EQ(text, "Stop");
    EXPECT_FALSE(project.GetPlcMessageText(2, 3, text));
    EXPECT_EQ(text, "Unknown message type");
}

TEST_F(ProjectLoad, ProjectStringsAreReadToTheirZeroAndNeverBeyondTheFile)
{
    ASSERT_TRUE(project.Load("PRESS", true));
    EXPECT_EQ(project.ReadProjectString(572), "DD.MM.YYYY");
    EXPECT_EQ(project.ReadProjectString(533), "Arial");
    EXPECT_EQ(project.ReadProjectString(766), "");
    // An offset this near the 32-bit limit would wrap round to a small number if a length were
    // added to it, so it tests the bounds check itself.
    EXPECT_EQ(project.ReadProjectString(0xFFFFFFF0u), "");
}

TEST_F(ProjectLoad, ProjectAndErrorTextsAreAddressedByPosition)
{
    ASSERT_TRUE(project.Load("PRESS", false));
    ASSERT_TRUE(project.LoadProjectTexts("PRESS", 0));
    ASSERT_TRUE(project.LoadErrorTexts("PRESS", 0));
    const char* text = nullptr;
    ASSERT_TRUE(project.GetProjectText(0, text));
    EXPECT_STREQ(text, "Start");
    // An empty text is a valid one: the call succeeds and gives an empty string, unlike a number
    // beyond the count.
    ASSERT_TRUE(project.GetProjectText(2, text));
    EXPECT_STREQ(text, "");
    ASSERT_TRUE(project.GetErrorText(1, text));
    EXPECT_STREQ(text, "Pressure");
    EXPECT_EQ(project.GetProjectTextLine(1), "Line1");
    EXPECT_TRUE(messages.empty());
}

TEST_F(ProjectLoad, TextNumbersBeyondTheCountAreMessage33)
{
    ASSERT_TRUE(project.LoadProjectTexts("PRESS", 0));
    ASSERT_TRUE(project.LoadErrorTexts("PRESS", 0));
    const char* text = nullptr;
    EXPECT_FALSE(project.GetErrorText(2, text));
    EXPECT_FALSE(project.GetProjectText(3, text));
    // Returns an empty line instead of a failure but still reports the number, which makes this
    // the third message.
    EXPECT_EQ(project.GetProjectTextLine(3), "");
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].number, 33);
    EXPECT_EQ(messages[0].text, "ERROR TEXT number 2 not found !");
    EXPECT_EQ(messages[1].text, "PROJECT TEXT number 3 not found !");
}

TEST_F(ProjectLoad, HelpTextsAreReadOneAtATimeFromTheirFile)
{
    ASSERT_TRUE(project.LoadHelpTexts("PRESS", 0));
    EXPECT_EQ(project.TextCount(CProject::kHelpTexts), 2);
    // The second argument is the text number and the third the language. Each read replaces
    // g_sharedText, while the failing one further down leaves the previous text in place.
    ASSERT_TRUE(project.ReadHelpText("PRESS", 1, 0));
    EXPECT_EQ(g_sharedText, "Help one") << "the last text reads to the end of its file";
    ASSERT_TRUE(project.ReadHelpText("PRESS", 0, 0));
    EXPECT_EQ(g_sharedText, "Help zero");
    EXPECT_FALSE(project.ReadHelpText("PRESS", 2, 0));
    EXPECT_EQ(g_sharedText, "Help zero");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].number, 33);
    EXPECT_EQ(messages[0].text, "HELP TEXT number 2 not found !");
}

TEST_F(ProjectLoad, AHelpTextLongerThanTheBufferIsCut)
{
    // Of 2500 characters 1999 remain, which with a closing zero make 2000 bytes.
    WriteText("PRESS.H00", test::TextFile("HLPVF1", {std::string(2500, 'x')}));
    ASSERT_TRUE(project.LoadHelpTexts("PRESS", 0));
    ASSERT_TRUE(project.ReadHelpText("PRESS", 0, 0));
    EXPECT_EQ(g_sharedText, std::string(1999, 'x'));
}

TEST_F(ProjectLoad, ACompiledTextFileOfOneTextHasTheWritersBytes)
{
    // One text "AB": count 1, charset table at 46, text base 48, offset 0, the file ends 41 42 00.
    const std::vector<uint8_t> bytes = {
        'T', 'X', 'T', 'V', 'F', '1', 0, 0, 51, 0, 0, 0, 221, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0,   0,   0,   0,   0,   0,   1, 0, 46, 0, 0, 0, 48,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0x41, 0x42, 0};
    // The size field of 51 adds up as 32 bytes of head, 2 of count, 8 for the two table positions,
    // 4 for the text's offset, 2 of charset table and 3 for \"AB\" with its zero.
    GoldenBytes file;
    file.Bytes() = bytes;
    WriteText("PRESS.T00", file);
    ASSERT_TRUE(project.LoadProjectTexts("PRESS", 0));
    const char* text = nullptr;
    ASSERT_TRUE(project.GetProjectText(0, text));
    EXPECT_STREQ(text, "AB");
    // Ties the builder to the bytes written out by hand, since the other tests make their text
    // files with it.
    EXPECT_EQ(test::TextFile("TXTVF1", {"AB"}).Bytes(), bytes) << "the test's text file builder";
}

TEST_F(ProjectLoad, LanguageHundredNamesItsFilesWith00)
{
    // The file name has room for two digits, so language 100 shares the files of language 0.
    EXPECT_EQ(CProject::TextFilePath("PRESS", CProject::kProjectTexts, 100), g_baseDirectory + "APPL/TXT/PRESS.T00");
    EXPECT_EQ(CProject::TextFilePath("PRESS", CProject::kHelpTexts, 7), g_baseDirectory + "APPL/TXT/PRESS.H07");
    EXPECT_TRUE(project.LoadProjectTexts("PRESS", 100));
}

TEST_F(ProjectLoad, LanguageInformationAndFontTableOfEachLanguage)
{
    ASSERT_TRUE(project.Load("PRESS", false));
    ASSERT_TRUE(project.LoadLanguageInfo(1));
    EXPECT_EQ(project.LanguageInfo(), (std::array<uint8_t, 2>{1, 1}));
    EXPECT_EQ(project.FontTable(), (std::vector<uint8_t>{1, 1, 0}));
    EXPECT_EQ(project.GetFontIndex(0), 1);
    EXPECT_EQ(project.GetFontIndex(2), 0);
    EXPECT_EQ(project.GetFontIndex(3), 1) << "beyond the table: the language's default font";
    // A language outside the project's range is refused without a system message.
    EXPECT_FALSE(project.LoadLanguageInfo(2)) << "only two languages";
    EXPECT_FALSE(project.LoadLanguageInfo(-1));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ProjectLoad, DefinesTheFontOfEverySlotAndTheDefaultFont)
{
    ASSERT_TRUE(project.Load("PRESS", false));
    RecordingFonts fonts;
    project.SetFontTarget(&fonts);
    EXPECT_EQ(project.DefineProjectFonts(), 1);
    // The whole sequence is compared because order matters: the old font is deleted first, and
    // font 0 is selected only after the last definition.
    const std::vector<std::string> expected = {"delete 0",           "define 0 Arial 12 0", "define 1 Tahoma 16 238",
                                               "define 0 Arial 12 0", "define 0 Arial 12 0", "select 0"};
    EXPECT_EQ(fonts.calls, expected);
}

class FontErrors : public GoldenTree {
protected:
    // The project's fonts defined while the graphics fail on the face with the code.
    void DefineFontsFailingOn(const std::string& face, int code)
    {
        ASSERT_TRUE(project.Load("PRESS", false));
        fonts.errors[face] = code;
        project.SetFontTarget(&fonts);
        project.DefineProjectFonts();
    }
    RecordingFonts fonts;
};

TEST_F(FontErrors, AFontThatCannotBeFoundStopsTheDefinitionsWithMessage17)
{
    DefineFontsFailingOn("Tahoma", 6);
    // Arial comes before Tahoma and succeeds. After the failure no more fonts are defined, but the
    // closing select still takes place.
    EXPECT_EQ(fonts.calls.size(), 4u) << "delete, Arial, Tahoma, then select";
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].number, 17);
    EXPECT_EQ(messages[0].text, "Can't find or read from file Tahoma !");
}

TEST_F(FontErrors, NoFontMemoryIsMessage39)
{
    DefineFontsFailingOn("Arial", 4);
    // Code 4 leads to message 39, where code 6 gave 17. Arial is the first font, so one call fewer
    // is recorded than for Tahoma.
    EXPECT_EQ(Numbers(), (std::vector<int>{39}));
    EXPECT_EQ(fonts.calls.size(), 3u) << "delete, Arial, then select";
}

TEST_F(ProjectLoad, AProjectWithoutFontListLoads)
{
    // A zero in the word at 490 means no font list. Defining the fonts then still succeeds and
    // only deletes and selects font 0.
    WriteProject(test::GoldenProjectFile().U16(490, 0));
    ASSERT_TRUE(project.Load("PRESS", false));
    EXPECT_TRUE(project.FontList().empty());
    RecordingFonts fonts;
    project.SetFontTarget(&fonts);
    EXPECT_EQ(project.DefineProjectFonts(), 1);
    EXPECT_EQ(fonts.calls, (std::vector<std::string>{"delete 0", "select 0"}));
}

TEST_F(ProjectLoad, UnloadReleasesWhatTheLoadCreated)
{
    ASSERT_TRUE(project.Load("PRESS", false));
    tagImage.InitValues();
    ASSERT_TRUE(project.LoadProjectTexts("PRESS", 0));
    project.Unload();
    EXPECT_TRUE(project.FontList().empty());
    EXPECT_TRUE(project.SignalRecord().empty());
    EXPECT_EQ(project.TextCount(CProject::kProjectTexts), 0);
    EXPECT_EQ(tagImage.GetTagCount(6), 0);
    // The start value of this tag was 1, so 0 shows that the values are gone as well as the
    // definitions.
    EXPECT_EQ(tagImage.GetValue(1, 1), 0u);
}

// A language change replaces the texts kind by kind and signals the language.
class LanguageChange : public GoldenTree {
protected:
    // The project must be loaded before its tag values can be initialized, and the texts of
    // language 0 must be in place so that a change has something to replace or keep.
    void SetUp() override
    {
        GoldenTree::SetUp();
        ASSERT_TRUE(project.Load("PRESS", false));
        tagImage.InitValues();
        // Sends the reading and writing of state bits to the stateBits map. A bit never written
        // reads as off, without being added to the map.
        tagImage.SetHooks({[this](uint16_t code) { return stateBits.count(code) && stateBits[code]; },
                           [this](uint16_t code, bool on) { stateBits[code] = on; }, nullptr, nullptr, nullptr});
        // State bit 512 marks language 0 and 513 language 1, so the tests start with language 0
        // signalled as the current one.
        stateBits[512] = true;
        ASSERT_TRUE(project.LoadErrorTexts("PRESS", 0));
        ASSERT_TRUE(project.LoadProjectTexts("PRESS", 0));
        ASSERT_TRUE(project.LoadHelpTexts("PRESS", 0));
        // Records the language to store, the user's language and each reload of the mask, in that
        // order.
        project.SetLanguageChangeHooks({[this](int language) { stored.push_back(language); },
                                        [this](int language) { userLanguage = language; },
                                        [this] { ++maskReloads; }});
    }

    std::string ProjectText(int n) const
    {
        // The word in brackets keeps a failed lookup apart from a text that is empty.
        const char* text = nullptr;
        return project.GetProjectText(n, text) ? text : "(none)";
    }
    std::string ErrorText(int n) const
    {
        const char* text = nullptr;
        return project.GetErrorText(n, text) ? text : "(none)";
    }

    std::map<uint16_t, bool> stateBits;
    std::vector<int> stored;
    // Starts at -1 because 0 is a real language; a change that falls back to language 0 can then
    // be seen to have called the hook.
    int userLanguage = -1;
    int maskReloads = 0;
};

TEST_F(LanguageChange, LoadsTheNewLanguagesTextsAndSignalsIt)
{
    // The tree has no help file for language 1. This one holds a single text, so a count of 1
    // instead of 2 proves that it was loaded.
    WriteText("PRESS.H01", test::TextFile("HLPVF1", {"Hilfe"}));
    project.ChangeLanguage(1, 0);
    EXPECT_EQ(g_projectLanguage, 1);
    EXPECT_EQ(ProjectText(0), "Anfang");
    EXPECT_EQ(ErrorText(1), "Druck");
    EXPECT_EQ(project.TextCount(CProject::kHelpTexts), 1);
    EXPECT_FALSE(stateBits[512]);
    EXPECT_TRUE(stateBits[513]);
    EXPECT_EQ(stored, (std::vector<int>{1}));
    EXPECT_EQ(userLanguage, 1);
    EXPECT_EQ(maskReloads, 1);
    EXPECT_FALSE(g_initPhase);
    EXPECT_FALSE(g_initDrawPhase);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].number, 40);
    EXPECT_EQ(messages[0].text, "Project language 1 selected.");
    // The new language's bit must also be entered in the tag image's change list, besides being
    // set through the hook.
    EXPECT_TRUE(tagImage.IsInChangeList(104, 513));
}

TEST_F(LanguageChange, ToTheSameLanguageDoesNothing)
{
    project.ChangeLanguage(0, 0);
    EXPECT_TRUE(messages.empty());
    // Without a change of language not even the mask is reloaded.
    EXPECT_EQ(maskReloads, 0);
}

TEST_F(LanguageChange, MissingProjectTextsKeepTheOldLanguage)
{
    // Only the project texts decide whether the change holds. Error texts and fonts have been
    // replaced by then and are not put back, so the project ends up with a mixture that the checks
    // below spell out.
    std::filesystem::remove(TextPath("PRESS.T01"));
    RecordingFonts fonts;
    project.SetFontTarget(&fonts);
    project.ChangeLanguage(1, 0);
    EXPECT_EQ(g_projectLanguage, 0);
    EXPECT_EQ(ProjectText(0), "Start") << "the old language's project texts";
    EXPECT_EQ(ErrorText(0), "Hitze") << "the new language's error texts stay";
    EXPECT_EQ(project.TextCount(CProject::kHelpTexts), 2) << "no help file of language 1: the old help texts";
    EXPECT_EQ(project.LanguageInfo()[0], 1) << "the new language's fonts stay";
    EXPECT_EQ(fonts.calls[1], "define 1 Tahoma 16 238");
    EXPECT_TRUE(stateBits[512]);
    EXPECT_FALSE(stateBits[513]);
    // The hooks run on this path too, but with the old language 0.
    EXPECT_EQ(stored, (std::vector<int>{0}));
    EXPECT_EQ(userLanguage, 0);
    // Message 40 comes first, then one 17 for each of the two missing files, help texts and
    // project texts.
    EXPECT_EQ(Numbers(), (std::vector<int>{40, 17, 17}));
}

}  // namespace
