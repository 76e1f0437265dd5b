/*
 * Checks that asking for the open project gives one even when none is installed: the same object
 * without tags, before and after.
 */
#include <gtest/gtest.h>

#include "designer/model/OpenProject.h"
#include "designer/model/ProjectData.h"

TEST(OpenProject, IsAProjectWithoutTagsUntilOneIsInstalledAndAgainAfterwards)
{
    CProjectData& noProject = GetOpenProject();
    for (const auto& list : noProject.m_tagLists)
        EXPECT_TRUE(list.empty());
    CProjectData project;
    SetOpenProject(&project);
    EXPECT_EQ(&GetOpenProject(), &project);
    SetOpenProject(nullptr);
    EXPECT_EQ(&GetOpenProject(), &noProject);
}
