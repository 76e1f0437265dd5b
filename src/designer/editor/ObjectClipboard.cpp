/*
 * Turns objects into archive bytes and back. Reading sets the document and version on the archive
 * first, checks the list inside the loader so that a bad one becomes a failed result, and replaces
 * the caller's list only after everything has passed.
 */
#include "designer/editor/ObjectClipboard.h"

#include "designer/editor/DrawObj.h"
#include "designer/editor/VantrelDoc.h"
#include "platform/Archive.h"

namespace ObjectClipboard {
namespace {

constexpr uint16_t kOldFormatMajor = 1;
constexpr uint16_t kOldFormatMinor = 40;

}  // namespace

std::vector<uint8_t> WriteObjects(const std::vector<const CDrawObj*>& objects)
{
    platform::Archive archive;
    archive.WriteObjectArray(objects);
    return archive.TakeBytes();
}

bool ReadObjects(const std::string& format, const std::vector<uint8_t>& bytes, CVantrelDoc& pastingDoc,
                 std::vector<std::unique_ptr<CDrawObj>>* objects)
{
    const bool old = format == kOldFormat;
    if (!old && format != kCurrentFormat)
        return false;
    std::vector<std::unique_ptr<CDrawObj>> read;
    const int result = platform::LoadArchive(bytes, [&](platform::Archive& archive) {
        archive.SetDocument(&pastingDoc);
        if (old) {
            // The version has to be set before the objects are read. The code for 1.40 comes to 1
            // * 65535 + 40 = 65575.
            archive.SetFileVersion(kOldFormatMajor, kOldFormatMinor);
            archive.SetVersionCode(kOldFormatMajor * 65535 + kOldFormatMinor);
        } else {
            archive.SetFileVersion(CVantrelDoc::kVersionMajor, CVantrelDoc::kVersionMinor);
        }
        read = archive.ReadObjectArray<CDrawObj>();
        // Null entries are refused before CheckObjectKinds gets the list.
        platform::RequireEveryObject(read, "clipboard with a null object");
        if (read.size() > CVantrelDoc::kMaxObjects || !archive.AtEnd())
            throw platform::ArchiveError("clipboard objects followed by other bytes or too many");
        CVantrelDoc::CheckObjectKinds(read);
        return platform::LoaderResult::Ok;
    });
    if (result != platform::LoaderResult::Ok)
        return false;
    // The document served only for reading; the objects do not belong to it yet, so they must not
    // point to it.
    for (auto& object : read)
        object->m_pDoc = nullptr;
    *objects = std::move(read);
    return true;
}

}  // namespace ObjectClipboard
