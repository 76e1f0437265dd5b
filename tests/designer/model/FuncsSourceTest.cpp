#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include <filesystem>
#include <string>

#include "designer/model/Funcs.h"
#include "platform/Files.h"
#include "support/TempDir.h"

// The catalogue's generator as the build runs it: text sources in, FUNCS.CFG and the
// compiled font files out, or the refused line and a failing exit.
namespace {

// The path depends on the VANTREL_PROGRAM_DIR macro, which the build must define, and on the
// generator lying in tools/funcs next to that folder.
const std::string kGenerator = std::string(VANTREL_PROGRAM_DIR) + "/../tools/funcs/vantrel_funcs";

// Six lines that make a complete catalogue; a case adds its line 7.
const std::string kValidSource =
    "category | 0 | System\n"
    "0/1 | One | - | - | - |\n"
    "font | 0 | Arial | Arial | a.ttf | 0 | 10 12 | arial%n.fnt\n"
    "charset | 0 | 0 | Arial | Western European | Western | Westeurop\xC3\xA4isch | Westeurop.\n"
    "format | 0 | hh:mm\n"
    "transfer | 65536\n";

// The exit code -1 stands for a run that did not end normally. It differs from the 0 of success
// and the 1 of a refused source, so a crash cannot pass for either.
struct GeneratorRun {
    int exitCode = -1;
    std::string errors;
};

// The arguments go in a fixed order: the catalogue to write, the folder for the font files, then
// the source. The source keeps the name funcs-test.txt because the expected errors quote it.
GeneratorRun RunGenerator(const test::TempDir& dir, const std::string& source)
{
    const std::filesystem::path file = dir.Write("funcs-test.txt", source);
    QProcess process;
    process.start(QString::fromStdString(kGenerator),
                  QStringList{QString::fromStdString((dir.Path() / "FUNCS.CFG").string()),
                              QString::fromStdString((dir.Path() / "fonts").string()), QString::fromStdString(file.string())});
    // The limit of 30 seconds turns a hanging generator into a failed test. This has to be EXPECT,
    // since an ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(process.waitForFinished(30000));
    // After a crash the exit code means nothing, so it is read only for a normal exit.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardError().toStdString()};
}

}  // namespace

TEST(FuncsSource, ValidSourceWritesTheCatalogueAndFontFiles)
{
    const test::TempDir dir;
    const GeneratorRun run = RunGenerator(dir, kValidSource);
    // Stopping here keeps the later lines from indexing a catalogue that was not written, and the
    // generator's own errors say why.
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    CFuncs funcs;
    ASSERT_EQ(funcs.Load((dir.Path() / "FUNCS.CFG").string(), CFuncs::FontCheck::Skip), 0);
    ASSERT_EQ(funcs.GetFunctions().size(), 1u);
    EXPECT_EQ(funcs.GetFunctions()[0]->m_name, "One");
    // The option field of this line is empty and its parameters are dashes, so nothing is added to
    // the flags of a new function.
    EXPECT_EQ(funcs.GetFunctions()[0]->m_flags, COneFunc::kNewFlags);
    // The source spells the umlaut as the two UTF-8 bytes C3 A4, while the loaded name holds the
    // single byte E4.
    EXPECT_EQ(funcs.GetCharsetName(0, false, 1), "Westeurop\xE4isch");  // in the ANSI code page
    EXPECT_EQ(funcs.GetTransferBaseSize(), 65536);
    // Each size of the list replaces %n in the name pattern: "10 12" with arial%n.fnt gives
    // arial10 and arial12, and each of them gets an .fnt and an .fn0 file.
    for (const char* name : {"arial10.fnt", "arial10.fn0", "arial12.fnt", "arial12.fn0"})
        EXPECT_TRUE(platform::FileExists((dir.Path() / "fonts" / name).string())) << name;
    // Size 12 is the second of the list, so a generator that used the first size for both files
    // would be caught here.
    EXPECT_NE(test::ReadFile(dir.Path() / "fonts" / "arial12.fn0").find("Size: 12"), std::string::npos);
}

