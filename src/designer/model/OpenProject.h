#pragma once

class CProjectData;

// The project the designer has open, for the helpers that act on it without being given
// one; a project without tags while no application has installed its own.
CProjectData& GetOpenProject();
// nullptr restores the project without tags.
void SetOpenProject(CProjectData* project);
