#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "GeneratedProject.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/model/MaskData.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/ProjectData.h"
#include "designer/compiler/CompiledTree.h"

namespace {

namespace fs = std::filesystem;

// The benchmark's masks are larger than one round of the kinds; a mask takes one error
// window and one help window, so later rounds must not ask for more.
class GeneratedProject : public test::SessionCompile {};

TEST_F(GeneratedProject, AMaskOfMoreThanOneRoundOfKindsHoldsOneErrorAndOneHelpWindow)
{
    const std::string projectDir = (folder.Path() / "Large").string() + "/";
    fs::create_directories(projectDir);
    std::string error;
    ASSERT_TRUE(session.NewProject(projectDir, "Large.prj", &error)) << error;
    ASSERT_TRUE(BuildGeneratedProject(session, projectDir, GeneratedProjectSize{1, 100, 40}, &error)) << error;

    ASSERT_EQ(session.Project().m_masks.size(), 1u);
    CVantrelDoc document;
    ASSERT_EQ(document.LoadMaskFile(projectDir + session.Project().m_masks[0]->m_fileName),
              CVantrelDoc::LoadResult::Ok);
    std::map<int, int> kinds;
    for (const auto& object : document.Objects())
        ++kinds[object->m_nKind];
    EXPECT_EQ(document.Objects().size(), 100u);
    EXPECT_EQ(kinds[ObjectKind::ErrorWindow], 1);
    EXPECT_EQ(kinds[ObjectKind::HelpWindow], 1);
}

}  // namespace
