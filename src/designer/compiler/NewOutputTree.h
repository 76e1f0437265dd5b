#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/FileBytes.h"

// The output tree a compile run builds beside the compiled one and puts in its place only
// when it is complete, so that after a kill, a power cut or a failed run the inspector
// finds the old tree or the new one, never a mix. The new tree starts as a copy of the
// old one's files and folders (what the run's cleaning keeps: converted pictures, the
// panel's data); links and special files are left out, so that nothing the run writes
// leaves it through a link. What a stopped run left beside the output folder is removed
// (or, where it stopped between the two renames of a file system that cannot exchange
// two names, put back) before a new tree is begun.
class CNewOutputTree {
public:
    enum class Prepared { Ready, Refused, NotCopied };
    // A folder below the output folder ("appl/mvf/") whose files the run removes before
    // it writes anything, and with subfolders everything below it.
    struct EmptiedFolder {
        std::string relative;
        bool subfolders;
    };

    // Both folders end with "/"; the output folder is the project folder + project title.
    CNewOutputTree(std::string projectFolder, std::string outputFolder);
    // A tree that was not put in place is removed.
    ~CNewOutputTree();
    CNewOutputTree(const CNewOutputTree&) = delete;
    CNewOutputTree& operator=(const CNewOutputTree&) = delete;

    // Refused, with the folder, when the output folder is neither missing nor a folder of
    // the project (a link that leads out of it, a file) or the new tree cannot be made;
    // NotCopied, with the file or folder, when the old tree could not be copied whole.
    // What the run empties is left out of the copy: the run would remove it at once.
    Prepared Prepare(std::string* failedPath, const std::vector<EmptiedFolder>& emptied = {});
    // The new tree's folder, ending with "/".
    const std::string& Folder() const { return m_newFolder; }
    // The place it is put into, ending with "/": the output folder, or the folder of the
    // project that a link there leads to.
    const std::string& OutputFolder() const { return m_outputFolder; }

    // Puts the new tree in the output folder's place in one step and removes the old one;
    // false, with the old tree where it was, when it could not be put there.
    bool PutInPlace();
    // Removes the new tree; the old one stays as it was.
    void Discard();

private:
    void RemoveLeftovers();

    std::string m_projectFolder;
    std::string m_outputFolder;
    std::string m_newFolder;
    std::string m_oldFolder;
    bool m_begun = false;
    // The new tree is synced once before it is put in place, not file by file.
    std::unique_ptr<platform::SyncedAsWhole> m_syncedWhole;
};
