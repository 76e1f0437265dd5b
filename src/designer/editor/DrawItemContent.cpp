/*
 * Fills an embedded item from a file or from another item and fits its owner's rectangle to the
 * preview. ReadFile checks and reads through ReadBytes, then SetBytes makes the preview; the owner
 * is resized only when UpdateExtent runs, directly or through OnChange. The owner's m_itemSize
 * remembers the last extent applied and decides between first sizing and scaling.
 */
#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

#include "designer/editor/DrawItem.h"
#include "designer/editor/DrawOleObj.h"
#include "designer/editor/ItemPreview.h"
#include "platform/FileBytes.h"
#include "platform/Files.h"

namespace {

constexpr int64_t kHimetricPerInch = 2540;

// a * b / c rounded to the nearest, as the extent arithmetic of the item wants it.
int MulDiv(int64_t a, int64_t b, int64_t c)
{
    if (c == 0)
        return 0;
    const int64_t product = a * b;
    const int64_t half = (c < 0 ? -c : c) / 2;
    const int64_t rounded = ((product < 0) != (c < 0)) ? (product - half) / c : (product + half) / c;
    return static_cast<int>(std::clamp<int64_t>(rounded, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

CDrawItem::FileResult CDrawItem::ReadBytes(const std::string& path, std::vector<uint8_t>* bytes)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || !platform::IsRegularFileAt(path))
        return FileResult::Unreadable;
    // Judged by the size alone, so an oversized file is turned away before its bytes fill memory.
    if (size > kMaxFileBytes)
        return FileResult::TooLarge;
    platform::FileReadResult read = platform::ReadFileBytes(path);
    if (!read.ok)
        return FileResult::Unreadable;
    // The file may have grown between the two looks.
    if (read.bytes.size() > kMaxFileBytes)
        return FileResult::TooLarge;
    *bytes = std::move(read.bytes);
    return FileResult::Ok;
}

CDrawItem::FileResult CDrawItem::ReadFile(const std::string& path)
{
    std::vector<uint8_t> bytes;
    const FileResult result = ReadBytes(path, &bytes);
    if (result != FileResult::Ok)
        return result;
    // The name goes first because SetBytes hands m_fileName to the preview maker.
    m_fileName = platform::BareFileName(path);
    SetBytes(std::move(bytes));
    return FileResult::Ok;
}

void CDrawItem::CopyContentOf(const CDrawItem& other)
{
    m_itemNumber = other.m_itemNumber;
    m_fileName = other.m_fileName;
    m_bytes = other.m_bytes;
    m_preview = other.m_preview;
    m_previewImage = other.m_previewImage;
}

void CDrawItem::SetBytes(std::vector<uint8_t> bytes)
{
    m_bytes = std::move(bytes);
    m_preview = ItemPreview::Make(m_bytes, m_fileName);
    m_previewImage = ItemPreview::Decode(m_preview);
}

MaskPoint CDrawItem::GetExtent() const
{
    if (m_previewImage.isNull())
        return {};
    // 192 pixels at 96 per inch give 192 * 2540 / 96 = 5080, which is two inches.
    return {MulDiv(m_previewImage.width(), kHimetricPerInch, kPreviewDotsPerInch),
            MulDiv(m_previewImage.height(), kHimetricPerInch, kPreviewDotsPerInch)};
}

bool CDrawItem::UpdateExtent()
{
    if (!m_pOwner)
        return false;
    const MaskPoint extent = GetExtent();
    if (extent.x == 0 && extent.y == 0)
        return false;
    MaskPoint& stored = m_pOwner->m_itemSize;
    if (extent == stored)
        return false;
    // Its old place is repainted as well as its new one.
    RedrawOwner();
    MaskRect& rect = m_pOwner->m_rect;
    // A stored extent with one side 0 (a damaged file) counts as none, so nothing divides by it.
    if (stored.x == 0 || stored.y == 0) {
        // An extent of 5080 gives 5080 * 10 / 254 = 200 mask units.
        rect.right = rect.left + MulDiv(extent.x, 10, 254);
        rect.bottom = rect.top - MulDiv(extent.y, 10, 254);
    } else {
        // The sides keep their sign, so a mirrored rectangle stays mirrored: a width of 300
        // becomes 150 when the extent halves from 5080 to 2540.
        rect.right = rect.left + MulDiv(int64_t{rect.right} - rect.left, extent.x, stored.x);
        rect.bottom = rect.top + MulDiv(int64_t{rect.bottom} - rect.top, extent.y, stored.y);
    }
    // Replaced only now, since the scaling above divides by the old extent.
    stored = extent;
    RedrawOwner();
    return true;
}

void CDrawItem::OnChange()
{
    // The redraw follows even when the extent is unchanged, because new content can have the same
    // size.
    UpdateExtent();
    RedrawOwner();
}

void CDrawItem::RedrawOwner() const
{
    if (m_pOwner)
        m_pOwner->Invalidate();
}
