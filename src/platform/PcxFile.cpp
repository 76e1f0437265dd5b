/*
 * Turns the bytes of a Paintbrush file into a QImage, and an indexed picture back into such bytes.
 * Decoding checks the head first, unpacks the scan lines into one buffer, then picks the palette,
 * whose place can depend on where unpacking stopped, and last maps the buffer to pixels. Encoding
 * writes head, run-length coded lines and palette in one pass, as a single 8-bit plane. A refused
 * file comes back as a result with a reason, a refused picture as an empty vector; nothing is kept
 * between calls.
 */
#include "platform/PcxFile.h"

namespace platform {

namespace {

constexpr size_t kHeadSize = 128;
constexpr uint8_t kSignature = 0x0A;
constexpr uint8_t kRunLengthEncoding = 1;
constexpr uint8_t kPaletteMarker = 0x0C;
constexpr size_t kPaletteSize = 768;
// The count of a run sits in the low six bits of its first byte, so 63 is the largest.
constexpr int kMaxRun = 63;

// Low byte first. It does not check the offset; DecodePcx calls it only after LooksLikePcx has
// made sure of the whole head.
uint16_t ReadU16(std::span<const uint8_t> bytes, size_t offset)
{
    return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

void AppendU16(std::vector<uint8_t>& out, int value)
{
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

struct PcxHead {
    int bitsPerPixel = 0;
    int planes = 0;
    int width = 0;
    int height = 0;
    int bytesPerLine = 0;
};

PcxReadResult Failure(const std::string& why)
{
    PcxReadResult result;
    result.error = why;
    return result;
}

// Outside the 8-bit layouts, bits times planes is at most 4, so the 16 colours of the head palette
// are enough.
bool IsSupportedLayout(int bitsPerPixel, int planes)
{
    if (planes == 1)
        return bitsPerPixel == 1 || bitsPerPixel == 2 || bitsPerPixel == 4 || bitsPerPixel == 8;
    if (planes == 3)
        return bitsPerPixel == 8;
    if (planes == 4)
        return bitsPerPixel == 1;
    return false;
}

// The most bytes the encoded data can unpack to: every two bytes a run of 63, so the
// line length a head announces is bounded by the file before anything is allocated.
size_t MostDecodedBytes(size_t encodedBytes)
{
    // The odd last byte is rounded up: 5 encoded bytes give 6 / 2 * 63 = 189.
    return (encodedBytes + 1) / 2 * kMaxRun;
}

// Run-length decodes exactly the scan lines the head announces.
bool DecodeLines(std::span<const uint8_t> bytes, size_t total, std::vector<uint8_t>* lines, size_t* end)
{
    lines->assign(total, 0);
    size_t in = kHeadSize;
    size_t out = 0;
    while (out < total) {
        if (in >= bytes.size())
            return false;
        uint8_t value = bytes[in++];
        size_t count = 1;
        // Two set top bits mark a count: 0xC5 0x07 unpacks to five bytes of 7. A count of zero
        // writes nothing but still uses up two bytes, so the loop always ends.
        if ((value & 0xC0) == 0xC0) {
            count = value & 0x3F;
            if (in >= bytes.size())
                return false;
            value = bytes[in++];
        }
        // A run may spill over the last line; what is beyond the picture is dropped.
        for (size_t i = 0; i < count && out < total; ++i)
            (*lines)[out++] = value;
    }
    *end = in;
    return true;
}

QVector<QRgb> HeadPalette(std::span<const uint8_t> bytes, int count)
{
    // Colours start at byte 16 with three bytes each; count must not exceed 16, whose last entry
    // ends at byte 63.
    QVector<QRgb> table;
    for (int i = 0; i < count; ++i)
        table.push_back(qRgb(bytes[16 + 3 * i], bytes[17 + 3 * i], bytes[18 + 3 * i]));
    return table;
}

// Monochrome pictures often leave the head palette empty; black on white is meant then.
QVector<QRgb> MonochromePalette(std::span<const uint8_t> bytes)
{
    QVector<QRgb> table = HeadPalette(bytes, 2);
    if (table[0] == table[1])
        table = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    return table;
}

QVector<QRgb> PaletteAt(std::span<const uint8_t> bytes, size_t start)
{
    QVector<QRgb> table;
    for (size_t i = 0; i < 256; ++i)
        table.push_back(qRgb(bytes[start + 3 * i], bytes[start + 3 * i + 1], bytes[start + 3 * i + 2]));
    return table;
}

QVector<QRgb> PaletteRightAfterData(std::span<const uint8_t> bytes, size_t end)
{
    // The test of end comes first, so the subtraction after it cannot wrap below zero.
    if (end < bytes.size() && bytes[end] == kPaletteMarker && bytes.size() - end - 1 >= kPaletteSize)
        return PaletteAt(bytes, end + 1);
    return QVector<QRgb>(256, qRgb(0, 0, 0));
}

// The leftmost pixel sits in the highest bits. With 2 bits per pixel, x = 5 starts at bit 10: byte
// 1, shift 8 - 2 - 2 = 4.
int PackedIndex(const uint8_t* line, int x, int bitsPerPixel)
{
    const int bit = x * bitsPerPixel;
    const int shift = 8 - bitsPerPixel - (bit % 8);
    return (line[bit / 8] >> shift) & ((1 << bitsPerPixel) - 1);
}

// The planes of a line lie one after another, bytesPerLine apart, and plane p supplies bit p of
// the index: a pixel set in planes 0 and 2 has index 5.
int PlanarIndex(const uint8_t* line, int x, int planes, int bytesPerLine)
{
    int index = 0;
    for (int p = 0; p < planes; ++p) {
        const uint8_t byte = line[p * bytesPerLine + x / 8];
        index |= ((byte >> (7 - x % 8)) & 1) << p;
    }
    return index;
}

}  // namespace

bool LooksLikePcx(std::span<const uint8_t> bytes)
{
    return bytes.size() >= kHeadSize && bytes[0] == kSignature && bytes[2] == kRunLengthEncoding;
}

PcxReadResult DecodePcx(std::span<const uint8_t> bytes, PcxPaletteRule rule)
{
    if (!LooksLikePcx(bytes))
        return Failure("not a Paintbrush picture");
    PcxHead head;
    head.bitsPerPixel = bytes[3];
    head.planes = bytes[65];
    const int xMin = ReadU16(bytes, 4);
    const int yMin = ReadU16(bytes, 6);
    const int xMax = ReadU16(bytes, 8);
    const int yMax = ReadU16(bytes, 10);
    head.bytesPerLine = ReadU16(bytes, 66);
    if (xMax < xMin || yMax < yMin)
        return Failure("picture window is empty");
    // Both corners belong to the picture, so columns 0 to 319 make a width of 320.
    head.width = xMax - xMin + 1;
    head.height = yMax - yMin + 1;
    if (!IsSupportedLayout(head.bitsPerPixel, head.planes))
        return Failure("unsupported bits per pixel or plane count");
    if (head.width > kMaxPictureSide || head.height > kMaxPictureSide ||
        int64_t{head.width} * head.height > kMaxPicturePixels)
        return Failure("picture too large");
    // Compared in bits: 10 pixels of 1 bit fit a line of 2 bytes but not of 1. The pixel loops
    // rely on this to stay inside their line.
    if (head.bytesPerLine * 8 < head.width * head.bitsPerPixel)
        return Failure("line length shorter than the picture width");

    const size_t lineBytes = static_cast<size_t>(head.bytesPerLine) * head.planes;
    if (lineBytes * head.height > MostDecodedBytes(bytes.size() - kHeadSize))
        return Failure("picture data truncated");
    // Passing the bound does not prove the data complete, as it assumes full runs; DecodeLines
    // still finds data that ends early.
    std::vector<uint8_t> lines;
    size_t end = 0;
    if (!DecodeLines(bytes, lineBytes * head.height, &lines, &end))
        return Failure("picture data truncated");

    PcxReadResult result;
    // Red, green and blue each fill one plane of the line. There is no palette, so this branch
    // returns before the search for one.
    if (head.planes == 3) {
        result.image = QImage(head.width, head.height, QImage::Format_RGB32);
        for (int y = 0; y < head.height; ++y) {
            const uint8_t* line = lines.data() + y * lineBytes;
            auto* row = reinterpret_cast<QRgb*>(result.image.scanLine(y));
            for (int x = 0; x < head.width; ++x)
                row[x] = qRgb(line[x], line[head.bytesPerLine + x], line[2 * head.bytesPerLine + x]);
        }
        result.ok = true;
        return result;
    }

    QVector<QRgb> table;
    if (head.bitsPerPixel == 8 && rule == PcxPaletteRule::RightAfterData) {
        table = PaletteRightAfterData(bytes, end);
    } else if (head.bitsPerPixel == 8) {
        // The 256-colour palette is the last 769 bytes; it must follow the picture data.
        if (bytes.size() < end + 1 + kPaletteSize || bytes[bytes.size() - kPaletteSize - 1] != kPaletteMarker)
            return Failure("256-colour palette missing");
        table = PaletteAt(bytes, bytes.size() - kPaletteSize);
    } else if (head.bitsPerPixel == 1 && head.planes == 1) {
        table = MonochromePalette(bytes);
    } else {
        // Gives 4 colours for 2 bits, and 16 for 4 bits or for four planes of 1 bit.
        table = HeadPalette(bytes, 1 << (head.bitsPerPixel * head.planes));
    }

    result.image = QImage(head.width, head.height, QImage::Format_Indexed8);
    result.image.setColorTable(table);
    for (int y = 0; y < head.height; ++y) {
        const uint8_t* line = lines.data() + y * lineBytes;
        // QImage pads its rows to four bytes, so the row pointer is fetched anew for each line.
        uchar* row = result.image.scanLine(y);
        for (int x = 0; x < head.width; ++x) {
            if (head.planes == 4)
                row[x] = static_cast<uchar>(PlanarIndex(line, x, head.planes, head.bytesPerLine));
            else if (head.bitsPerPixel == 8)
                row[x] = line[x];
            else
                row[x] = static_cast<uchar>(PackedIndex(line, x, head.bitsPerPixel));
        }
    }
    result.ok = true;
    return result;
}

namespace {

// A value of 0xC0 or more would be read as a count if it stood alone, so even a single one becomes
// a run: 0xC8 is written as 0xC1 0xC8. The count must be 1 to 63, or it would spill into the mark
// bits.
void AppendRun(std::vector<uint8_t>& out, uint8_t value, int count)
{
    if (count == 1 && (value & 0xC0) != 0xC0) {
        out.push_back(value);
        return;
    }
    out.push_back(static_cast<uint8_t>(0xC0 | count));
    out.push_back(value);
}

// Runs never cross a scan line, so every reader can decode line by line.
void EncodeLine(std::vector<uint8_t>& out, const std::vector<uint8_t>& line)
{
    size_t i = 0;
    while (i < line.size()) {
        const uint8_t value = line[i];
        int count = 1;
        // Longer runs are split: 100 equal bytes become runs of 63 and 37.
        while (i + count < line.size() && line[i + count] == value && count < kMaxRun)
            ++count;
        AppendRun(out, value, count);
        i += count;
    }
}

uint8_t Red(uint32_t rgb)
{
    return static_cast<uint8_t>(rgb >> 16);
}
uint8_t Green(uint32_t rgb)
{
    return static_cast<uint8_t>(rgb >> 8);
}
uint8_t Blue(uint32_t rgb)
{
    return static_cast<uint8_t>(rgb);
}

}  // namespace

std::vector<uint8_t> EncodePcx(const IndexedPicture& picture)
{
    if (!picture.IsValid() || picture.width > 0xFFFF || picture.height > 0xFFFF)
        return {};
    // Rounds up to an even length: 5 becomes 6, while 6 stays.
    const int bytesPerLine = picture.width + (picture.width % 2);
    std::vector<uint8_t> out;
    out.reserve(kHeadSize + picture.pixels.size() + 1 + kPaletteSize);
    out.push_back(kSignature);
    out.push_back(5);  // version 3.0 and later: palette after the data
    out.push_back(kRunLengthEncoding);
    out.push_back(8);
    AppendU16(out, 0);
    AppendU16(out, 0);
    AppendU16(out, picture.width - 1);
    AppendU16(out, picture.height - 1);
    AppendU16(out, 72);
    AppendU16(out, 72);
    for (int i = 0; i < 16; ++i) {
        out.push_back(Red(picture.palette[i]));
        out.push_back(Green(picture.palette[i]));
        out.push_back(Blue(picture.palette[i]));
    }
    // This byte fills offset 64, which puts the plane count at 65 and the line length at 66, where
    // DecodePcx reads them.
    out.push_back(0);
    out.push_back(1);
    AppendU16(out, bytesPerLine);
    AppendU16(out, 1);  // colour palette
    // Pads the head with zeros so that the picture data starts at byte 128.
    out.resize(kHeadSize, 0);

    // With an odd width the extra last byte is never copied over and stays 0.
    std::vector<uint8_t> line(bytesPerLine, 0);
    for (int y = 0; y < picture.height; ++y) {
        const auto first = picture.pixels.begin() + static_cast<ptrdiff_t>(y) * picture.width;
        std::copy(first, first + picture.width, line.begin());
        EncodeLine(out, line);
    }
    // The palette is both right after the data and last in the file, so either PcxPaletteRule
    // finds it.
    out.push_back(kPaletteMarker);
    for (uint32_t rgb : picture.palette) {
        out.push_back(Red(rgb));
        out.push_back(Green(rgb));
        out.push_back(Blue(rgb));
    }
    return out;
}

}  // namespace platform
