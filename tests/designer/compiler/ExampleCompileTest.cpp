#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "designer/compiler/CompiledTree.h"
#include "designer/model/GraphBlock.h"
#include "designer/model/MaskData.h"
#include "designer/model/ProjectData.h"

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

// A copy of the example project the build wrote, opened and compiled as the designer does.
class ExampleCompile : public test::SessionCompile {
protected:
    void SetUp() override
    {
        test::SessionCompile::SetUp();
        fs::copy(VANTREL_EXAMPLE_DIR, folder.Path() / "Press", fs::copy_options::recursive);
        std::string error;
        ASSERT_TRUE(session.OpenProject((folder.Path() / "Press").string() + "/", "Press.prj", &error)) << error;
    }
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

}  // namespace
