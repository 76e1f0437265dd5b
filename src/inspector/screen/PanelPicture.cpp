/*
 * Loads 8-bit BMP and PCX pictures, draws them on a page and saves a bitmap as an 8-bit BMP. Load
 * picks the reader by the end of the name, reads the file whole, checks its head to give a
 * specific result code, and then has a platform decoder produce the image that Keep stores with
 * its size. Both drawing methods return 0 while no picture is loaded. Save is independent of the
 * loaded picture: it maps the given bitmap to a palette and writes the encoded bytes.
 */
#include "inspector/screen/PanelPicture.h"

#include "inspector/core/StoredBytes.h"

#include <unordered_map>

#include <QPainter>

#include "inspector/core/RuntimeFile.h"
#include "platform/BmpFile.h"
#include "platform/FileBytes.h"
#include "platform/Files.h"
#include "platform/IndexedPicture.h"
#include "platform/PcxFile.h"

namespace {

constexpr size_t kBmpFileHeadSize = 14;
constexpr size_t kBmpInfoHeadSize = 40;
constexpr size_t kLongestBmpHead = 1200;
constexpr size_t kPcxHeadSize = 128;
// Beyond the largest picture any reader accepts, with room for heads and palettes.
constexpr uint32_t kLargestPictureFile = (uint32_t{1} << 26) * 2 + 4096;

enum class PictureKind { None, Bmp, Pcx, Unsupported };

// Compares the last three characters without regard to case and does not ask for a dot, so "a.bmp"
// and "xBMP" both count as Bmp.
PictureKind KindOfName(const std::string& name)
{
    if (name.size() < 3)
        return PictureKind::None;
    const std::string ending = name.substr(name.size() - 3);
    if (platform::NamesEqualIgnoringCase(ending, "BMP"))
        return PictureKind::Bmp;
    if (platform::NamesEqualIgnoringCase(ending, "PCX"))
        return PictureKind::Pcx;
    for (const char* other : {"JPG", "GIF", "TGA"})
        if (platform::NamesEqualIgnoringCase(ending, other))
            return PictureKind::Unsupported;
    return PictureKind::None;
}

// Reads a regular file whole; 0 when read, else the load result.
int ReadPictureFile(const std::string& name, std::vector<uint8_t>* bytes)
{
    CRuntimeFile file;
    if (!file.Open(name, CRuntimeFile::Mode::Read))
        return PictureLoad::CannotOpen;
    // The length is tested before ReadAlloc, so an oversized file is refused without a buffer
    // being requested for it.
    const uint32_t length = file.Length();
    if (length > kLargestPictureFile)
        return PictureLoad::NoMemory;
    if (file.ReadAlloc(*bytes, length) != length)
        return PictureLoad::ReadError;
    return PictureLoad::Loaded;
}

// The head checks of a bitmap, in the order the panel makes them.
int CheckBmpHead(const std::vector<uint8_t>& bytes)
{
    // The size test has to come first: it covers the two letters and the offset word at byte 10.
    if (bytes.size() < kBmpFileHeadSize || bytes[0] != 'B' || bytes[1] != 'M')
        return PictureLoad::BadHeader;
    const uint32_t dataOffset = Word32At(bytes, 10);
    // An offset below 14 + 40 = 54 leaves no room for both heads. Together with the size test that
    // follows, this guarantees the bytes behind the later field reads, which end at byte 34.
    if (dataOffset < kBmpFileHeadSize + kBmpInfoHeadSize)
        return PictureLoad::BadHeader;
    // The limit applies to info head and palette together. With a 40-byte head and 256 four-byte
    // colours the offset is 1078, which leaves 1064 and passes.
    if (dataOffset - kBmpFileHeadSize > kLongestBmpHead || bytes.size() < dataOffset)
        return PictureLoad::ReadError;
    // Read as signed, since a negative height is valid and marks top-down rows; just a height of 0
    // is refused.
    const auto width = static_cast<int32_t>(Word32At(bytes, kBmpFileHeadSize + 4));
    const auto height = static_cast<int32_t>(Word32At(bytes, kBmpFileHeadSize + 8));
    if (Word32At(bytes, kBmpFileHeadSize) < kBmpInfoHeadSize || width <= 0 || height == 0)
        return PictureLoad::BadHeader;
    if (Word16At(bytes, kBmpFileHeadSize + 14) != 8)
        return PictureLoad::NotEightBit;
    // A run-length encoded file passes the depth test but holds no plain rows.
    if (Word32At(bytes, kBmpFileHeadSize + 16) != 0)
        return PictureLoad::Unsupported;
    return PictureLoad::Loaded;
}

int CheckPcxHead(const std::vector<uint8_t>& bytes)
{
    // Covers the fixed offsets read below, up to byte 65. A file too short gives ReadError here,
    // whereas a bitmap shorter than its file head gives BadHeader.
    if (bytes.size() < kPcxHeadSize)
        return PictureLoad::ReadError;
    if (bytes[0] != 10 || bytes[1] != 5 || bytes[2] != 1 || bytes[3] != 8 || bytes[65] != 1)
        return PictureLoad::BadHeader;
    // The corners are both part of the picture, so equal values mean a width or height of 1 and
    // pass.
    if (Word16At(bytes, 8) < Word16At(bytes, 4) || Word16At(bytes, 10) < Word16At(bytes, 6))
        return PictureLoad::BadHeader;
    return PictureLoad::Loaded;
}

platform::IndexedPicture IndexPage(const QImage& bitmap, std::span<const PaletteEntry> palette)
{
    platform::IndexedPicture picture;
    // Holds just the colours the caller gave, so the nearest-colour search cannot settle on a
    // palette slot that was left unfilled.
    std::vector<uint32_t> colors;
    for (size_t i = 0; i < palette.size() && i < picture.palette.size(); ++i) {
        picture.palette[i] = platform::MakePictureColor(palette[i].red, palette[i].green, palette[i].blue);
        colors.push_back(picture.palette[i]);
    }
    const QImage page = bitmap.convertToFormat(QImage::Format_RGB32);
    picture.width = page.width();
    picture.height = page.height();
    picture.pixels.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
    // Remembers the index found for each distinct colour, so the palette search runs once per
    // colour rather than once per pixel.
    std::unordered_map<uint32_t, uint8_t> nearest;
    for (int y = 0; y < picture.height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < picture.width; ++x) {
            // Without the mask, pixels differing just in their top byte would get separate
            // entries.
            const uint32_t rgb = row[x] & 0x00FFFFFFu;
            auto found = nearest.find(rgb);
            if (found == nearest.end())
                found = nearest.emplace(rgb, static_cast<uint8_t>(platform::NearestColorIndex(colors, rgb))).first;
            picture.pixels[static_cast<size_t>(y) * picture.width + x] = found->second;
        }
    }
    return picture;
}

}  // namespace

