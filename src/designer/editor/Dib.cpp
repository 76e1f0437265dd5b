/*
 * Reads indexed BMP files and PCX files of one plane into a QImage, draws that image, and writes
 * images as BMP with 8 bits per pixel. Load chooses the reader by the path's ending; a reader
 * checks the head and the picture's size before it decodes. TakeInfo comes last, so a failed read
 * leaves the object ready for another try, while after a success both readers answer
 * kAlreadyLoaded. Reading only the information records the size but no image, so the draw methods
 * then return false.
 */
#include "designer/editor/Dib.h"

#include <QPainter>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "designer/editor/PanelCoordinates.h"
#include "platform/BmpFile.h"
#include "platform/FileBytes.h"
#include "platform/Files.h"
#include "platform/PcxFile.h"

namespace {

constexpr size_t kFileHeadSize = 14;
constexpr size_t kInfoHeadSize = 40;
constexpr size_t kPcxHeadSize = 128;
// No picture a reader here accepts needs a larger file: the head, the palette and
// the largest pixel count at one byte each, with room for PCX runs.
constexpr uintmax_t kMaxFileSize = 2 * uintmax_t{platform::kMaxPicturePixels} + 4096;

// Takes the last three characters in capitals without looking for a dot; a shorter path is taken
// whole. The cast to unsigned char is needed because toupper is undefined for negative values.
std::string Ending(const std::string& path)
{
    std::string ending = path.size() >= 3 ? path.substr(path.size() - 3) : path;
    for (char& c : ending)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ending;
}

// Puts the lowest byte first: 28 00 00 00 in hexadecimal gives 40. The caller must have made sure
// that all four bytes exist.
uint32_t ReadU32(const std::vector<uint8_t>& bytes, size_t offset)
{
    return uint32_t{bytes[offset]} | (uint32_t{bytes[offset + 1]} << 8) | (uint32_t{bytes[offset + 2]} << 16) |
           (uint32_t{bytes[offset + 3]} << 24);
}

uint16_t ReadU16(const std::vector<uint8_t>& bytes, size_t offset)
{
    return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

// Only a regular file of a size a picture can have is read; the rest cannot be opened.
bool ReadPictureFile(const std::string& path, std::vector<uint8_t>* bytes, bool* tooLarge)
{
    *tooLarge = false;
    if (path.empty() || !platform::IsRegularFileAt(path))
        return false;
    // The size is asked before reading, so an oversized file never gets into memory. The overload
    // with an error code reports a failure without throwing.
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        return false;
    // The separate flag lets the readers report such a file as damaged and not as one that cannot
    // be opened.
    if (size > kMaxFileSize) {
        *tooLarge = true;
        return false;
    }
    platform::FileReadResult file = platform::ReadFileBytes(path);
    if (!file.ok)
        return false;
    *bytes = std::move(file.bytes);
    return true;
}

// The 64-bit parameter lets callers pass a calculated side before narrowing it; zero and negative
// sides are refused here.
bool IsValidSide(int64_t side)
{
    return side > 0 && side <= platform::kMaxPictureSide;
}

bool IsSupportedBmpDepth(int bitsPerPixel)
{
    return bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8;
}

}  // namespace

int CDib::Load(const std::string& path, bool infoOnly)
{
    const std::string ending = Ending(path);
    if (ending == "BMP")
        return LoadBmp(path, infoOnly);
    if (ending == "PCX")
        return LoadPcx(path, infoOnly);
    if (ending == "JPG" || ending == "GIF" || ending == "TGA")
        return kUnsupportedType;
    return kLoaded;
}

int CDib::TakeInfo(int width, int height, bool infoOnly)
{
    // From here on both readers refuse to load again, also when only the information was read.
    m_infoLoaded = true;
    m_width = width;
    m_height = height;
    return infoOnly ? kInfoOnly : kLoaded;
}

int CDib::LoadBmp(const std::string& path, bool infoOnly)
{
    if (m_infoLoaded)
        return kAlreadyLoaded;
    std::vector<uint8_t> bytes;
    bool tooLarge = false;
    if (!ReadPictureFile(path, &bytes, &tooLarge))
        return tooLarge ? kDamaged : kCannotOpen;
    if (bytes.size() < kFileHeadSize || bytes[0] != 'B' || bytes[1] != 'M')
        return kWrongKind;
    // This is the space between the file head and the pixels, that is the information head and the
    // palette: a pixel offset of 1078 gives 1064, which is 40 + 4 * 256. In 64 bits an offset
    // below 14 turns negative instead of wrapping round.
    const int64_t headBlock = int64_t{ReadU32(bytes, 10)} - static_cast<int64_t>(kFileHeadSize);
    if (headBlock > kMaxHeadBlock)
        return kDamaged;
    if (headBlock < 0 || static_cast<size_t>(headBlock) > bytes.size() - kFileHeadSize)
        return kDamaged;
    // An information head shorter than 40 bytes (the old core head) is of another kind.
    if (static_cast<size_t>(headBlock) < kInfoHeadSize || ReadU32(bytes, kFileHeadSize) < kInfoHeadSize)
        return kWrongKind;
    // The checks above guarantee at least 14 + 40 bytes, so the fixed offsets up to 33 lie inside
    // the buffer.
    const int bitsPerPixel = ReadU16(bytes, 28);
    // Pictures with more than 8 bits per pixel or with a compression go to the conversion; depths
    // such as 2 are refused after that.
    if (bitsPerPixel > 8 || ReadU32(bytes, 30) != 0)
        return kNeedsConversion;
    if (!IsSupportedBmpDepth(bitsPerPixel))
        return kWrongKind;
    const int64_t width = static_cast<int32_t>(ReadU32(bytes, 18));
    // A negative height marks rows stored from the top down. The value is widened before abs
    // because the smallest 32-bit number has no positive counterpart in 32 bits.
    const int64_t height = std::abs(int64_t{static_cast<int32_t>(ReadU32(bytes, 22))});
    // The product is formed in 64 bits and only after both sides have passed, so it cannot
    // overflow.
    if (!IsValidSide(width) || !IsValidSide(height) || width * height > platform::kMaxPicturePixels)
        return kDamaged;
    if (infoOnly)
        return TakeInfo(static_cast<int>(width), static_cast<int>(height), true);

    const platform::BmpReadResult read = platform::DecodeBmpIndexed(bytes);
    if (read.status == platform::BmpReadResult::Status::NotIndexed8)
        return kNeedsConversion;
    if (read.status != platform::BmpReadResult::Status::Ok)
        return kDamaged;
    QImage image = platform::ToIndexedImage(read.picture);
    // Nothing has been stored yet at this point, so the object stays unloaded.
    if (image.isNull())
        return kNoSection;
    m_image = std::move(image);
    return TakeInfo(read.picture.width, read.picture.height, false);
}

int CDib::LoadPcx(const std::string& path, bool infoOnly)
{
    if (m_infoLoaded)
        return kAlreadyLoaded;
    std::vector<uint8_t> bytes;
    bool tooLarge = false;
    if (!ReadPictureFile(path, &bytes, &tooLarge))
        return tooLarge ? kDamaged : kCannotOpen;
    // The head must be complete before its fixed offsets are read. Required are the PCX mark 10,
    // version 5 and 8 bits per pixel and plane.
    if (bytes.size() < kPcxHeadSize || bytes[0] != 10 || bytes[1] != 5 || bytes[3] != 8)
        return kWrongKind;
    // Several planes (a 24-bit picture) go to the conversion, which reads them.
    if (bytes[65] != 1)
        return kNeedsConversion;
    // The head gives the first and last column and row, both included: 0 to 319 is a width of 320.
    // A last column before the first gives zero or less and is refused below.
    const int64_t width = int64_t{ReadU16(bytes, 8)} - ReadU16(bytes, 4) + 1;
    const int64_t height = int64_t{ReadU16(bytes, 10)} - ReadU16(bytes, 6) + 1;
    if (!IsValidSide(width) || !IsValidSide(height) || width * height > platform::kMaxPicturePixels)
        return kDamaged;
    if (infoOnly)
        return TakeInfo(static_cast<int>(width), static_cast<int>(height), true);

    const platform::PcxReadResult read = platform::DecodePcx(bytes);
    if (!read.ok || read.image.format() != QImage::Format_Indexed8)
        return kDamaged;
    QImage image = read.image;
    if (image.isNull())
        return kNoSection;
    // The picture always carries the full table, so every index has a colour.
    QList<QRgb> table = image.colorTable();
    // A shorter table is filled up with black.
    table.resize(256, qRgb(0, 0, 0));
    image.setColorTable(table);
    m_image = std::move(image);
    return TakeInfo(static_cast<int>(width), static_cast<int>(height), false);
}

bool CDib::GetSize(int* width, int* height) const
{
    // The size is available after an information-only load too; before any load the outputs are
    // left untouched.
    if (!m_infoLoaded)
        return false;
    *width = m_width;
    *height = m_height;
    return true;
}

bool CDib::DrawAt(QPainter& painter, const MaskPoint& upperLeft) const
{
    if (m_image.isNull())
        return false;
    painter.save();
    // Without smoothing the pixels are not blended with their neighbours. Saving and restoring the
    // painter keeps this setting from reaching the caller's later drawing.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(ToPanelPoint(upperLeft), m_image);
    painter.restore();
    return true;
}

bool CDib::DrawStretched(QPainter& painter, const MaskRect& rect) const
{
    if (m_image.isNull())
        return false;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The whole picture is scaled to the rectangle, whatever its proportions.
    painter.drawImage(ToPanelRect(rect), m_image);
    painter.restore();
    return true;
}

bool CDib::Save(const std::string& path, const QImage& bitmap, const platform::PictureColors& palette)
{
    if (bitmap.isNull() || bitmap.width() > platform::kMaxPictureSide || bitmap.height() > platform::kMaxPictureSide)
        return false;
    platform::IndexedPicture picture;
    picture.width = bitmap.width();
    picture.height = bitmap.height();
    picture.palette = palette;
    picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
    const bool indexed = bitmap.format() == QImage::Format_Indexed8;
    // An indexed bitmap keeps its indexes unchanged and its own colour table is not consulted, so
    // the palette passed in must belong to those indexes. Any other format is converted once and
    // each pixel gets the index of the nearest palette colour.
    const QImage source = indexed ? bitmap : bitmap.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // The cast widens the product before it is formed; rows follow one another without
            // padding.
            const size_t at = static_cast<size_t>(y) * picture.width + x;
            picture.pixels[at] = indexed ? source.constScanLine(y)[x]
                                         : static_cast<uint8_t>(platform::NearestColorIndex(
                                               palette, source.pixel(x, y) & 0xFFFFFF));
        }
    }
    const std::vector<uint8_t> bytes = platform::EncodeBmp8(picture);
    // No bytes from the encoder means failure, and an existing file at the path is then left
    // alone.
    if (bytes.empty())
        return false;
    return platform::WriteFileBytes(path, bytes).ok;
}
