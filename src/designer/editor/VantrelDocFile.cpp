/*
 * Reads and writes a mask as an archive held in one stream of a compound file. Opening goes from
 * OnOpenDocument through LoadMaskFile to LoadArchiveBytes, which fills a scratch document and
 * takes over its contents once the archive has been read, converted and checked. Saving goes from
 * OnSaveDocument through SaveMaskFile, which builds the file in memory before writing it.
 * StoreArchive writes the current layout only, while LoadArchive also accepts older ones, so the
 * two must keep the same order of values, with version gates for what older files lack.
 */
#include <algorithm>

#include "designer/base/TextResources.h"
#include "designer/editor/DrawOleObj.h"
#include "designer/editor/EmbeddedItemWatch.h"
#include "designer/editor/DrawPoly.h"
#include "designer/editor/DrawRect.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/model/ModelContext.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/OpenProject.h"
#include "designer/model/ProjectData.h"
#include "designer/model/Version.h"
#include "platform/Archive.h"
#include "platform/CompoundFile.h"
#include "platform/FileBytes.h"
#include "platform/Files.h"

namespace {

// The mask's archive is this stream of the compound file's root storage.
constexpr const char* kContentsStream = "Contents";
constexpr size_t kReferenceBytes = 2;
constexpr int kLoadStateConverted = 4;

// Gates of the mask attributes, each as the file layout gives it.
bool HasSaverFields(int code) { return code == 0 || code > 2; }
// Only major version 1 is tested: 1.16 has no size, 1.17 has one, and a file with another major
// version is read as having it.
bool HasSize(uint16_t major, uint16_t minor) { return !(major == 1 && minor <= 16); }
bool HasField(uint16_t major, uint16_t minor, uint16_t lastMinorWithout) { return major != 1 || minor > lastMinorWithout; }

// The folder a mask save is joined to: the project's for a mask below it (its stored
// name may hold subfolders), otherwise the folder the user chose for it.
std::string SaveFolder(const std::string& path)
{
    const std::string absolute = platform::AbsolutePath(path);
    const std::string projectDir = GetModelContext().GetProjectDir();
    if (!projectDir.empty()) {
        // The slash at the end keeps neighbours out: with the project in /work/press/, a mask in
        // /work/press2/ does not match.
        const std::string project = platform::WithTrailingSlash(platform::AbsolutePath(projectDir));
        if (absolute.size() > project.size() &&
            platform::NamesEqualIgnoringCase(absolute.substr(0, project.size()), project))
            return project;
    }
    return absolute.substr(0, absolute.find_last_of('/') + 1);
}

}  // namespace

void CVantrelDoc::Serialize(platform::Archive& archive)
{
    if (archive.IsStoring())
        StoreArchive(archive);
    else
        LoadArchive(archive);
}

void CVantrelDoc::StoreArchive(platform::Archive& archive)
{
    archive.SetDocument(this);
    archive.WriteU16(kVersionMajor);
    archive.WriteU16(kVersionMinor);
    archive.WriteObjectArray(m_objectList);
    // This order is the file layout and has to match ReadAttributes, with value B ahead of value
    // A.
    for (int value : {m_nBackColor, m_bSaver, m_bSaver2, m_nSaverTime, m_nSaverTime2, m_nWidth, m_nHeight,
                      m_nMaskMode, m_nPages, m_nValueB, m_nValueA, m_nSaverMask})
        archive.WriteI32(value);
    // Gathered first because the count goes ahead of the items; OLE objects without an item are
    // left out.
    std::vector<const CDrawItem*> items;
    for (const auto& object : m_objectList)
        if (const auto* ole = dynamic_cast<const CDrawOleObj*>(object.get()); ole && ole->Item())
            items.push_back(ole->Item());
    archive.WriteU32(static_cast<uint32_t>(items.size()));
    for (const CDrawItem* item : items)
        archive.WriteObject(item);
}

// Needs m_version as read from the file. A value the file lacks is not touched and keeps what the
// document started with.
void CVantrelDoc::ReadAttributes(platform::Archive& archive, int code)
{
    const uint16_t major = m_version.m_major;
    const uint16_t minor = m_version.m_minor;
    m_nBackColor = archive.ReadI32();
    if (HasSaverFields(code)) {
        m_bSaver = archive.ReadI32();
        m_bSaver2 = archive.ReadI32();
        m_nSaverTime = archive.ReadI32();
        m_nSaverTime2 = archive.ReadI32();
    }
    if (HasSize(major, minor)) {
        m_nWidth = archive.ReadI32();
        m_nHeight = archive.ReadI32();
    }
    if (HasField(major, minor, 19))
        m_nMaskMode = archive.ReadI32();
    if (HasField(major, minor, 50))
        m_nPages = archive.ReadI32();
    if (HasField(major, minor, 51)) {
        m_nValueB = archive.ReadI32();
        m_nValueA = archive.ReadI32();
    }
    if (HasField(major, minor, 54))
        m_nSaverMask = archive.ReadI32();
    // The page count divides the mask height wherever it is used.
    m_nPages = std::max(1, m_nPages);
}

