// Writes the seven system bitmaps into the folder given: 32 x 32 pictures of a few
// colours, drawn pixel by pixel from simple shapes, as 8-bit BMP files.
//
//   sysbitmaps_tool <folder>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/BmpFile.h"
#include "platform/FileBytes.h"
#include "platform/IndexedPicture.h"

namespace {

// Pixel centres run from -15.5 to 15.5 on both axes, so the shapes' limits have to stay within
// about 16 of the centre.
constexpr int kSide = 32;

// Each value is also the palette index stored in the pixels, so Colours() must fill an entry for
// every name here.
enum Colour : uint8_t { Back, Black, White, Red, Green, Blue, Yellow, Grey };

platform::PictureColors Colours()
{
    platform::PictureColors colours{};
    colours[Back] = platform::MakePictureColor(0xC0, 0xC0, 0xC0);
    colours[Black] = platform::MakePictureColor(0, 0, 0);
    colours[White] = platform::MakePictureColor(0xFF, 0xFF, 0xFF);
    colours[Red] = platform::MakePictureColor(0xFF, 0, 0);
    colours[Green] = platform::MakePictureColor(0, 0x80, 0);
    colours[Blue] = platform::MakePictureColor(0, 0, 0xFF);
    colours[Yellow] = platform::MakePictureColor(0xFF, 0xFF, 0);
    colours[Grey] = platform::MakePictureColor(0x80, 0x80, 0x80);
    return colours;
}

// The colour of a pixel, given its centre measured from the picture's centre.
using Shape = std::function<Colour(double x, double y)>;

bool InRing(double x, double y, double inner, double outer)
{
    const double r = std::hypot(x, y);
    return r >= inner && r <= outer;
}

// Projects the point onto the segment and clamps to its ends, which gives strokes round caps. The
// width is the full thickness, and the two end points must differ, or the division is 0 / 0.
bool NearSegment(double x, double y, double x1, double y1, double x2, double y2, double width)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double t = std::clamp(((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x - (x1 + t * dx), y - (y1 + t * dy)) <= width / 2;
}

Colour Wait(double x, double y)
{
    const bool frame = std::abs(y) > 12 && std::abs(y) <= 14 && std::abs(x) <= 10;
    // The half-width grows with the distance from the middle: at y = 0.5 it is 1.375, a neck two
    // pixels wide, and at y = 11.5 it is 9.625.
    const bool glass = std::abs(y) <= 12 && std::abs(x) <= std::abs(y) * 0.75 + 1;
    if (frame)
        return Black;
    if (glass)
        return y > 4 || (y < 0 && y > -3) ? Yellow : White;
    return Back;
}

Colour Warning(double x, double y)
{
    // The tip is at the top, as y grows with the row. At y = 11.5 the half-width is 24.5 * 0.55 =
    // 13.475, so that row is 26 pixels wide.
    const bool triangle = y >= -13 && y <= 12 && std::abs(x) <= (y + 13) * 0.55;
    if (!triangle)
        return Back;
    const bool mark = std::abs(x) <= 1.5 && ((y >= -5 && y <= 4) || (y >= 7 && y <= 9));
    return mark ? Black : Yellow;
}

Colour NoTouch(double x, double y)
{
    if (InRing(x, y, 10, 14) || NearSegment(x, y, -8, -8, 8, 8, 4))
        return Red;
    return std::hypot(x, y) < 10 ? White : Back;
}

Colour TouchOk(double x, double y)
{
    if (NearSegment(x, y, -10, 0, -3, 8, 4) || NearSegment(x, y, -3, 8, 11, -9, 4))
        return Green;
    return Back;
}

Colour Question(double x, double y)
{
    if (std::hypot(x, y) > 14)
        return Back;
    // The ring around (0, -5) loses its lower left quarter, and the short stroke leads from its
    // open end back to the middle, above the dot.
    const bool hook = (InRing(x, y + 5, 4, 7) && (y + 5 < 1 || x > 0)) || NearSegment(x, y, 5, -2, 0, 4, 3);
    const bool dot = std::hypot(x, y - 8) <= 2;
    return hook || dot ? White : Blue;
}

// A sheet of paper with lines, for the two recipe pictures.
Colour Sheet(double x, double y)
{
    if (x < -9 || x > 7 || y < -13 || y > 13)
        return Back;
    if (x < -8 || x > 6 || y < -12 || y > 12)
        return Black;
    // The border test above has already taken row 0, so the grey lines fall on rows 5, 10, 15 and
    // 20.
    const int row = static_cast<int>(std::floor(y + 13));
    return row % 5 == 0 && x > -6 && x < 4 ? Grey : White;
}

Colour RecipeLoad(double x, double y)
{
    // The head narrows from a half-width of 8 at y = 4 to a point at y = 12. The arrow is tested
    // before the sheet, so it covers the paper.
    const bool arrow = (std::abs(x - 8) <= 1.5 && y >= -10 && y <= 6) || (y >= 4 && y <= 12 && std::abs(x - 8) <= 12 - y);
    return arrow ? Blue : Sheet(x - 3, y);
}

Colour RecipeChange(double x, double y)
{
    if (NearSegment(x, y, 12, -12, -2, 6, 4))
        return Red;
    return Sheet(x - 3, y);
}

platform::IndexedPicture Draw(const Shape& shape)
{
    platform::IndexedPicture picture;
    picture.width = kSide;
    picture.height = kSide;
    picture.palette = Colours();
    // Pixels are appended row by row, lowest y first. The added 0.5 samples pixel centres: column
    // 0 gives -15.5 and column 31 gives 15.5.
    for (int row = 0; row < kSide; ++row)
        for (int column = 0; column < kSide; ++column)
            picture.pixels.push_back(shape(column + 0.5 - kSide / 2.0, row + 0.5 - kSide / 2.0));
    return picture;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::vector<std::pair<const char*, Shape>> pictures = {
        {"wait.bmp", Wait},         {"warning.bmp", Warning},         {"no_touch.bmp", NoTouch},
        {"touch_ok.bmp", TouchOk},  {"question.bmp", Question},       {"r_load.bmp", RecipeLoad},
        {"r_change.bmp", RecipeChange},
    };
    for (const auto& [name, shape] : pictures) {
        const std::string path = (folder / name).string();
        // The first failed write ends the run with 1, leaving the pictures already written in
        // place; wrong usage returns 2.
        if (!platform::WriteFileBytes(path, platform::EncodeBmp8(Draw(shape))).ok) {
            std::fprintf(stderr, "sysbitmaps: %s cannot be written\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
