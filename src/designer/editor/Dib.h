#pragma once

#include <string>

#include <QImage>

#include "designer/editor/MaskRect.h"
#include "platform/IndexedPicture.h"

class QPainter;

// The picture of a bitmap object or of a state in bitmap mode: an uncompressed BMP of 1,
// 4 or 8 bits per pixel or an 8-bit PCX file, held as an 8-bit indexed image and drawn
// upright in mask coordinates. Pictures of other kinds are refused with a result code,
// on which the drawing converts the file first.
class CDib {
public:
    // Results of Load.
    enum LoadResult {
        kLoaded = 0,
        kCannotOpen = 1,
        kWrongKind = 2,      // bad signature, short head, a PCX that is not version 5 with 8 bits
        kDamaged = 3,        // head block over 1200 bytes, short data, empty or oversized picture
        kAlreadyLoaded = 4,
        kInfoOnly = 5,       // only the information was asked for
        kNoSection = 6,      // the picture could not be made
        kUnsupportedType = 7,  // ".jpg", ".gif", ".tga"
        kNeedsConversion = 8,  // more than 8 bits per pixel, compressed, or several PCX planes
    };

    // The largest head block (file head to pixel data) a bitmap may have.
    static constexpr int kMaxHeadBlock = 1200;

    CDib() = default;
    virtual ~CDib() = default;
    CDib(const CDib&) = delete;
    CDib& operator=(const CDib&) = delete;

    // Picks the reader by the last three characters of the path, ignoring case: "bmp" and
    // "pcx"; "jpg", "gif" and "tga" give 7; any other ending loads nothing and gives 0,
    // so callers check GetSize after a 0.
    virtual int Load(const std::string& path, bool infoOnly = false);
    // Writes the picture as an 8-bit bitmap with the full palette: an indexed picture
    // keeps its indexes, any other takes the nearest palette colour of each pixel.
    // False when the picture is empty or the file cannot be written (the old file stays).
    virtual bool Save(const std::string& path, const QImage& bitmap, const platform::PictureColors& palette);
    // The picture at its own size, its upper-left pixel at the point (the upper edge is
    // the larger y). False without a picture.
    virtual bool DrawAt(QPainter& painter, const MaskPoint& upperLeft) const;
    // The whole picture stretched into the rectangle, pixel for pixel as a fill of it.
    virtual bool DrawStretched(QPainter& painter, const MaskRect& rect) const;

    // False while no information is loaded; otherwise the width and height.
    bool GetSize(int* width, int* height) const;
    // The loaded picture; null while only the information (or nothing) is loaded.
    const QImage& Image() const { return m_image; }

private:
    int LoadBmp(const std::string& path, bool infoOnly);
    int LoadPcx(const std::string& path, bool infoOnly);
    int TakeInfo(int width, int height, bool infoOnly);

    bool m_infoLoaded = false;
    int m_width = 0;
    int m_height = 0;
    QImage m_image;
};
