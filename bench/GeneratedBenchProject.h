#pragma once

#include <string>

#include "BenchFolder.h"
#include "DesignerSession.h"
#include "GeneratedProject.h"

// The designer session's new project "Generated.prj" in the run's folder, filled to the
// size; false with the reason when the session did not start or the project cannot be made.
inline bool MakeGeneratedProject(DesignerSession& session, const BenchFolder& folder, const GeneratedProjectSize& size,
                                 std::string* error)
{
    return session.Started() && session.NewProject(folder.ProjectDir(), "Generated.prj", error) &&
           BuildGeneratedProject(session, folder.ProjectDir(), size, error);
}
