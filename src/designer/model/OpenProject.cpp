/*
 * Keeps a pointer to the open project, without owning it, and a default-built project to fall back
 * on.
 */
#include "designer/model/OpenProject.h"

#include "designer/model/ProjectData.h"

namespace {
CProjectData* g_openProject = nullptr;
}  // namespace

CProjectData& GetOpenProject()
{
    if (g_openProject)
        return *g_openProject;
    static CProjectData s_noProject;
    return s_noProject;
}

void SetOpenProject(CProjectData* project)
{
    g_openProject = project;
}