void CVantrelDoc::ReadEmbeddedItems(platform::Archive& archive)
{
    const uint32_t count = archive.ReadU32();
    // Tested before the loop, so a damaged count fails at once. The 64-bit product cannot wrap; in
    // 32 bits 0x80000000 * 2 would be 0 and pass.
    archive.RequireRemaining(uint64_t(count) * kReferenceBytes, "embedded items");
    for (uint32_t i = 0; i < count; ++i)
        archive.ReadObjectReference<CDrawItem>();
}

void CVantrelDoc::LoadArchive(platform::Archive& archive)
{
    m_version.m_major = archive.ReadU16();
    m_version.m_minor = archive.ReadU16();
    const int code = CompareVersion(m_version, kVersionMajor, kVersionMinor);
    m_nLoadVersion = code;
    // Nothing more is read from a newer file; LoadArchiveBytes recognises the case by
    // m_nLoadVersion.
    if (code == -1)
        return;
    archive.SetDocument(this);
    archive.SetFileVersion(m_version.m_major, m_version.m_minor);
    archive.SetVersionCode(code);
    ObjectList objects = archive.ReadObjectArray<CDrawObj>();
    // Has to come before the conversion and CheckObjectKinds, which follow the pointers without
    // testing them.
    platform::RequireEveryObject(objects, "mask with a null object");
    if (objects.size() > kMaxObjects)
        throw platform::ArchiveError("mask with " + std::to_string(objects.size()) + " objects");
    m_objectList = std::move(objects);
    ReadAttributes(archive, code);
    ReadEmbeddedItems(archive);
    // Comes after the attributes, because the conversion also changes the background colour read
    // there.
    if (code > 0) {
        ConvertOldMask(code);
        m_bConverted = 1;
        // The mask now has the current layout; m_bConverted is what remembers that it came from an
        // older file.
        m_nLoadVersion = 0;
    }
    m_version = CVersion(kVersionMajor, kVersionMinor);
    // Has to wait for the conversion: objects of old files carry lower kind numbers until
    // RaiseKinds has run.
    CheckObjectKinds(m_objectList);
}

// Every object must be of a kind its class can show, with the record of that kind, so
// that nothing later meets a record it does not expect.
void CVantrelDoc::CheckObjectKinds(const ObjectList& objects)
{
    for (const auto& object : objects) {
        const int kind = object->m_nKind;
        const CVfObject* record = object->Properties();
        // An OLE object may have a kind from Select to HelpWindow and a polygon only its own, both
        // without a record. Other objects need a record of their own kind, and may go without one
        // only where CreatePropertyRecord makes none.
        bool valid = kind >= ObjectKind::Text && kind <= ObjectKind::HelpWindow;
        if (dynamic_cast<const CDrawOleObj*>(object.get()))
            valid = kind >= ObjectKind::Select && kind <= ObjectKind::HelpWindow && !record;
        else if (dynamic_cast<const CDrawPoly*>(object.get()))
            valid = kind == ObjectKind::Polygon && !record;
        else if (valid)
            valid = kind != ObjectKind::Polygon && (record ? record->Kind() == kind : !CreatePropertyRecord(kind));
        if (!valid)
            throw platform::ArchiveError("object of kind " + std::to_string(kind) + " with a record of another kind");
    }
}

// Leaves this document's path, modified flag and views alone. A new mask attribute has to be
// copied here too, or it is lost on loading.
void CVantrelDoc::TakeContentsOf(CVantrelDoc& other)
{
    m_objectList = std::move(other.m_objectList);
    // The objects still point to the document they were loaded into, which is destroyed when
    // LoadArchiveBytes returns.
    for (auto& object : m_objectList)
        object->m_pDoc = this;
    m_nBackColor = other.m_nBackColor;
    m_bSaver = other.m_bSaver;
    m_bSaver2 = other.m_bSaver2;
    m_nSaverTime = other.m_nSaverTime;
    m_nSaverTime2 = other.m_nSaverTime2;
    m_nWidth = other.m_nWidth;
    m_nHeight = other.m_nHeight;
    m_nMaskMode = other.m_nMaskMode;
    m_nPages = other.m_nPages;
    m_nValueB = other.m_nValueB;
    m_nValueA = other.m_nValueA;
    m_nSaverMask = other.m_nSaverMask;
    m_nLoadVersion = other.m_nLoadVersion;
    m_bConverted = other.m_bConverted;
    m_version = other.m_version;
}

