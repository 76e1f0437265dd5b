#pragma once

#include <string>

// A save writes a temporary file beside its target and renames it over the target when it
// is complete; a save killed before the rename leaves the temporary behind. Its names:
// the target's name, "." and six letters (the save helper where the file system keeps no
// nameless file), or ".copy-" and six letters or digits (the file copy). Only targets of
// the project's own saves count: project, masks, language texts and table, passwords, side
// file and palette.
bool IsStaleSaveTemporary(const std::string& name);

// Removes the regular files of the folder (not below it, never a link) whose names are
// such temporaries; the number removed.
int RemoveStaleSaveTemporaries(const std::string& folder);
