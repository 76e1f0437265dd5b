/*
 * Damages one file of a valid project at a time and checks that loading it fails with the expected
 * system message. Each row of kCases pairs a damage function with the step that should notice it,
 * the message number and whether the message is fatal. The parameterized test applies the damage,
 * runs the step and then compares the recorded messages and fatal errors. Three plain tests on the
 * same fixture cover the file head check, including two heads that must pass.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "GoldenProject.h"
#include "support/CaseNames.h"

namespace {

namespace fs = std::filesystem;
using test::GoldenBytes;

enum class Step { kLoadProject, kProjectTexts, kHelpText, kLanguageInfo };

// One row of the table. The damage function gets the APPL folder and rewrites or removes a file in
// it; as a plain function pointer it accepts only lambdas without captures.
struct DamageCase {
    const char* name;
    Step step;
    void (*damage)(const fs::path& appl);
    int message;
    bool fatal;
};

// googletest finds this by argument lookup and prints the case's name in a failure, instead of the
// bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* out)
{
    *out << c.name;
}

// Replaces the whole project file, so a case starts from complete golden bytes and changes just
// the fields it is about.
void Project(const fs::path& appl, const GoldenBytes& bytes)
{
    bytes.WriteTo(appl / "PRESS.VFX");
}

void ProjectTexts(const fs::path& appl, const GoldenBytes& bytes)
{
    bytes.WriteTo(appl / "TXT" / "PRESS.T00");
}

// Two texts put the count at 32, the text base at 38 and the offsets at 42 and 46. The case that
// writes 500 at 46 therefore moves the second text, \"Line1\", out of the block.
GoldenBytes ProjectTextFile()
{
    return test::TextFile("TXTVF1", {"Start", "Line1"});
}

// Where two things are wrong, the row fixes the order of the checks: version 220 together with a
// stored size of 10 must give 41 for the version, not 19 for the size. Not every failure is fatal:
// a missing project file is, while a project file with a good head but only 100 of its 528 header
// bytes gives the same number 17 without being fatal.
const DamageCase kCases[] = {
    {"ProjectFileMissing", Step::kLoadProject, [](const fs::path& appl) { fs::remove(appl / "PRESS.VFX"); }, 17, true},
    {"ProjectFileOf19Bytes", Step::kLoadProject,
     [](const fs::path& appl) { Project(appl, test::GoldenProjectFile().Resize(19)); }, 19, true},
    {"ProjectSignatureDiffers", Step::kLoadProject,
     [](const fs::path& appl) { Project(appl, test::GoldenProjectFile().U8(5, '2')); }, 18, true},
    {"ProjectSignatureTooLong", Step::kLoadProject,
     [](const fs::path& appl) { Project(appl, test::GoldenProjectFile().U8(6, 'X')); }, 18, true},
    {"CompilerVersion220", Step::kLoadProject,
     [](const fs::path& appl) { Project(appl, test::GoldenProjectFile().U32(12, 220)); }, 41, true},
    {"StoredSizeDiffers", Step::kLoadProject,
     [](const fs::path& appl) { Project(appl, test::GoldenProjectFile().U32(8, 767)); }, 19, true},
    {"VersionAndSizeDifferGivesTheVersion", Step::kLoadProject,
     [](const fs::path& appl) { Project(appl, test::GoldenProjectFile().U32(12, 220).U32(8, 10)); }, 41, true},
    {"HeaderShorterThan528Bytes", Step::kLoadProject,
     [](const fs::path& appl) { Project(appl, GoldenBytes(100).Head("PRJVF1")); }, 17, false},
    {"FontListBeyondTheFile", Step::kLoadProject,
     [](const fs::path& appl) { Project(appl, test::GoldenProjectFile().U32(492, 760)); }, 34, true},
    {"SignalRecordBeyondTheFile", Step::kLoadProject,
     [](const fs::path& appl) { Project(appl, test::GoldenProjectFile().U32(508, 750)); }, 34, true},
    {"DateTimeFormatsBeyondTheFile", Step::kLoadProject,
     [](const fs::path& appl) { Project(appl, test::GoldenProjectFile().U16(304, 10)); }, 34, true},
    {"TagTableBeyondTheFile", Step::kLoadProject,
     [](const fs::path& appl) { Project(appl, test::GoldenProjectFile().U16(350, 3)); }, 34, true},
    {"MessageSectionAfterTheLevelTags", Step::kLoadProject,
     [](const fs::path& appl) { Project(appl, test::GoldenProjectFile().U32(390, 760)); }, 34, true},
    {"LevelTagsAfterTheRecipes", Step::kLoadProject,
     [](const fs::path& appl) { Project(appl, test::GoldenProjectFile().U32(152, 758)); }, 34, true},
    {"CurveTagsBeforeTheRecipes", Step::kLoadProject,
     [](const fs::path& appl) { Project(appl, test::GoldenProjectFile().U32(170, 754)); }, 34, true},
    {"CurveTagsBeyondTheFile", Step::kLoadProject,
     [](const fs::path& appl) { Project(appl, test::GoldenProjectFile().U32(170, 800)); }, 34, true},
    {"TextFileMissing", Step::kProjectTexts, [](const fs::path& appl) { fs::remove(appl / "TXT" / "PRESS.T00"); },
     17, false},
    {"TextSignatureOfAnotherKind", Step::kProjectTexts,
     [](const fs::path& appl) { ProjectTexts(appl, test::TextFile("ERRVF1", {"Start"})); }, 18, false},
    {"TextCompilerVersionDiffers", Step::kProjectTexts,
     [](const fs::path& appl) { ProjectTexts(appl, ProjectTextFile().U32(12, 222)); }, 41, false},
    {"TextFileShorterThanItsHead", Step::kProjectTexts,
     [](const fs::path& appl) { ProjectTexts(appl, GoldenBytes(30).Head("TXTVF1")); }, 17, false},
    {"TextOffsetTableBeyondTheFile", Step::kProjectTexts,
     [](const fs::path& appl) { ProjectTexts(appl, ProjectTextFile().U16(32, 1000)); }, 34, false},
    {"TextBaseBeyondTheFile", Step::kProjectTexts,
     [](const fs::path& appl) { ProjectTexts(appl, ProjectTextFile().U32(38, 9999)); }, 34, false},
    {"TextOffsetOutsideTheBlock", Step::kProjectTexts,
     [](const fs::path& appl) { ProjectTexts(appl, ProjectTextFile().U32(46, 500)); }, 19, false},
    {"LastTextWithoutItsZero", Step::kProjectTexts,
     [](const fs::path& appl) {
         // Kept in a variable because its size is needed to find the last byte, the zero that ends
         // \"Line1\".
         GoldenBytes file = ProjectTextFile();
         ProjectTexts(appl, file.U8(file.Size() - 1, 'x'));
     },
     19, false},
    {"HelpTextBeyondItsFile", Step::kHelpText,
     [](const fs::path& appl) { test::TextFile("HLPVF1", {"Help"}).U32(42, 1000).WriteTo(appl / "TXT" / "PRESS.H00"); },
     19, false},
    {"LanguageInformationBeyondTheFile", Step::kLanguageInfo,
     [](const fs::path& appl) { Project(appl, test::GoldenProjectFile().U32(504, 765)); }, 17, false},
    {"FontTablesBeyondTheFile", Step::kLanguageInfo,
     [](const fs::path& appl) { Project(appl, test::GoldenProjectFile().U32(500, 765)); }, 34, false},
};

// Serves both TEST_P and TEST_F. GetParam has a value only in the TEST_P test, so neither RunStep
// nor the plain tests may call it.
class DamagedTree : public test::GoldenTree, public testing::WithParamInterface<DamageCase> {
protected:
    // Runs the calls a step needs in their order and returns false as soon as one fails. The help
    // and language steps each have a preparing call, and the test's demand for a single message
    // also shows that nothing else complained on the way.
    bool RunStep(Step step)
    {
        switch (step) {
        case Step::kLoadProject:
            return project.Load("PRESS", false);
        case Step::kProjectTexts:
            return project.LoadProjectTexts("PRESS", 0);
        case Step::kHelpText: {
            return project.LoadHelpTexts("PRESS", 0) && project.ReadHelpText("PRESS", 0, 0);
        }
        case Step::kLanguageInfo:
            // Loading with true reads the header alone, so damage in sections that a full load
            // would read cannot get in the way here.
            return project.Load("PRESS", true) && project.LoadLanguageInfo(1);
        }
        return false;
    }
};

TEST_P(DamagedTree, FailsWithItsSystemMessage)
{
    const DamageCase& c = GetParam();
    // Comes before the step, since the step reads the files from disk.
    c.damage(folder.Path() / "APPL");
    EXPECT_FALSE(RunStep(c.step));
    // An ASSERT, because the next line reads the first message and must not run without one.
    ASSERT_EQ(messages.size(), 1u) << "one message, the first " << (messages.empty() ? 0 : messages[0].number);
    EXPECT_EQ(messages[0].number, c.message);
    EXPECT_EQ(fatals.size(), c.fatal ? 1u : 0u);
    if (c.fatal) {
        // Five characters hold a two-digit number with its brackets and space, as in \"<17> \". A
        // message number of another length would need another cut.
        EXPECT_EQ(fatals[0].substr(0, 5), "<" + std::to_string(c.message) + "> ");
    }
}

// CaseName supplies the test name suffixes, which googletest wants unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Checks, DamagedTree, testing::ValuesIn(kCases),
                         test::CaseName);

TEST_F(DamagedTree, ALowerCaseSignaturePassesTheHeadCheck)
{
    // The signature becomes \"prJVF1\", which both the bare head check and a full load must accept
    // as \"PRJVF1\".
    WriteProject(test::GoldenProjectFile().U8(0, 'p').U8(1, 'r'));
    int code = 0;
    EXPECT_TRUE(CProject::CheckFileHeader(ProjectPath().string(), "PRJVF1", code, true));
    EXPECT_TRUE(project.Load("PRESS", false));
}

TEST_F(DamagedTree, TheVersionIsCheckedOnlyWhenAsked)
{
    WriteProject(test::GoldenProjectFile().U32(12, 220));
    int code = 0;
    // The last argument asks for the version check: the same file with version 220 passes without
    // it and gives 41 with it.
    EXPECT_TRUE(CProject::CheckFileHeader(ProjectPath().string(), "PRJVF1", code, false));
    EXPECT_FALSE(CProject::CheckFileHeader(ProjectPath().string(), "PRJVF1", code, true));
    EXPECT_EQ(code, 41);
}

TEST_F(DamagedTree, AFolderGivenAsTheProjectFileCannotBeOpened)
{
    // The path still exists but cannot be read as a file, so the result has to be 17, as for a
    // missing file.
    fs::remove(ProjectPath());
    fs::create_directories(ProjectPath());
    int code = 0;
    EXPECT_FALSE(CProject::CheckFileHeader(ProjectPath().string(), "PRJVF1", code, true));
    EXPECT_EQ(code, 17);
}

}  // namespace
