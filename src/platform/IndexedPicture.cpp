/*
 * Matches colours against a palette and turns palette pictures into Qt images.
 */
#include "platform/IndexedPicture.h"

#include <algorithm>

namespace platform {

namespace {

int Channel(uint32_t rgb, int shift)
{
    return static_cast<int>((rgb >> shift) & 0xFF);
}

}  // namespace

int NearestColorIndex(std::span<const uint32_t> palette, uint32_t rgb)
{
    int best = 0;
    // Above the largest possible distance, 3 * 255 * 255 = 195075, so the first entry always
    // becomes the starting match.
    int bestDistance = 3 * 256 * 256;
    for (int i = 0; i < static_cast<int>(palette.size()); ++i) {
        const int dr = Channel(rgb, 16) - Channel(palette[i], 16);
        const int dg = Channel(rgb, 8) - Channel(palette[i], 8);
        const int db = Channel(rgb, 0) - Channel(palette[i], 0);
        const int distance = dr * dr + dg * dg + db * db;
        // Strictly smaller only, so the first of equally near colours stays.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
            if (distance == 0)
                break;
        }
    }
    return best;
}

QImage ToIndexedImage(const IndexedPicture& picture)
{
    if (!picture.IsValid())
        return {};
    QImage image(picture.width, picture.height, QImage::Format_Indexed8);
    // A failed allocation leaves a null image, which has no scan lines to write to.
    if (image.isNull())
        return image;
    QList<QRgb> table;
    // qRgb sets the alpha to 255; the palette's own values carry none and would read as
    // transparent.
    for (uint32_t rgb : picture.palette)
        table.push_back(qRgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
    image.setColorTable(table);
    // Copied row by row because QImage aligns lines to four bytes: a picture 5 pixels wide has
    // lines of 8.
    for (int y = 0; y < picture.height; ++y)
        std::copy_n(picture.pixels.begin() + static_cast<ptrdiff_t>(y) * picture.width, picture.width,
                    image.scanLine(y));
    return image;
}

}  // namespace platform
