/*
 * Checks how a compiled project folder is judged against its sources, what the user is asked about
 * the result, and how much panel memory the output needs. Tests built on ProjectFolderTest start
 * from a freshly compiled folder, then shift one timestamp or remove one file before calling the
 * comparison or the check that asks. PanelMemoryTest instead writes its own output tree with files
 * of known sizes. Questions and messages go to a scripted sink, so answers are queued before the
 * call and the texts are read back after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "designer/editor/EnglishTexts.h"
#include "designer/model/OneBmp.h"
#include "designer/transfer/BuildState.h"
#include "designer/transfer/ProjectFolderFixture.h"

using transfertest::kCompiledTime;
using transfertest::ProjectFolderTest;

namespace {

// What a case does to the freshly compiled project folder.
enum class Change { None, Touch, TouchSameSecond, TouchWithinTheSecond, Remove };

// In an Outdated row, file is also the fault the comparison must report, so it has to be spelled
// just as the comparison reports it.
struct BuildCase {
    const char* label;
    Change change;
    const char* file;  // relative to the project folder
    BuildFreshness expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BuildCase; without it a failing case would be printed as raw bytes.
void PrintTo(const BuildCase& c, std::ostream* os)
{
    *os << c.label;
}

class BuildStateCaseTest : public ProjectFolderTest, public ::testing::WithParamInterface<BuildCase> {};

TEST_P(BuildStateCaseTest, ComparesTheCompiledProjectWithItsSources)
{
    const BuildCase& c = GetParam();
    const std::filesystem::path file = ProjectPath(c.file);
    switch (c.change) {
    case Change::None: break;
    // One whole second later is the smallest step that makes a source count as newer.
    case Change::Touch: transfertest::SetTime(file, kCompiledTime + 1); break;
    case Change::TouchSameSecond: transfertest::SetTime(file, kCompiledTime); break;
    // The last nanosecond of the compile second still has to pass as up to date, so the comparison
    // works in whole seconds.
    case Change::TouchWithinTheSecond: transfertest::SetTime(file, kCompiledTime, 999999999); break;
    // Removing a path that does not exist is no error here, so a row must name a file the fixture
    // really creates; otherwise the folder stays unchanged.
    case Change::Remove: std::filesystem::remove(file); break;
    }
    const BuildComparison comparison = CompareBuildState(Files());
    EXPECT_EQ(comparison.freshness, c.expected);
    if (c.expected == BuildFreshness::Outdated) {
        EXPECT_EQ(comparison.fault, c.file);
    }
    // The comparison only returns its finding; putting a question to the user is left to
    // CheckBuildState.
    EXPECT_TRUE(m_sink.Messages().empty());
}

// Labels become part of the test names, so they must be unique and hold only letters, digits or
// underscores. Note the two kinds of missing output: without Press.vfx the project counts as not
// compiled, while a missing compiled password file makes it outdated.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuildStateCaseTest,
    ::testing::Values(BuildCase{"Fresh", Change::None, "Press.prj", BuildFreshness::UpToDate},
                      BuildCase{"SourceOfTheSameSecond", Change::TouchSameSecond, "m1.msk", BuildFreshness::UpToDate},
                      BuildCase{"SourceLaterWithinTheSecond", Change::TouchWithinTheSecond, "m1.msk",
                                BuildFreshness::UpToDate},
                      BuildCase{"StaleMask", Change::Touch, "m1.msk", BuildFreshness::Outdated},
                      BuildCase{"StaleProjectFileWithItsTagLists", Change::Touch, "Press.prj",
                                BuildFreshness::Outdated},
                      BuildCase{"StalePasswords", Change::Touch, "Press.pwm", BuildFreshness::Outdated},
                      BuildCase{"StaleLanguageTable", Change::Touch, "Press.lng", BuildFreshness::Outdated},
                      BuildCase{"StaleLanguageTexts", Change::Touch, "Press.g00", BuildFreshness::Outdated},
                      BuildCase{"StalePalette", Change::Touch, "Press.pvf", BuildFreshness::Outdated},
                      BuildCase{"StaleRecipeData", Change::Touch, "Press/data/r1.tab", BuildFreshness::Outdated},
                      BuildCase{"StalePicture", Change::Touch, "image/Logo.bmp", BuildFreshness::Outdated},
                      BuildCase{"MissingMask", Change::Remove, "m1.msk", BuildFreshness::Outdated},
                      BuildCase{"MissingCompiledPasswords", Change::Remove, "Press/data/Press.pwm",
                                BuildFreshness::Outdated},
                      // Recipe data files are compared when the compile left them there.
                      BuildCase{"MissingRecipeData", Change::Remove, "Press/data/r1.act", BuildFreshness::UpToDate},
                      BuildCase{"MissingPicture", Change::Remove, "image/Logo.bmp", BuildFreshness::Outdated},
                      BuildCase{"MissingOutput", Change::Remove, "Press/appl/Press.vfx", BuildFreshness::NotCompiled}),
    [](const ::testing::TestParamInfo<BuildCase>& info) { return std::string(info.param.label); });

TEST_F(ProjectFolderTest, TheFirstFaultInListOrderIsReported)
{
    // Both files are equally late and the picture is touched first, so naming m1.msk shows that
    // list order decides, not the order of the changes.
    transfertest::SetTime(ProjectPath("image/Logo.bmp"), kCompiledTime + 5);
    transfertest::SetTime(ProjectPath("m1.msk"), kCompiledTime + 5);
    EXPECT_EQ(CompareBuildState(Files()).fault, "m1.msk");
}

TEST_F(ProjectFolderTest, SourceNamesAreFoundWhateverTheirCase)
{
    // Only the upper-case name is left in the folder. On a case-sensitive file system a lookup by
    // exact spelling would miss it, and a missing mask means Outdated.
    std::filesystem::rename(ProjectPath("m1.msk"), ProjectPath("M1.MSK"));
    EXPECT_EQ(CompareBuildState(Files()).freshness, BuildFreshness::UpToDate);
}

TEST_F(ProjectFolderTest, AnUpToDateProjectAsksNothing)
{
    EXPECT_EQ(CheckBuildState(Files()), BuildStateResult::UpToDate);
    EXPECT_TRUE(m_sink.Questions().empty());
}

// compiled picks the state and with it the question: true gives an outdated project, false one
// without its compiled output. expected is the plain number CheckBuildState returns.
struct AnswerCase {
    const char* label;
    bool compiled;
    int answer;
    int expected;
};

void PrintTo(const AnswerCase& c, std::ostream* os)
{
    *os << c.label;
}

class BuildStateAnswerTest : public ProjectFolderTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(BuildStateAnswerTest, TheAnswerGivesTheResult)
{
    // A mask one second newer leads to the Outdated question; removing Press.vfx leads to the one
    // for a project that is not compiled.
    if (GetParam().compiled)
        transfertest::SetTime(ProjectPath("m1.msk"), kCompiledTime + 1);
    else
        std::filesystem::remove(ProjectPath("Press/appl/Press.vfx"));
    m_sink.Answer(GetParam().answer);
    EXPECT_EQ(CheckBuildState(Files()), GetParam().expected);
    // Fatal on purpose, because the next line indexes the first question.
    ASSERT_EQ(m_sink.Questions().size(), 1u);
    const platform::Question& question = m_sink.Questions()[0];
    EXPECT_EQ(question.caption, "Vantrel");
    using namespace platform::QuestionButtons;
    // Text 772 labels YesToAll in the outdated question but Yes in the other one. Both buttons
    // give result 4, so label and result stay in step although the button differs.
    if (GetParam().compiled) {
        EXPECT_EQ(question.text, LoadResString(764));
        EXPECT_EQ(question.buttons, Yes | No | YesToAll);
        EXPECT_EQ(question.yesLabel, LoadResString(773));
        EXPECT_EQ(question.noLabel, LoadResString(774));
        EXPECT_EQ(question.yesToAllLabel, LoadResString(772));
    } else {
        EXPECT_EQ(question.text, LoadResString(178));
        EXPECT_EQ(question.buttons, Yes | No);
        EXPECT_EQ(question.yesLabel, LoadResString(772));
        EXPECT_EQ(question.noLabel, LoadResString(1594));
    }
}

// The same button means different things in the two states: Yes gives 4 when not compiled but 3
// when outdated, and No gives 1 or 2.
INSTANTIATE_TEST_SUITE_P(
    Answers, BuildStateAnswerTest,
    ::testing::Values(AnswerCase{"NotCompiledCompile", false, platform::QuestionAnswer::Yes, 4},
                      AnswerCase{"NotCompiledCancel", false, platform::QuestionAnswer::No, 1},
                      AnswerCase{"OutdatedGoOn", true, platform::QuestionAnswer::Yes, 3},
                      AnswerCase{"OutdatedStop", true, platform::QuestionAnswer::No, 2},
                      AnswerCase{"OutdatedCompileFirst", true, platform::QuestionAnswer::YesToAll, 4}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.label); });

TEST(ProjectBitmapFilesTest, EveryEntryWithANameIsListedUnderImage)
{
    // The empty name must be skipped, and pics\b.pcx must lose its own folder, backslash included,
    // to become image/b.pcx. The entry already in the list stays in front, so the function
    // appends.
    CProjectData project;
    for (const char* name : {"a.bmp", "", "pics\\b.pcx"}) {
        auto bitmap = std::make_unique<COneBmp>();
        bitmap->m_fileName = name;
        project.m_bitmaps.push_back(std::move(bitmap));
    }
    std::vector<std::string> list{"first"};
    ListProjectBitmapFiles(project, list);
    EXPECT_EQ(list, (std::vector<std::string>{"first", "image/a.bmp", "image/b.pcx"}));
}

// The output tree of a compiled project for the memory estimate.
class PanelMemoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_texts.Loaded());
        // Only the larger mask counts, so 300 and not 400 goes into the estimate.
        Write("appl/mvf/m1.mvf", 100);
        Write("appl/mvf/m2.mvf", 300);
        // Language 0 comes to 50 + 10 = 60 bytes; the 9000 bytes of the h00 file must stay out.
        Write("appl/txt/PRESS.t00", 50);
        Write("appl/txt/PRESS.e00", 10);
        Write("appl/txt/PRESS.h00", 9000);
        // Language 5 with a gap before it: the largest language all the same.
        Write("appl/txt/PRESS.t05", 70);
        // Together with the t05 file this makes 70 + 20 = 90, more than the 60 of language 0.
        Write("appl/txt/PRESS.e05", 20);
        Write("appl/txt/PRESS.h05", 9000);
        // The two programs add 1000 + 24 = 1024; the text file beside them is not counted.
        Write("runtime/tkv.exe", 1000);
        Write("runtime/loader.exe", 24);
        Write("runtime/readme.txt", 5000);
        // Large enough to spoil the sum at once if other files under appl were counted.
        Write("appl/big.ref", 100000);
        m_inputs.outputTree = m_dir.Path().string() + "/";
        m_inputs.screenWidth = 320;
        m_inputs.screenHeight = 240;
        // The fraction shows that the value is cut, not rounded: 2000 enters the sum, not 2001.
        m_inputs.curveArchiveMemory = 2000.75;
    }
    void Write(const std::string& name, size_t size) { m_dir.Write(name, std::string(size, 'x')); }

    // 320 x 240 x 3 + the largest mask + the largest language + the runtime + the curves.
    static constexpr std::uint64_t kEstimate = 230400 + 300 + 90 + 1024 + 2000;

    test::TempDir m_dir;
    test::ScriptedMessageSink m_sink;
    test::EnglishTexts m_texts;
    PanelMemoryInputs m_inputs;
};

TEST_F(PanelMemoryTest, TheEstimateAddsScreenLargestMaskLargestLanguageRuntimeAndCurves)
{
    EXPECT_EQ(EstimatePanelMemory(m_inputs), kEstimate);
}

TEST_F(PanelMemoryTest, APanelWhoseMemoryHoldsTheEstimatePassesSilently)
{
    m_inputs.screenWidth = 1;
    m_inputs.screenHeight = 1;
    // The files alone make 300 + 90 + 1024 = 1414 bytes and the 1 x 1 screen 3, so the curves get
    // 4194304 - 1414 - 3 = 4192887.
    m_inputs.curveArchiveMemory = 4194304.0 - (kEstimate - 230400 - 2000) - 3;  // exactly 4 MB in all
    ASSERT_EQ(EstimatePanelMemory(m_inputs), 4194304u);
    // The panel size is given in megabytes, and an estimate that exactly equals it still passes.
    EXPECT_EQ(CheckPanelMemory(m_inputs, 4), 1);
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST_F(PanelMemoryTest, TooLittleMemoryAsksAndRetryGoesOn)
{
    m_sink.Answer(platform::MessageResult::Retry);
    m_sink.Answer(platform::MessageResult::Cancel);
    // With 0 MB every call here asks. The queued answers are used in order: Retry lets the first
    // call go on with 1, Cancel ends the second with 0.
    EXPECT_EQ(CheckPanelMemory(m_inputs, 0), 1);
    EXPECT_EQ(CheckPanelMemory(m_inputs, 0), 0);
    ASSERT_EQ(m_sink.Messages().size(), 2u);
    // The text takes the panel's megabytes first and then the estimate in bytes, here 0 and
    // 233814.
    EXPECT_EQ(m_sink.Messages()[0].text, FormatResString(964, {0, static_cast<unsigned long long>(kEstimate)}));
    EXPECT_EQ(m_sink.Messages()[0].style, platform::MessageStyle::RetryCancel | platform::MessageStyle::IconWarning);
}

}  // namespace
