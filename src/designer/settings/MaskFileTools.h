#pragma once

#include <functional>
#include <string>
#include <vector>

class CProjectData;

// The mask files of a project: files of the project folder registered as masks, masks taken
// out of the project (their files stay), and mask files imported from other folders. Names
// are the masks' file names, extension included, always bare names in the project folder.
struct MaskFileHooks {
    // How many mask-change objects of all masks lead to the mask number.
    std::function<int(int maskNumber)> countMaskChanges;
    // Question 181 for a mask other masks still jump to: true removes it.
    std::function<bool(const std::string& name)> confirmRemove;
    // Closes an open document of the mask without saving.
    std::function<void(const std::string& name)> closeDocument;
    // Copies the pictures the mask uses from the source project folder into this one.
    std::function<bool(const std::string& name, const std::string& sourceDir)> copyPictures;
};

// The "*.msk" files of the project folder (extension in any case) that are not project
// masks, sorted by name.
std::vector<std::string> ListUnregisteredMaskFiles(const CProjectData& project, const std::string& projectDir);

// Registers the selected files, last first; a name that is already a project mask is only
// taken out of the selection, and registering stops at 65000 masks. Returns the names
// registered, in that order. The project is marked modified.
std::vector<std::string> AddMaskFiles(CProjectData& project, const std::vector<std::string>& selected);

// Takes the selected masks out of the project, last first (their files stay). A mask that
// other masks still jump to is removed only when confirmRemove says so; a No ends the
// removal and keeps the masks not yet removed. Returns the names removed. The project is
// marked modified and the mask tree rebuilt.
std::vector<std::string> RemoveMasks(CProjectData& project, const std::vector<std::string>& selected,
                                     const MaskFileHooks& hooks);

// Whether a name can be a mask file of the project folder: a bare name, no folder in it.
bool IsBareMaskName(const std::string& name);

// Copies the mask file into the project folder under the mask name and registers it. A
// name that is already a project mask, or not a bare name, is refused with message 111
// before any document or file is touched. A file of that name in the project folder is
// restored when the registration is refused. A mask from another folder brings its
// pictures along. False when nothing was imported.
bool ImportMaskFile(CProjectData& project, const std::string& projectDir, const std::string& source,
                    const std::string& maskName, const MaskFileHooks& hooks);