int CPanelPicture::Load(const std::string& name, bool headerOnly)
{
    const PictureKind kind = KindOfName(name);
    if (kind == PictureKind::Unsupported)
        return PictureLoad::Unsupported;
    // Loaded means no failure here, not that there is an image: a name without a known ending
    // leaves the object unchanged.
    if (kind == PictureKind::None)
        return PictureLoad::Loaded;
    // A second load is refused with NoMemory and the present picture stays. The name is judged
    // first, so an unsupported ending still gives Unsupported.
    if (IsLoaded())
        return PictureLoad::NoMemory;
    std::vector<uint8_t> bytes;
    if (const int read = ReadPictureFile(name, &bytes); read != PictureLoad::Loaded)
        return read;
    return kind == PictureKind::Bmp ? LoadBmp(bytes, headerOnly) : LoadPcx(bytes, headerOnly);
}

int CPanelPicture::LoadBmp(const std::vector<uint8_t>& bytes, bool headerOnly)
{
    if (const int head = CheckBmpHead(bytes); head != PictureLoad::Loaded)
        return head;
    // The file has been read whole by now, but nothing is decoded or kept, so the object stays
    // without a picture.
    if (headerOnly)
        return PictureLoad::HeaderValid;
    // The sign of the height tells bottom-up rows (the usual files) from top-down ones.
    const platform::BmpReadResult read = platform::DecodeBmp8(bytes);
    if (read.status != platform::BmpReadResult::Status::Ok)
        return PictureLoad::ReadError;
    return Keep(platform::ToIndexedImage(read.picture));
}

int CPanelPicture::LoadPcx(const std::vector<uint8_t>& bytes, bool headerOnly)
{
    if (const int head = CheckPcxHead(bytes); head != PictureLoad::Loaded)
        return head;
    if (headerOnly)
        return PictureLoad::HeaderValid;
    const platform::PcxReadResult read = platform::DecodePcx(bytes, platform::PcxPaletteRule::RightAfterData);
    if (!read.ok)
        return PictureLoad::ReadError;
    return Keep(read.image);
}

int CPanelPicture::Keep(QImage image)
{
    // A null image leaves the members as they were.
    if (image.isNull())
        return PictureLoad::NoBitmap;
    m_image = std::move(image);
    // The size comes from m_image because the parameter has been moved from.
    m_width = m_image.width();
    m_height = m_image.height();
    return PictureLoad::Loaded;
}

// Returns 1 when the file was written, and 0 for a null bitmap, an empty encoding or a failed
// write. Colours absent from the palette are stored as the nearest one in it.
int CPanelPicture::Save(const std::string& name, const QImage& bitmap, std::span<const PaletteEntry> palette)
{
    if (bitmap.isNull())
        return 0;
    const std::vector<uint8_t> bytes = platform::EncodeBmp8(IndexPage(bitmap, palette));
    if (bytes.empty())
        return 0;
    return platform::WriteFileBytes(platform::ResolvePathForWriting(name), bytes).ok ? 1 : 0;
}

int CPanelPicture::DrawAt(QImage& page, const PanelPoint& point)
{
    if (!IsLoaded() || page.isNull())
        return 0;
    QPainter painter(&page);
    // Source mode replaces the page's pixels instead of blending with them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(point.x, point.y), m_image);
    return 1;
}

int CPanelPicture::DrawStretched(QImage& page, const PanelRect& rect)
{
    // The right and bottom edges are excluded: x1 10 and x2 50 give a width of 40. Equal or
    // reversed corners make the target empty, and nothing is drawn.
    const QRect target(rect.x1, rect.y1, rect.x2 - rect.x1, rect.y2 - rect.y1);
    if (!IsLoaded() || page.isNull() || target.isEmpty())
        return 0;
    QPainter painter(&page);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Without smooth transformation rows and columns repeat or drop, as on the panel.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, m_image);
    return 1;
}
