#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class CDrawOleObj;
class CVantrelDoc;
class QFileSystemWatcher;
class QTemporaryDir;

// The copies of a mask's embedded files that are open on the desktop: each is written to
// a private temporary folder under its own name and watched; when the application there
// changes it, the new bytes go back into the item. The copies go when the watch ends.
class EmbeddedItemWatch {
public:
    explicit EmbeddedItemWatch(CVantrelDoc& document);
    ~EmbeddedItemWatch();
    EmbeddedItemWatch(const EmbeddedItemWatch&) = delete;
    EmbeddedItemWatch& operator=(const EmbeddedItemWatch&) = delete;

    // Writes the item's file and watches it; the path, or "" when it cannot be written.
    std::string WriteCopy(const CDrawOleObj& object);
    // A watched copy (or its folder) changed: its bytes, when they differ, replace the item's.
    void OnFileChanged(const std::string& path);
    // The folder holding the copies; "" while none was written.
    std::string Folder() const;
    bool IsWatching(const std::string& path) const;

private:
    void OnFolderChanged(const std::string& folder);
    void TakeBack(CDrawOleObj& object, const std::string& path);
    bool EnsureFolder();

    CVantrelDoc& m_document;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QFileSystemWatcher> m_watcher;
    // Path of each copy and the id of the object it belongs to.
    std::map<std::string, uint64_t> m_copies;
};
