#include "designer/editor/EmbeddedItemWatch.h"

#include <QDir>
#include <QFileSystemWatcher>
#include <QString>
#include <QTemporaryDir>

#include "designer/base/TextResources.h"
#include "designer/editor/DrawItem.h"
#include "designer/editor/DrawOleObj.h"
#include "designer/editor/VantrelDoc.h"
#include "platform/FileBytes.h"
#include "platform/Files.h"

namespace {

constexpr const char* kUnnamedFile = "embedded";

// The item's name as a name inside the folder: only its last part, and never "." or "..".
std::string SafeFileName(const std::string& name)
{
    std::string bare = platform::BareFileName(platform::FromStoredName(name));
    if (bare.empty() || bare == "." || bare == "..")
        return kUnnamedFile;
    return bare;
}

}  // namespace

EmbeddedItemWatch::EmbeddedItemWatch(CVantrelDoc& document)
    : m_document(document), m_watcher(std::make_unique<QFileSystemWatcher>())
{
    QObject::connect(m_watcher.get(), &QFileSystemWatcher::fileChanged,
                     [this](const QString& path) { OnFileChanged(path.toStdString()); });
    QObject::connect(m_watcher.get(), &QFileSystemWatcher::directoryChanged,
                     [this](const QString& folder) { OnFolderChanged(folder.toStdString()); });
}

// The watcher goes first, so no signal arrives while the copies are removed with the folder.
EmbeddedItemWatch::~EmbeddedItemWatch()
{
    m_watcher.reset();
    m_folder.reset();
}

bool EmbeddedItemWatch::EnsureFolder()
{
    if (!m_folder)
        m_folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/vantrel-embedded-XXXXXX");
    return m_folder->isValid();
}

std::string EmbeddedItemWatch::Folder() const
{
    return m_folder && m_folder->isValid() ? m_folder->path().toStdString() : std::string();
}

bool EmbeddedItemWatch::IsWatching(const std::string& path) const
{
    return m_copies.count(path) != 0;
}

std::string EmbeddedItemWatch::WriteCopy(const CDrawOleObj& object)
{
    const CDrawItem* item = object.Item();
    if (!item || !EnsureFolder())
        return {};
    // Each object gets a folder of its own, so two items of one name never share a copy.
    const std::string folder = Folder() + "/" + std::to_string(object.Id());
    if (!platform::EnsureFolder(folder))
        return {};
    const std::string path = folder + "/" + SafeFileName(item->m_fileName);
    if (!platform::WriteFileBytes(path, item->m_bytes).ok)
        return {};
    m_copies[path] = object.Id();
    m_watcher->addPath(QString::fromStdString(path));
    // Programs that save by writing a new file and renaming it over the old one end the
    // file's watch; the folder's watch still sees that.
    m_watcher->addPath(QString::fromStdString(folder));
    return path;
}

void EmbeddedItemWatch::OnFolderChanged(const std::string& folder)
{
    std::vector<std::string> paths;
    for (const auto& [path, id] : m_copies)
        if (path.rfind(folder + "/", 0) == 0)
            paths.push_back(path);
    for (const std::string& path : paths)
        OnFileChanged(path);
}

void EmbeddedItemWatch::OnFileChanged(const std::string& path)
{
    const auto copy = m_copies.find(path);
    if (copy == m_copies.end())
        return;
    auto* object = dynamic_cast<CDrawOleObj*>(m_document.FindObject(copy->second));
    if (!object || !object->Item()) {
        // The object left the mask: its copy is no longer taken back.
        m_watcher->removePath(QString::fromStdString(path));
        m_copies.erase(copy);
        return;
    }
    const QString watched = QString::fromStdString(path);
    if (platform::IsRegularFileAt(path) && !m_watcher->files().contains(watched))
        m_watcher->addPath(watched);
    TakeBack(*object, path);
}

void EmbeddedItemWatch::TakeBack(CDrawOleObj& object, const std::string& path)
{
    // A copy that is gone or half written is left for the next change.
    if (!platform::IsRegularFileAt(path))
        return;
    std::vector<uint8_t> bytes;
    const CDrawItem::FileResult result = CDrawItem::ReadBytes(path, &bytes);
    CDrawItem& item = *object.Item();
    if (result == CDrawItem::FileResult::TooLarge) {
        MessageBoxById(43651, {item.m_fileName, static_cast<int>(CDrawItem::kMaxFileBytes >> 20)},
                       platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
        return;
    }
    if (result != CDrawItem::FileResult::Ok || bytes == item.m_bytes)
        return;
    item.SetBytes(std::move(bytes));
    item.OnChange();
    m_document.MarkModified(true);
}
