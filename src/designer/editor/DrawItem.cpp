/*
 * Stores and loads an embedded item in one fixed order: number, name, file bytes, preview bytes.
 * Both blocks are a 32-bit length followed by that many bytes, and the preview image is decoded
 * again after loading instead of being stored.
 */
#include "designer/editor/DrawItem.h"

#include "designer/editor/ItemPreview.h"
#include "platform/Archive.h"
#include "platform/Files.h"

VANTREL_REGISTER_SERIALIZABLE(CDrawItem)

namespace {

void ExchangeBlock(platform::Archive& archive, std::vector<uint8_t>& bytes, const char* what)
{
    if (archive.IsStoring()) {
        archive.WriteU32(static_cast<uint32_t>(bytes.size()));
        archive.WriteBytes(bytes);
        return;
    }
    const uint32_t size = archive.ReadU32();
    // The length comes from the archive, so it must fit what remains there before a block of that
    // size is read.
    archive.RequireRemaining(size, what);
    bytes = archive.ReadBytes(size);
}

}  // namespace

void CDrawItem::Serialize(platform::Archive& archive)
{
    archive.Exchange(m_itemNumber);
    archive.Exchange(m_fileName);
    if (archive.IsLoading())
        m_fileName = platform::BareFileName(platform::FromStoredName(m_fileName));
    ExchangeBlock(archive, m_bytes, "embedded file");
    ExchangeBlock(archive, m_preview, "embedded preview");
    if (archive.IsLoading())
        m_previewImage = ItemPreview::Decode(m_preview);
}
