/*
 * Compiles a project over its own earlier output and checks what the output folder holds at each
 * progress step, and what is left after success, a cancel, a failure or a killed run. SetUp
 * compiles once and keeps that result twice: as bytes in m_oldTree for comparing, and as a folder
 * in m_oldCopy for putting back. RunObserved replaces context, folders and succeeded with those of
 * its own run and gathers in mixedAt each difference seen on the way. A test that runs over the
 * old tree calls RestoreOldTree first, because any run may replace the tree or empty part of it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "designer/base/TextResources.h"
#include "designer/compiler/CompiledTree.h"
#include "support/CaseNames.h"
#include "support/CompileTestSupport.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using Tree = std::map<std::string, std::vector<uint8_t>>;

// The names in the folder, so that nothing a run leaves beside its tree goes unseen.
std::set<std::string> Entries(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Empty text means that both trees hold the same names with the same bytes. The second loop is
// needed because the first sees just the expected names: expected {a, b} against actual {a, c},
// with equal bytes in a, gives "b missing; c added; ".
std::string Differences(const Tree& expected, const Tree& actual)
{
    std::string text;
    for (const auto& [name, bytes] : expected) {
        const auto found = actual.find(name);
        if (found == actual.end())
            text += name + " missing; ";
        else if (found->second != bytes)
            text += name + " changed; ";
    }
    for (const auto& entry : actual)
        if (!expected.contains(entry.first))
            text += entry.first + " added; ";
    return text;
}

// The example compiled once (the old tree), with a mask file only that tree has and the
// data a panel run left in it; every run of a test starts from a copy of it.
class CompileTreeInPlace : public test::SessionCompile {
protected:
    void SetUp() override
    {
        test::SessionCompile::SetUp();
        fs::copy(VANTREL_EXAMPLE_DIR, ProjectDir(), fs::copy_options::recursive);
        std::string error;
        ASSERT_TRUE(session.OpenProject(ProjectDir().string() + "/", "Press.prj", &error)) << error;
        // Read before the first compile, which raises the counter by one. The old tree therefore
        // carries m_counter + 1, and a run after RestoreOldTree carries m_counter + 41.
        m_counter = session.Project().m_compileCounter;
        ASSERT_TRUE(Compile());
        ASSERT_TRUE(succeeded) << test::LogText(*context);
        // Both files go in after the compile and before the snapshot, so they count as part of the
        // old tree. The path is the project folder and then the output folder, which have the same
        // name here.
        folder.Write("Press/Press/appl/mvf/999.mvf", "a mask of an older project state");
        folder.Write("Press/Press/data/SRAM.DAT", "what the panel kept");
        m_oldTree = test::TreeSnapshot(Output());
        // The copy lies beside the project folder and not in it, so it does not show up in
        // Entries(ProjectDir()).
        m_oldCopy = folder.Path() / "old";
        fs::copy(Output(), m_oldCopy, fs::copy_options::recursive);
        // Taken once the output folder exists, so the tree's own name belongs to the expected
        // entries.
        m_projectEntries = Entries(ProjectDir());
    }
    fs::path ProjectDir() const { return folder.Path() / "Press"; }

    void RestoreOldTree()
    {
        // The removal comes first because fs::copy without an overwrite option fails on files that
        // exist, and because files added by the run before would otherwise survive.
        fs::remove_all(Output());
        fs::copy(m_oldCopy, Output(), fs::copy_options::recursive);
        // Every run stamps another counter than the old tree's, so old and new differ.
        session.Project().m_compileCounter = m_counter + 40;
    }

    // One run that compares the tree in its place with the old one at each progress step,
    // as a kill at that moment would leave it.
    void RunObserved(int cancelAtStep, CompileRunSteps steps = DefaultCompileRunSteps())
    {
        stepsSeen = 0;
        mixedAt.clear();
        SessionCompileHost runHost(session);
        // Steps count from 1, so 0 cancels nothing.
        runHost.CancelAtStep(cancelAtStep);
        // The observer is called while the run is under way, when folders still holds the paths of
        // the run before. Output() is usable there because SetUp has already compiled once.
        runHost.ObserveSteps([this](int step) {
            ++stepsSeen;
            const std::string differences = Differences(m_oldTree, test::TreeSnapshot(Output()));
            if (!differences.empty())
                mixedAt += "step " + std::to_string(step) + ": " + differences + "\n";
        });
        context = std::make_unique<CCompileContext>(session.Project());
        CCompileRun run(session.Project(), *context, runHost, std::move(steps));
        // A true result says just that the run did not end at the save question. Cancelled and
        // failed runs return true as well, so the outcome is read from Succeeded().
        ASSERT_TRUE(run.Run());
        folders = run.Folders();
        succeeded = run.Succeeded();
    }

    uint32_t m_counter = 0;
    Tree m_oldTree;
    fs::path m_oldCopy;
    std::set<std::string> m_projectEntries;
    int stepsSeen = 0;
    std::string mixedAt;
};

// An empty mixedAt proves that the old tree stood unchanged at each observed step, and the checks
// after the run prove that the new one has taken its place.
TEST_F(CompileTreeInPlace, AtEveryStepOfARunTheOldTreeIsInPlaceAndAtTheEndTheNewOne)
{
    RestoreOldTree();
    RunObserved(0);
    ASSERT_TRUE(succeeded) << test::LogText(*context);
    const int masks = static_cast<int>(session.Project().m_masks.size());
    EXPECT_EQ(stepsSeen, masks + CCompileRun::kStepsBesideMasks);
    EXPECT_EQ(mixedAt, "");
    const Tree tree = test::TreeSnapshot(Output());
    // The mask file with no mask in the project is gone, so the new tree was not written over the
    // old one. The panel's data is the part that has to be carried across.
    EXPECT_FALSE(tree.contains("appl/mvf/999.mvf"));
    ASSERT_TRUE(tree.contains("data/SRAM.DAT")) << "the panel's data went with the old tree";
    EXPECT_EQ(test::ReadFile(Output() / "data/SRAM.DAT"), "what the panel kept");
    const auto vfx = tree.find("appl/" + folders.shortTitle + ".vfx");
    ASSERT_NE(vfx, tree.end());
    // RestoreOldTree set the counter to m_counter + 40 and the run added one.
    EXPECT_EQ(test::ReadCompiledHead(vfx->second).counter, m_counter + 41);
    EXPECT_EQ(Entries(ProjectDir()), m_projectEntries) << "a run left something beside its tree";
    // The reported folder has to be the final place, not a folder in which the tree was built.
    EXPECT_EQ(folders.output, ProjectDir().string() + "/Press/") << "the inspector finds the tree where it was";
}

// Cancels once at each possible step. The old tree is restored for every round, because a cancel
// that takes effect empties the application folder and would leave the next round a different
// start.
TEST_F(CompileTreeInPlace, ACancelAtAnyStepKeepsTheOldTreeUntilItEndsWithoutACompiledApplication)
{
    const int total = static_cast<int>(session.Project().m_masks.size()) + CCompileRun::kStepsBesideMasks;
    int whole = 0;
    for (int step = 1; step <= total; ++step) {
        SCOPED_TRACE("Cancel at step " + std::to_string(step));
        RestoreOldTree();
        RunObserved(step);
        EXPECT_EQ(mixedAt, "");
        // Holds for cancelled and whole runs alike: a cancel costs the compiled application but
        // not the data beside it.
        EXPECT_EQ(test::ReadFile(Output() / "data/SRAM.DAT"), "what the panel kept");
        EXPECT_EQ(Entries(ProjectDir()), m_projectEntries);
        const std::vector<std::string>& lines = context->FullLines();
        // Text 535 in the log marks a cancel that took effect. Without it the run must have
        // finished as if nobody had asked.
        if (std::find(lines.begin(), lines.end(), test::CompileErrorLine(LoadResString(535))) == lines.end()) {
            // Cancel asked after the last step that looks for it: the run is whole.
            ++whole;
            EXPECT_TRUE(succeeded);
            EXPECT_TRUE(fs::is_regular_file(Appl() / (folders.shortTitle + ".vfx")));
            continue;
        }
        EXPECT_TRUE(fs::is_directory(Appl()));
        EXPECT_TRUE(fs::is_empty(Appl())) << "a cancelled run leaves no compiled application";
    }
    EXPECT_LE(whole, 2) << "only the steps after the project file's sections come too late for a Cancel";
}

struct FailingMask {
    const char* name;
    // Which mask's compiled file is not written: 0 the first, -1 the last.
    int mask;
};

void PrintTo(const FailingMask& failing, std::ostream* out)
{
    *out << failing.name;
}

class CompileTreeFailedRun : public CompileTreeInPlace, public testing::WithParamInterface<FailingMask> {};

// Replaces the mask step with one that reports failure for a single chosen mask. Unlike a cancel,
// a failed run must leave the old application files as they were, too.
TEST_P(CompileTreeFailedRun, LeavesTheOldTreeByteForByte)
{
    const int masks = static_cast<int>(session.Project().m_masks.size());
    const int failing = GetParam().mask < 0 ? masks - 1 : GetParam().mask;
    CompileRunSteps steps = DefaultCompileRunSteps();
    int compiled = 0;
    // Copied out before the step is replaced, so that the lambda calls the default step and not
    // itself.
    const auto compileMask = steps.compileMask;
    steps.compileMask = [&](CVantrelDoc& document, CCompileContext& compile) {
        // The counter goes up on each call, also on the one that fails. With failing = 0 the first
        // call compares 0 with 0 and returns false without compiling; the second compares 1 with 0
        // and goes on to the real step.
        return compiled++ != failing && compileMask(document, compile);
    };
    RestoreOldTree();
    RunObserved(0, steps);
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(mixedAt, "");
    EXPECT_EQ(Differences(m_oldTree, test::TreeSnapshot(Output())), "");
    EXPECT_EQ(Entries(ProjectDir()), m_projectEntries);
}

INSTANTIATE_TEST_SUITE_P(Masks, CompileTreeFailedRun,
                         testing::Values(FailingMask{"FirstMask", 0}, FailingMask{"LastMask", -1}),
                         test::CaseName);

TEST_F(CompileTreeInPlace, WhatAKilledRunLeftBesideTheTreeIsRemovedAndAnOldTreeAsideIsKept)
{
    RestoreOldTree();
    // Killed while the new tree was being built, and between the two renames of a file
    // system that cannot exchange two names: the old tree is only beside its place.
    folder.Write("Press/.Press.new/appl/half.vfx", "half");
    // Nothing is left in the tree's place, so the panel's data can come just from the folder set
    // aside. For the same reason mixedAt is not checked in this test.
    fs::rename(Output(), ProjectDir() / ".Press.old");
    RunObserved(0);
    ASSERT_TRUE(succeeded) << test::LogText(*context);
    EXPECT_EQ(test::ReadFile(Output() / "data/SRAM.DAT"), "what the panel kept");
    EXPECT_FALSE(fs::exists(Output() / "appl/half.vfx"));
    // Both dot folders lie directly in the project folder, so equal entries prove that the run
    // removed them.
    EXPECT_EQ(Entries(ProjectDir()), m_projectEntries);
}

// The link's target holds a complete old tree, so a run that followed the link would find
// everything it needs and change files outside the project.
TEST_F(CompileTreeInPlace, AnOutputFolderThatIsALinkOutOfTheProjectIsRefusedAndNothingIsWrittenThere)
{
    const fs::path elsewhere = folder.Path() / "elsewhere";
    fs::copy(m_oldCopy, elsewhere, fs::copy_options::recursive);
    const fs::path place = ProjectDir() / "Press";
    fs::remove_all(place);
    fs::create_directory_symlink(elsewhere, place);
    const Tree before = test::TreeSnapshot(elsewhere);
    m_projectEntries = Entries(ProjectDir());
    RunObserved(0);
    EXPECT_FALSE(succeeded);
    // The whole log is compared: the refusal, with the link's own path and a trailing slash, has
    // to be the single line.
    EXPECT_EQ(context->FullLines(),
              std::vector<std::string>{test::CompileErrorLine(FormatResString(113, {place.string() + "/"}))});
    EXPECT_EQ(Differences(before, test::TreeSnapshot(elsewhere)), "");
    EXPECT_TRUE(fs::is_symlink(place));
    EXPECT_EQ(Entries(ProjectDir()), m_projectEntries);
}

// The output folder itself is real here, but its picture folder leads elsewhere. The run must put
// a real folder in its place and leave the target's files alone, neither overwriting nor deleting
// them.
TEST_F(CompileTreeInPlace, ALinkInsideTheOldTreeIsNotWrittenThrough)
{
    RestoreOldTree();
    const fs::path elsewhere = folder.Path() / "pictures";
    fs::copy(Output() / "appl/bmp", elsewhere, fs::copy_options::recursive);
    folder.Write("pictures/keep.txt", "not the compile's");
    fs::remove_all(Output() / "appl/bmp");
    fs::create_directory_symlink(elsewhere, Output() / "appl/bmp");
    const Tree before = test::TreeSnapshot(elsewhere);
    // TreeSnapshot's iterator does not enter linked folders, so the observer reports the pictures
    // of the old tree as missing. That is why mixedAt is not checked here.
    RunObserved(0);
    ASSERT_TRUE(succeeded) << test::LogText(*context);
    EXPECT_EQ(Differences(before, test::TreeSnapshot(elsewhere)), "");
    EXPECT_FALSE(fs::is_symlink(Output() / "appl/bmp"));
    EXPECT_FALSE(fs::is_empty(Output() / "appl/bmp"));
}

}  // namespace