// A damaged archive leaves this mask as it was, since only the scratch document has been filled by
// then. A newer one changes nothing here but m_nLoadVersion.
CVantrelDoc::LoadResult CVantrelDoc::LoadArchiveBytes(const std::vector<uint8_t>& bytes)
{
    CVantrelDoc loaded;
    loaded.m_pathName = m_pathName;
    const int result = platform::LoadArchive(bytes, [&](platform::Archive& archive) {
        loaded.Serialize(archive);
        return platform::LoaderResult::Ok;
    });
    if (result != platform::LoaderResult::Ok)
        return LoadResult::Damaged;
    if (loaded.m_nLoadVersion == -1) {
        m_nLoadVersion = -1;
        return LoadResult::Newer;
    }
    TakeContentsOf(loaded);
    if (m_bConverted && GetModelContext().GetLoadState() == 0)
        GetModelContext().SetLoadState(kLoadStateConverted);
    return LoadResult::Ok;
}

std::vector<uint8_t> CVantrelDoc::StoreArchiveBytes() const
{
    platform::Archive archive;
    // Serialize is not const because it also loads; the storing branch taken here changes no
    // member.
    const_cast<CVantrelDoc*>(this)->Serialize(archive);
    return archive.TakeBytes();
}

CVantrelDoc::LoadResult CVantrelDoc::LoadMaskFile(const std::string& path)
{
    platform::FileReadResult file = platform::ReadFileBytes(path);
    if (!file.ok)
        return LoadResult::Unreadable;
    std::vector<uint8_t> contents;
    std::string error;
    if (!platform::ReadCompoundStream(file.bytes, kContentsStream, &contents, &error))
        return LoadResult::Damaged;
    return LoadArchiveBytes(contents);
}

// The error pointer must not be null. The file on disk is first written by WriteFileBytes, so a
// failure while building the contents leaves an existing mask file in place.
bool CVantrelDoc::SaveMaskFile(const std::string& path, std::string* error) const
{
    // A link (or a linked folder on the way) leading out of the folder would have the
    // save replace a file elsewhere.
    if (!platform::WriteStaysInside(SaveFolder(path), path)) {
        *error = path + ": leads out of its folder through a link";
        return false;
    }
    std::vector<uint8_t> contents;
    try {
        contents = StoreArchiveBytes();
    } catch (const platform::ArchiveError& failure) {
        *error = failure.what();
        return false;
    }
    std::vector<uint8_t> file;
    if (!platform::BuildCompoundFile(kContentsStream, contents, &file, error))
        return false;
    const platform::FileWriteResult written = platform::WriteFileBytes(path, file);
    if (!written.ok)
        *error = written.error;
    return written.ok;
}

bool CVantrelDoc::OnOpenDocument(const std::string& path)
{
    const std::string resolved = platform::ResolvePathOrKeep(path);
    const LoadResult result = LoadMaskFile(resolved);
    if (result == LoadResult::Newer) {
        MessageBoxById(450, path, platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
        return false;
    }
    // A file that is not there to be read is not called damaged.
    if (result == LoadResult::Unreadable) {
        MessageBoxById(107, path, platform::MessageStyle::Ok | platform::MessageStyle::IconError);
        return false;
    }
    if (result == LoadResult::Damaged) {
        MessageBoxById(43000, path, platform::MessageStyle::Ok | platform::MessageStyle::IconError);
        return false;
    }
    // Set before MarkMaskOpen is given the mask's file name. A failed open has returned by now and
    // keeps the old path.
    m_pathName = resolved;
    SetModified(false);
    UpdateScrollSizes();
    GetOpenProject().MarkMaskOpen(GetMaskFileName());
    return true;
}

// Does not make path the document's own; SaveMaskAs does that after this succeeds. The modified
// flag is cleared only once the file is written.
bool CVantrelDoc::OnSaveDocument(const std::string& path)
{
    m_bConverted = 0;
    std::string error;
    if (!SaveMaskFile(path, &error)) {
        MessageBoxById(43001, path, platform::MessageStyle::Ok | platform::MessageStyle::IconError);
        return false;
    }
    SetModified(false);
    GetModelContext().UpdateProjectSideFile(0);
    UpdateFrameTitles(1);
    return true;
}

void CVantrelDoc::OnCloseDocument()
{
    GetOpenProject().MarkMaskClosed(GetMaskFileName());
    // Copies still open on the desktop are no longer taken back, and go.
    m_embeddedItems.reset();
}