TEST(FuncsSource, RangesOptionsAndParametersBecomeFlags)
{
    const test::TempDir dir;
    // The category line comes first because functions 1/0 and 1/4 need a name for category 1. The
    // range 48-50 is written as one line but makes one function per number.
    const GeneratorRun run = RunGenerator(dir, kValidSource +
                                          "category | 1 | Input\n"
                                          "1/0 | None | - | - | - | notkey anyentry\n"
                                          "1/4 | Text | - | - | - | notkey textentry\n"
                                          "0/48-50 | Key %c %02n | tag | 0x27 | % | repeat mode1\n"
                                          "0/60 | Value | - | - | - | text onlymode1\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    CFuncs funcs;
    ASSERT_EQ(funcs.Load((dir.Path() / "FUNCS.CFG").string(), CFuncs::FontCheck::Skip), 0);
    const COneFunc* key = funcs.FindFunction(0, 49);
    ASSERT_NE(key, nullptr);
    // Number 49 is the character code of "1", so %c gives "1" and %02n gives the number with at
    // least two digits, "49".
    EXPECT_EQ(key->m_name, "Key 1 49");
    // The parameter bits follow from the two kinds given, tag and percent; the other two bits come
    // from the option words.
    EXPECT_EQ(key->m_flags, COneFunc::kNewFlags | COneFunc::kFirstParameter | COneFunc::kSecondParameter |
                                COneFunc::kRepeat | COneFunc::kAllowedInMode1);
    EXPECT_EQ(key->m_param1Kind, COneFunc::kKindTag);
    EXPECT_EQ(key->m_param2Kind, COneFunc::kKindPercent);
    EXPECT_EQ(key->m_tagSelection, 0x27);
    // The option onlymode1 sets two bits, since a function offered only in mode 1 must also be
    // allowed there. No first or second parameter bit is set, because both kinds are dashes.
    EXPECT_EQ(funcs.FindFunction(0, 60)->m_flags,
              COneFunc::kNewFlags | COneFunc::kParameterText | COneFunc::kAllowedInMode1 | COneFunc::kOnlyInMode1);
    // The word anyentry gives availability 2 and textentry gives 1; notkey is a separate flag
    // beside them.
    EXPECT_EQ(funcs.FindFunction(1, 0)->GetAvailability(), 2);
    EXPECT_EQ(funcs.FindFunction(1, 4)->GetAvailability(), 1);
    EXPECT_TRUE(funcs.FindFunction(1, 4)->HasFlag(COneFunc::kNotForKeys));
}

// Long names are tried one character above their limits, 41 against 40 and 32 against 31. The
// literal with the umlaut is split after \x9F because the hex escape would otherwise take the
// following "e" as one more digit.
TEST(FuncsSource, BrokenLinesAreRefusedWithFileAndLine)
{
    // The error is only a fragment of the message. Many cases clash with the valid lines: font 1
    // with arial%n.fnt and size 12 would make arial12.fnt, which font 0 already makes. The range
    // 5-3 is refused with "from 5 to 255" because its start is the lower bound of its end, and %c
    // fails for 2 and 3 because these codes are control characters.
    const struct {
        std::string line;
        const char* error;
    } cases[] = {
        {"0/1 | Two | - | - | - |", "listed twice"},
        {"0/2 | One | - | - | - |", "used twice in category 0"},
        {"0/2 | " + std::string(41, 'x') + " | - | - | - |", "longer than 40"},
        {"0/2 | X | foo | - | - |", "unknown parameter kind \"foo\""},
        {"0/2 | X | tag | - | - |", "needs the tag selection bits"},
        {"0/2 | X | std | 0x27 | - |", "without a tag parameter"},
        {"0/2 | X | - | - | std |", "needs a first one"},
        {"0/2 | X | - | - | - | bogus", "unknown option \"bogus\""},
        {"0/2 | X | - | - | - | value", "only input windows"},
        {"0/2 | X | - | - | - | text repeat", "cannot repeat"},
        {"0/256 | X | - | - | - |", "from 0 to 255"},
        {"0/5-3 | X %n | - | - | - |", "from 5 to 255"},
        {"0/2-3 | X %x | - | - | - |", "unknown placeholder"},
        {"0/2-3 | X %c | - | - | - |", "no printable character"},
        {"0/2 | X | - | - |", "takes 5 fields"},
        {"0/2 | Gr\xC3\xBC\xC3\x9F" "e \xE2\x9C\x93 | - | - | - |", "outside the ANSI code page"},
        {"category | 2 | Two", "out of order"},
        {"font | 1 | Arial | Arial | a.ttf | 0 | 12 | b%n.fnt", "already used"},
        {"font | 1 | B | B | b.ttf | 0 | 12 14 12 | b%n.fnt", "must rise"},
        {"font | 1 | B | B | b.ttf | 0 | 12 | longname%n.fnt", "not a lower-case 8.3 name"},
        {"font | 1 | B | B | b.ttf | 0 | 12 | B%n.FNT", "not a lower-case 8.3 name"},
        {"font | 1 | B | B | b.ttf | 0 | 12 | arial%n.fnt", "used twice"},
        {"font | 1 | B | B | b.ttf | 0 | 12 | b.fnt", "needs %n"},
        {"font | 1 | B | B | b.ttf | 0 | 300 | b%n.fnt", "font size \"300\""},
        {"font | 1 | B | B | fonts\\b.ttf | 0 | 12 | b%n.fnt", "bare file name"},
        {"font | 1 | B | " + std::string(32, 'f') + " | b.ttf | 0 | 12 | b%n.fnt", "longer than 31"},
        {"font | 1 | B | B | b.ttf | 0 | 12 | b%n.fnt | 3", "0, 2, 4 or 6"},
        {"format | 1 | DD.MM..YY", "is no field"},
        {"format | 1 | hh:mm Uhr", "\"Uhr\" is no field"},
        {"format | 1 | hh:mm:", "\"\" is no field"},
        {"format | 1 | HH:MM", "\"HH\" is no field"},
        {"format | 0 | DD.MM", "already used"},
        {"charset | 1 | 999 | Arial | A | B | C | D", "from 0 to 255"},
        {"charset | 1 | 3 | Arial | A | B | C | D", "has no code page"},
        {"charset | 1 | 0 | Arial | A | B | C | D", "listed twice"},
        {"charset | 2 | 204 | Arial | A | B | C | D", "out of order"},
        {"colours | 5-2", "from 5 to 255"},
        {"colours | 1-3 | 4", "takes 1 fields"},
        {"transfer | 5", "given twice"},
        {"transfer | -5", "from 0 to"},
        {"weird | 1", "unknown line kind \"weird\""},
    };
    const test::TempDir dir;
    for (const auto& c : cases) {
        const GeneratorRun run = RunGenerator(dir, kValidSource + c.line + "\n");
        // A refusal must end with exactly 1; a crash would show as -1.
        EXPECT_EQ(run.exitCode, 1) << c.line;
        EXPECT_NE(run.errors.find("funcs-test.txt:7: "), std::string::npos) << c.line << "\n" << run.errors;
        EXPECT_NE(run.errors.find(c.error), std::string::npos) << c.line << "\n" << run.errors;
    }
}

TEST(FuncsSource, ChecksAcrossTheSourcesNameTheLine)
{
    const struct {
        std::string source;
        const char* error;
    } cases[] = {
        {kValidSource + "0/9 | In no category | - | - | - |\n" + "9/1 | Other | - | - | - |\n", "funcs-test.txt:8: category 9 has no name"},
        {kValidSource + "font | 1 | B | B | b.ttf | 4 | 12 | b%n.fnt\n", "funcs-test.txt:7: font 1: no character set 4"},
        {kValidSource + "font | 5 | B | B | b.ttf | 0 | 12 | b%n.fnt\n", "funcs-test.txt:7: the first seven fonts carry"},
        {kValidSource + "charset | 1 | 204 | Tahoma | A | B | C | D\n", "funcs-test.txt:7: no font has the face \"Tahoma\""},
        {"category | 0 | System\ntransfer | 1\n", "at least one date/time format"},
        {"category | 0 | System\nformat | 0 | hh:mm\n", "transfer base size"},
    };
    const test::TempDir dir;
    for (const auto& c : cases) {
        const GeneratorRun run = RunGenerator(dir, c.source);
        EXPECT_EQ(run.exitCode, 1) << c.source;
        EXPECT_NE(run.errors.find(c.error), std::string::npos) << c.error << "\n" << run.errors;
    }
}

TEST(FuncsSource, CommentsBlankLinesAndWindowsLineEndsAreRead)
{
    const test::TempDir dir;
    // Only the three added lines end in CR LF while the six valid ones end in LF, so both kinds
    // are read from one file. The second added line is empty apart from its CR.
    const GeneratorRun run = RunGenerator(dir, "# comment\r\n\r\n   # indented comment\r\n" + kValidSource);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
}

// The process is started by hand here because RunGenerator always writes a source file first.
TEST(FuncsSource, MissingSourceFileFailsTheBuild)
{
    const test::TempDir dir;
    QProcess process;
    process.start(QString::fromStdString(kGenerator),
                  QStringList{QString::fromStdString((dir.Path() / "FUNCS.CFG").string()),
                              QString::fromStdString((dir.Path() / "fonts").string()),
                              QString::fromStdString((dir.Path() / "none.txt").string())});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_NE(process.exitCode(), 0);
    EXPECT_NE(process.readAllStandardError().toStdString().find("none.txt"), std::string::npos);
    // A catalogue left behind by a failed run could be taken for a finished one.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "FUNCS.CFG"));
}
