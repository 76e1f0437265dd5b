#pragma once

#include <span>
#include <string>
#include <vector>

#include <QImage>

#include "inspector/screen/GraphicTypes.h"

// Results of CPanelPicture::Load.
namespace PictureLoad {
inline constexpr int Loaded = 0;  // also: a name of no picture kind read here, nothing loaded
inline constexpr int CannotOpen = 1;
inline constexpr int BadHeader = 2;
inline constexpr int ReadError = 3;  // also: head and colour table longer than 1200 bytes
inline constexpr int NoMemory = 4;   // also: a picture is loaded already
inline constexpr int HeaderValid = 5;
inline constexpr int NoBitmap = 6;
inline constexpr int Unsupported = 7;  // JPG, GIF, TGA, and compressed bitmaps
inline constexpr int NotEightBit = 8;
}  // namespace PictureLoad

// One picture of the project for the time of one drawing or saving: 8-bit BMP and PCX
// files are loaded with their own colour table, and a page is written as an 8-bit BMP
// file with the project palette. Every failure is a result; nothing is reported here.
class CPanelPicture {
public:
    CPanelPicture() = default;
    virtual ~CPanelPicture() = default;

    // Chooses the reader by the last three characters of the name, in any case.
    virtual int Load(const std::string& name, bool headerOnly);
    // Writes the page image as an 8-bit bitmap whose colour table is the palette (256
    // entries; those it lacks are black): each pixel becomes the nearest palette colour.
    // 1 when written, else 0; a failed write leaves the file as it was.
    virtual int Save(const std::string& name, const QImage& bitmap, std::span<const PaletteEntry> palette);
    // The whole picture 1:1 with its top-left corner at the point; 0 when none is loaded.
    virtual int DrawAt(QImage& page, const PanelPoint& point);
    // The whole picture stretched into x1..x2 - 1, y1..y2 - 1 by repeating or dropping
    // pixels; 0 when none is loaded or the rectangle is empty.
    virtual int DrawStretched(QImage& page, const PanelRect& rect);

    bool IsLoaded() const { return !m_image.isNull(); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The loaded picture (indexed, with the file's colours).
    const QImage& Image() const { return m_image; }

private:
    int LoadBmp(const std::vector<uint8_t>& bytes, bool headerOnly);
    int LoadPcx(const std::vector<uint8_t>& bytes, bool headerOnly);
    int Keep(QImage image);

    QImage m_image;
    int m_width = 0;
    int m_height = 0;
};
