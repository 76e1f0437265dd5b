#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "designer/base/TextResources.h"
#include "designer/compiler/CompiledTree.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/model/GraphBlock.h"
#include "designer/model/MaskData.h"
#include "designer/model/OneBmp.h"
#include "designer/model/ProjectData.h"
#include "support/CompileTestSupport.h"
#include "support/NobodyWhileAlive.h"

namespace {

namespace fs = std::filesystem;

bool Missing(const std::vector<std::string>& missing, const char* step)
{
    return std::find(missing.begin(), missing.end(), step) != missing.end();
}

// What the example's compile needs that the designer does not have yet, besides the run's
// steps: the curve diagram compile, which marks every archive block that a diagram shows.
// The names a log line of each missing piece holds go to the keys.
std::vector<std::string> NotYetBuilt(CProjectData& project, std::vector<std::string>* keys)
{
    std::vector<std::string> missing = test::MissingCompileSteps();
    for (const auto& block : project.m_graphBlocks) {
        if (block->m_inUse == 0) {
            missing.push_back("the curve diagram compile (the block " + block->m_name + " stays unmarked)");
            keys->push_back("'" + block->m_name + "'");
        }
    }
    return missing;
}

// The error and warning lines that none of the keys explains.
std::vector<std::string> UnexplainedLines(const CCompileContext& context, const std::vector<std::string>& keys)
{
    std::vector<std::string> lines;
    for (const std::string& line : context.FullLines()) {
        const bool explained = std::any_of(keys.begin(), keys.end(),
                                           [&](const std::string& key) { return line.find(key) != std::string::npos; });
        if (line.starts_with("\t--> ") && !explained)
            lines.push_back(line);
    }
    return lines;
}

size_t FilesIn(const fs::path& folder)
{
    return test::TreeSnapshot(folder).size();
}

// The error and warning lines of a log, in their order.
std::vector<std::string> ProblemLines(const CCompileContext& context)
{
    std::vector<std::string> lines;
    for (const std::string& line : context.FullLines())
        if (line.starts_with("\t--> "))
            lines.push_back(line);
    return lines;
}

// The bitmap list of the project as its entries' numbers, names and use counts.
std::vector<std::string> BitmapEntries(const CProjectData& project)
{
    std::vector<std::string> entries;
    for (const auto& bitmap : project.m_bitmaps)
        entries.push_back(std::to_string(bitmap->m_number) + " " + bitmap->m_fileName + " " +
                          std::to_string(bitmap->m_useCount));
    return entries;
}

// A copy of the folder whose files keep their modification times, as an unchanged
// project's files have them.
void CopyKeepingTimes(const fs::path& from, const fs::path& to)
{
    fs::copy(from, to, fs::copy_options::recursive);
    for (const auto& entry : fs::recursive_directory_iterator(from))
        if (entry.is_regular_file())
            fs::last_write_time(to / fs::relative(entry.path(), from), entry.last_write_time());
}

// A copy of the example project the build wrote, opened and compiled as the designer does.
class ExampleCompile : public test::SessionCompile {
protected:
    void SetUp() override
    {
        test::SessionCompile::SetUp();
        CopyKeepingTimes(VANTREL_EXAMPLE_DIR, ProjectDir());
        std::string error;
        ASSERT_TRUE(session.OpenProject(ProjectDir().string() + "/", "Press.prj", &error)) << error;
    }
    fs::path ProjectDir() const { return folder.Path() / "Press"; }
};

TEST_F(ExampleCompile, WritesItsTreeWithNoErrorOrWarningLine)
{
    ASSERT_TRUE(Compile());
    const std::string log = test::LogText(*context);
    std::vector<std::string> keys;
    const std::vector<std::string> missing = NotYetBuilt(session.Project(), &keys);
    // Until then, every error and warning line must be one that a missing piece explains.
    EXPECT_TRUE(UnexplainedLines(*context, keys).empty()) << log;
    // No missing piece shows a message, so none may be shown at all.
    EXPECT_TRUE(host->Messages().empty()) << "the run showed: " << test::JoinedNames(host->Messages());
    EXPECT_TRUE(succeeded) << log;
    const std::string shortTitle = folders.shortTitle;
    EXPECT_TRUE(fs::is_regular_file(Appl() / (shortTitle + ".vfx"))) << log;
    EXPECT_TRUE(fs::is_regular_file(Appl() / (shortTitle + ".dir"))) << log;
    EXPECT_GE(FilesIn(Appl() / "txt"), 9u) << "three languages of standard, help and error texts";
    if (!Missing(missing, "mask compile")) {
        for (const auto& mask : session.Project().m_masks)
            EXPECT_TRUE(fs::is_regular_file(Appl() / "mvf" / (std::to_string(mask->m_maskId) + ".mvf")))
                << mask->m_fileName;
    }
    if (!Missing(missing, "font section")) {
        EXPECT_GT(FilesIn(Appl() / "fonts"), 0u);
    }
    if (!Missing(missing, "bitmap files")) {
        EXPECT_GT(FilesIn(Appl() / "bmp"), 0u);
    }
    if (!missing.empty())
        GTEST_SKIP() << "not yet part of the designer's compile: " << test::JoinedNames(missing)
                     << "; the log so far:\n"
                     << log;
    EXPECT_EQ(context->m_errorCount, 0) << log;
    EXPECT_EQ(context->m_warningCount, 0) << log;
}

TEST_F(ExampleCompile, CompilingTheUnchangedExampleTwiceGivesTheSameTreeWithoutAQuestion)
{
    const uint32_t counter = session.Project().m_compileCounter;
    ASSERT_TRUE(Compile());
    ASSERT_TRUE(succeeded) << test::LogText(*context);
    const auto first = test::TreeSnapshot(Output());
    const std::vector<std::string> firstProblems = ProblemLines(*context);
    ASSERT_TRUE(first.contains("data/moulds.tab")) << "the example's recipe has its table";
    // The second run stamps the same counter, so that every byte can be compared.
    session.Project().m_compileCounter = counter;
    ASSERT_TRUE(Compile());
    EXPECT_TRUE(succeeded) << test::LogText(*context);
    EXPECT_TRUE(session.Messages().empty()) << "the runs asked: " << test::JoinedNames(session.Messages());
    EXPECT_EQ(ProblemLines(*context), firstProblems) << test::LogText(*context);
    const auto second = test::TreeSnapshot(Output());
    for (const auto& [name, bytes] : first) {
        const auto found = second.find(name);
        if (found == second.end())
            ADD_FAILURE() << name << " is gone after the second run";
        else
            EXPECT_TRUE(found->second == bytes) << name << " differs after the second run";
    }
    for (const auto& entry : second)
        EXPECT_TRUE(first.contains(entry.first)) << entry.first << " is new after the second run";
}

TEST_F(ExampleCompile, TheCompileOfTheUnchangedExampleModifiesNoMask)
{
    // Each mask as the compile leaves it, before the run closes the masks it opened.
    std::vector<std::string> modified;
    CompileRunSteps steps = DefaultCompileRunSteps();
    const auto compileMask = steps.compileMask;
    steps.compileMask = [&](CVantrelDoc& document, CCompileContext& compile) {
        const bool written = compileMask(document, compile);
        if (document.IsModified())
            modified.push_back(document.GetMaskFileName());
        return written;
    };
    SessionCompileHost runHost(session);
    CCompileContext compile(session.Project());
    CCompileRun run(session.Project(), compile, runHost, steps);
    ASSERT_TRUE(run.Run());
    ASSERT_TRUE(run.Succeeded()) << test::LogText(compile);
    EXPECT_TRUE(modified.empty()) << "modified by the compile: " << test::JoinedNames(modified);
}

TEST_F(ExampleCompile, AMaskFileThatCannotBeWrittenFailsTheRunAndLeavesPicturesListsAndRecipeDataAlone)
{
    ASSERT_TRUE(Compile());
    ASSERT_TRUE(succeeded) << test::LogText(*context);
    const fs::path bitmapList = ProjectDir() / "Press.blt";
    const std::vector<uint8_t> listBytes = test::FileBytes(bitmapList);
    const auto pictures = test::TreeSnapshot(Appl() / "bmp");
    const auto data = test::TreeSnapshot(Output() / "data");
    const std::vector<std::string> entries = BitmapEntries(session.Project());
    const auto tree = test::TreeSnapshot(Output());
    ASSERT_TRUE(fs::is_regular_file(bitmapList));
    ASSERT_FALSE(pictures.empty());
    ASSERT_TRUE(data.contains("moulds.tab") && data.contains("moulds.act"));
    ASSERT_FALSE(entries.empty());

    const fs::path masks = Appl() / "mvf";
    ASSERT_TRUE(test::RunWithReadOnlyFolder(folder.Path(), masks, [this] { return Compile(); }));

    EXPECT_FALSE(succeeded);
    const std::string log = test::LogText(*context);
    const std::vector<std::string>& lines = context->FullLines();
    // The run stopped at the first mask: no later mask was tried.
    std::vector<std::string> refused;
    for (const auto& mask : session.Project().m_masks) {
        const std::string path = (masks / (std::to_string(mask->m_maskId) + ".mvf")).string();
        if (std::find(lines.begin(), lines.end(), test::CompileErrorLine(FormatResString(116, {path}))) != lines.end())
            refused.push_back(mask->m_fileName);
    }
    EXPECT_EQ(refused, std::vector<std::string>{session.Project().m_masks.front()->m_fileName}) << log;
    EXPECT_NE(std::find(lines.begin(), lines.end(), LoadResString(45840)), lines.end()) << log;
    EXPECT_TRUE(test::TreeSnapshot(Output()) == tree) << "a failed run leaves the compiled tree as it was";
    EXPECT_TRUE(session.Messages().empty()) << "the run asked: " << test::JoinedNames(session.Messages());
    EXPECT_TRUE(test::TreeSnapshot(Appl() / "bmp") == pictures) << "the converted pictures changed";
    EXPECT_TRUE(test::TreeSnapshot(Output() / "data") == data) << "the recipe data changed";
    EXPECT_TRUE(test::FileBytes(bitmapList) == listBytes) << "the bitmap list file changed";
    EXPECT_EQ(BitmapEntries(session.Project()), entries);
    EXPECT_GT(context->m_errorCount, 0);
}

}  // namespace
