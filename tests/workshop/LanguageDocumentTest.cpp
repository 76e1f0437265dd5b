/*
 * Tests editing a project's texts through CKRTDoc in its two modes, from files on the disk through
 * a document and back to the disk. In language file mode the texts are written and read with the
 * designer's own functions, and one test follows an edit on into the compiled file. In compiled
 * mode three hand-written files of one language are loaded as a set, and the save is compared byte
 * for byte. A document must be loaded before it can save, and UpdateModifiedMark follows an edit
 * made directly in its lists. Messages come back through a scripted sink with their number in
 * front.
 */
#include "workshop/KRTDoc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "designer/base/TextResources.h"
#include "designer/model/CompiledTextFiles.h"
#include "designer/model/LanguageTextFile.h"
#include "inspector/core/GoldenProject.h"
#include "platform/StringTable.h"
#include "support/RecordingCompileLog.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"
#include "workshop/KrtTexts.h"

namespace {

std::string ReadAll(const std::filesystem::path& file)
{
    // Binary, so that the byte comparisons see zero bytes and line ends as they are stored.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Copies each text into an object of its own, since a TextList holds owning pointers and the
// elements of an initializer list are const and cannot be moved out.
TextList MakeTexts(std::initializer_list<COneText> texts)
{
    TextList list;
    for (const COneText& text : texts)
        list.push_back(std::make_unique<COneText>(text));
    return list;
}

// The workshop's messages with their numbers, so the tests see which one was shown.
class WorkshopMessages {
public:
    // Message 174, for example, gets the text 'K174 %s', so a test can check the number at the
    // start and the file name put in for %s after it.
    WorkshopMessages()
    {
        // text numbers: 130, 174-176, 46880-46882
        for (unsigned id : {130u, 174u, 175u, 176u, 46880u, 46881u, 46882u})
            m_table.Set(id, "K" + std::to_string(id) + " %s");
        SetWorkshopTables(&m_table, nullptr);
    }
    // Runs before m_table is destroyed, so no pointer to the table is left behind in the workshop.
    ~WorkshopMessages() { SetWorkshopTables(nullptr, nullptr); }

private:
    platform::StringTable m_table;
};

// ---- Mode "g": the designer's language text files --------------------------------------

class LanguageFileDocument : public ::testing::Test {
protected:
    // Languages 00 and 01 get the same text numbers with different words, and their third list
    // stays empty. A test can change one language and look for the effect in the other.
    void SetUp() override
    {
        m_dir.Write("Plant.prj", "project");
        TextListSet english;
        english[0] = MakeTexts({{"", 0, 0}, {"Pump on", 1, 0}, {"Valve open", 2, 0}});
        english[1] = MakeTexts({{"Help", 1, 0}});
        ASSERT_EQ(SaveLanguageTexts(0, Dir(), "Plant.prj", 0, english[0], english[1], english[2]), 1);
        TextListSet german;
        german[0] = MakeTexts({{"", 0, 0}, {"Pumpe ein", 1, 0}, {"Ventil offen", 2, 0}});
        german[1] = MakeTexts({{"Hilfe", 1, 0}});
        ASSERT_EQ(SaveLanguageTexts(0, Dir(), "Plant.prj", 1, german[0], german[1], german[2]), 1);
    }

    std::string Dir() const { return m_dir.Path().string() + "/"; }
    CKRTDoc Document(int language)
    {
        const std::string path = LanguageTextFilePath(Dir(), "Plant.prj", language);
        return CKRTDoc(CKRTDoc::Mode::LanguageFile, language, Dir(), "Plant.prj", path);
    }

    test::TempDir m_dir;
    test::ScriptedMessageSink m_sink;
    WorkshopMessages m_messages;
};

TEST_F(LanguageFileDocument, EditedTextIsWhatTheDesignerCompiles)
{
    CKRTDoc document = Document(1);
    ASSERT_TRUE(document.Load());
    ASSERT_EQ(document.List(0).size(), 3u);
    // "Pumpe läuft" in code page 1252.
    document.List(0)[1]->m_text = "Pumpe l\xE4uft";
    document.UpdateModifiedMark();
    ASSERT_TRUE(document.Save());
    EXPECT_FALSE(document.IsModified());

    // Read with the designer's loader instead of the same document, which proves that the edit
    // reached the file.
    TextListSet read;
    ASSERT_EQ(LoadLanguageTexts(0, Dir(), "Plant.prj", 1, read[0], read[1], read[2]), 1);
    EXPECT_EQ(read[0][1]->m_text, "Pumpe l\xE4uft");

    // The designer's compile step writes the compiled text files from the language files.
    test::RecordingCompileLog log;
    std::filesystem::create_directories(m_dir.Path() / "out" / "appl" / "txt");
    ExportTexts(&log, Dir(), "Plant", "Plant", Dir() + "out/appl/", 7, CompiledTextProject{});
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    // The compiled files are named in lower case, as the compile names them.
    const std::string compiled = ReadAll(m_dir.Path() / "out" / "appl" / "txt" / "plant.t01");
    // Written by hand: three texts "", "Pumpe läuft", "Ventil offen", charsets 0, version
    // 221, stamp 7; tables at 42 + 4 * 3 = 54 and 42 + 6 * 3 = 60.
    const std::string golden = std::string(
        "TXTVF1\0\0"
        "\x56\0\0\0"                       // size 86
        "\xDD\0\0\0"                       // version 221
        "\x07\0\0\0"                       // stamp 7
        "\0\0\0\0\0\0\0\0\0\0\0\0"         // spare words
        "\x03\0"                           // count 3
        "\x36\0\0\0"                       // charset table at 54
        "\x3C\0\0\0"                       // text base at 60
        "\0\0\0\0\x01\0\0\0\x0D\0\0\0"     // offsets 0, 1, 13
        "\0\0\0\0\0\0"                     // charsets 0, 0, 0
        "\0"
        "Pumpe l\xE4uft\0"
        "Ventil offen\0",
        86);
    EXPECT_EQ(compiled, golden);
}

// Text 3 is added to language 01 only. After the save, language 00 must have a fourth entry with
// the same number, because the languages of a project share their text numbers.
TEST_F(LanguageFileDocument, AddedTextReachesTheOtherLanguagesOnSave)
{
    CKRTDoc document = Document(1);
    ASSERT_TRUE(document.Load());
    document.List(0).push_back(std::make_unique<COneText>("Neu", 3, 0));
    document.UpdateModifiedMark();
    ASSERT_TRUE(document.Save());
    TextListSet english;
    ASSERT_EQ(LoadLanguageTexts(0, Dir(), "Plant.prj", 0, english[0], english[1], english[2]), 1);
    ASSERT_EQ(english[0].size(), 4u);
    EXPECT_EQ(english[0][3]->m_number, 3);
}

TEST_F(LanguageFileDocument, ModifiedMarkIsHeardOnceUntilSaved)
{
    CKRTDoc document = Document(0);
    ASSERT_TRUE(document.Load());
    // Counts changes of the mark, not calls: the first update sets it (1), the second finds it set
    // and stays silent, and the save clears it (2). No text is edited here, so the mark does not
    // depend on a difference in the texts.
    int heard = 0;
    document.SetModifiedListener([&heard] { ++heard; });
    document.UpdateModifiedMark();
    document.UpdateModifiedMark();
    EXPECT_EQ(heard, 1);
    ASSERT_TRUE(document.Save());
    EXPECT_EQ(heard, 2);
    EXPECT_FALSE(document.IsModified());
}

// ---- Mode "t": the compiled text files rewritten in place -------------------------------

// The three compiled files of language 0 of PRESS, written by hand: standard texts "Hi"
// (charset 1) and "Yo" (charset 0), help text "Help", error text "Err" (charset 2); all of
// version 221 and stamp 7.
const std::string kStandard = std::string(
    "TXTVF1\0\0"
    "\x3C\0\0\0"                  // size 60
    "\xDD\0\0\0\x07\0\0\0"        // version 221, stamp 7
    "\0\0\0\0\0\0\0\0\0\0\0\0"    // spare words
    "\x02\0\x32\0\0\0\x36\0\0\0"  // count 2, charset table 50, text base 54
    "\0\0\0\0\x03\0\0\0"          // offsets 0, 3
    "\x01\0\0\0"                  // charsets 1, 0
    "Hi\0Yo\0",
    60);
// The length is given because the string would otherwise end at the first zero byte. One text puts
// the charset table at 42 + 4 = 46 and the texts at 46 + 2 = 48; with the five bytes of 'Help' and
// its zero the size is 53.
const std::string kHelp = std::string(
    "HLPVF1\0\0"
    "\x35\0\0\0"                  // size 53
    "\xDD\0\0\0\x07\0\0\0"
    "\0\0\0\0\0\0\0\0\0\0\0\0"
    "\x01\0\x2E\0\0\0\x30\0\0\0"  // count 1, charset table 46, text base 48
    "\0\0\0\0"                    // offset 0
    "\0\0"                        // charset 0
    "Help\0",
    53);
const std::string kError = std::string(
    "ERRVF1\0\0"
    "\x34\0\0\0"                  // size 52
    "\xDD\0\0\0\x07\0\0\0"
    "\0\0\0\0\0\0\0\0\0\0\0\0"
    "\x01\0\x2E\0\0\0\x30\0\0\0"
    "\0\0\0\0"
    "\x02\0"                      // charset 2
    "Err\0",
    52);
// The standard file after "Yo" became "Hallo": size 63, offsets 0 and 3.
const std::string kStandardEdited = std::string(
    "TXTVF1\0\0"
    "\x3F\0\0\0"                  // size 63
    "\xDD\0\0\0\x07\0\0\0"
    "\0\0\0\0\0\0\0\0\0\0\0\0"
    "\x02\0\x32\0\0\0\x36\0\0\0"
    "\0\0\0\0\x03\0\0\0"
    "\x01\0\0\0"
    "Hi\0Hallo\0",
    63);

class CompiledTextDocument : public test::GoldenTree {
protected:
    void SetUp() override
    {
        GoldenTree::SetUp();
        WriteRaw("PRESS.T00", kStandard);
        WriteRaw("PRESS.H00", kHelp);
        WriteRaw("PRESS.E00", kError);
    }
    // Truncates, so a shorter damaged file, such as the help file cut to 20 bytes, keeps no tail
    // of the good one.
    void WriteRaw(const std::string& name, const std::string& bytes) const
    {
        std::ofstream out(TextPath(name), std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::string Folder() const { return TextPath("").string(); }
    CKRTDoc Document() const
    {
        return CKRTDoc(CKRTDoc::Mode::CompiledText, 0, Folder(), "PRESS.T00", TextPath("PRESS.T00").string());
    }

    test::ScriptedMessageSink m_sink;
    WorkshopMessages m_messages;
};

// Only 'Yo' grows, to 'Hallo': the size goes from 60 to 63 while both offsets stay, as the edited
// text is the last one. The help and error files must keep their bytes, and the inspector has to
// find the new text at position 1.
TEST_F(CompiledTextDocument, EditedTextIsRewrittenInPlaceAndReadByTheInspector)
{
    CKRTDoc document = Document();
    ASSERT_TRUE(document.Load());
    ASSERT_EQ(document.List(0).size(), 2u);
    document.List(0)[1]->m_text = "Hallo";
    document.UpdateModifiedMark();
    ASSERT_TRUE(document.Save());
    EXPECT_EQ(ReadAll(TextPath("PRESS.T00")), kStandardEdited);
    EXPECT_EQ(ReadAll(TextPath("PRESS.H00")), kHelp);
    EXPECT_EQ(ReadAll(TextPath("PRESS.E00")), kError);

    ASSERT_TRUE(project.LoadProjectTexts("PRESS", 0));
    ASSERT_TRUE(project.LoadErrorTexts("PRESS", 0));
    const char* text = nullptr;
    ASSERT_TRUE(project.GetProjectText(1, text));
    EXPECT_STREQ(text, "Hallo");
    ASSERT_TRUE(project.GetProjectText(0, text));
    EXPECT_STREQ(text, "Hi");
    ASSERT_TRUE(project.GetErrorText(0, text));
    EXPECT_STREQ(text, "Err");
}

// With no edit between load and save, the whole set must come back byte for byte, charsets and
// stamp included.
TEST_F(CompiledTextDocument, UnchangedSaveGivesTheSameBytes)
{
    CKRTDoc document = Document();
    ASSERT_TRUE(document.Load());
    ASSERT_TRUE(document.Save());
    EXPECT_EQ(ReadAll(TextPath("PRESS.T00")), kStandard);
    EXPECT_EQ(ReadAll(TextPath("PRESS.H00")), kHelp);
    EXPECT_EQ(ReadAll(TextPath("PRESS.E00")), kError);
}

struct DamageCase {
    const char* name;
    const char* file;
    std::string bytes;
    // Number of the expected message: 174 for a wrong signature, 175 for a size that differs from
    // the stored one, 176 for version 219 in place of 221.
    unsigned message;
};

void PrintTo(const DamageCase& damage, std::ostream* out)
{
    *out << damage.name;
}

// Takes the files of CompiledTextDocument and adds the case parameter, so that each case replaces
// one file of an otherwise good set.
class DamagedCompiledText : public CompiledTextDocument, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedCompiledText, IsRefusedWithItsMessageAndNothingIsWritten)
{
    const DamageCase& damage = GetParam();
    WriteRaw(damage.file, damage.bytes);
    CKRTDoc document = Document();
    EXPECT_FALSE(document.Load());
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    // rfind with position 0 tests the start only; the blank after the number keeps 174 from
    // matching a longer number that begins the same.
    EXPECT_EQ(m_sink.Messages()[0].text.rfind("K" + std::to_string(damage.message) + " ", 0), 0u)
        << m_sink.Messages()[0].text;
    EXPECT_NE(m_sink.Messages()[0].text.find(damage.file), std::string::npos);
    EXPECT_TRUE(document.List(0).empty());
    // Nothing was loaded, so nothing can be stored.
    EXPECT_FALSE(document.Save());
    // The damaged file keeps its damage and a good one its bytes: after a failed load nothing is
    // written, even when Save is called.
    EXPECT_EQ(ReadAll(TextPath("PRESS.T00")), std::string(damage.file) == "PRESS.T00" ? damage.bytes : kStandard);
    EXPECT_EQ(ReadAll(TextPath("PRESS.H00")), std::string(damage.file) == "PRESS.H00" ? damage.bytes : kHelp);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedCompiledText,
    ::testing::Values(DamageCase{"WrongSignature", "PRESS.T00", "TXTVF2" + kStandard.substr(6), 174},
                      DamageCase{"SizeChanged", "PRESS.T00", kStandard + "x", 175},
                      DamageCase{"OlderVersion", "PRESS.T00",
                                 kStandard.substr(0, 12) + std::string("\xDB\0\0\0", 4) + kStandard.substr(16), 176},
                      DamageCase{"HelpFileShort", "PRESS.H00", kHelp.substr(0, 20), 175}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST_F(CompiledTextDocument, SaveAfterANewCompileIsRefusedAndKeepsTheEdits)
{
    CKRTDoc document = Document();
    ASSERT_TRUE(document.Load());
    document.List(0)[1]->m_text = "Hallo";
    document.UpdateModifiedMark();
    // The designer compiled meanwhile: stamp 8.
    std::string recompiled = kStandard;
    // Byte 16 begins the stamp. The document was loaded with stamp 7 and finds 8 on the disk, so
    // message 46880 comes and none of the three files is written; the mark and the edit stay for a
    // later try.
    recompiled[16] = 8;
    WriteRaw("PRESS.T00", recompiled);
    EXPECT_FALSE(document.Save());
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(document.List(0)[1]->m_text, "Hallo");
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_EQ(m_sink.Messages()[0].text.rfind("K46880 ", 0), 0u) << m_sink.Messages()[0].text;
    EXPECT_EQ(ReadAll(TextPath("PRESS.T00")), recompiled);
    EXPECT_EQ(ReadAll(TextPath("PRESS.H00")), kHelp);
    EXPECT_EQ(ReadAll(TextPath("PRESS.E00")), kError);
}

}  // namespace
