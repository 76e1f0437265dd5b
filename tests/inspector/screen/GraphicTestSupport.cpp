/*
 * Installs the English screen texts before the tests start and gives the screen tests a panel
 * whose drawing can be read back by palette index. InitPanel loads the palette of DistinctPalette;
 * PixelsOfColor turns an index back into its colour and scans the active page for it, and BoundsOf
 * reduces the points found to a rectangle.
 */
#include "GraphicTestSupport.h"

#include <filesystem>

#include "inspector/screen/ScreenTexts.h"
#include "platform/StringTable.h"

namespace screentest {

namespace {

// The tests run outside the program folder, so they read the English library the build
// put there.
[[maybe_unused]] const bool kLibraryInstalled = [] {
    // Static, because the text source installed below reads the library long after this
    // initialiser has returned.
    static platform::StringTable library;
    library.Load(std::filesystem::path(VANTREL_PROGRAM_DIR) / "VanEng.str");
    InstallScreenTextSource([](unsigned number) { return library.Text(number); });
    return true;
}();

}  // namespace

std::array<PaletteEntry, 256> DistinctPalette()
{
    std::array<PaletteEntry, 256> palette{};
    // Index 100 gives red 100, green 300 & 0xFF = 44 and blue 500 & 0xFF = 244.
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = PaletteEntry{static_cast<uint8_t>(i), static_cast<uint8_t>((i * 3) & 0xFF),
                                  static_cast<uint8_t>((i * 5) & 0xFF), 0};
    return palette;
}

bool InitPanel(CGdiGraphicInterface& graphic, RecordingHost& host, int width, int height, int paletteCount)
{
    static const std::array<PaletteEntry, 256> palette = DistinctPalette();
    return graphic.Init(width, height, palette.data(), paletteCount, nullptr, 3, &host, "Arial", kPanelFontCount) ==
           1;
}

std::vector<QPoint> PixelsOfColor(CGdiGraphicInterface& graphic, int index)
{
    std::vector<QPoint> found;
    const QImage* page = graphic.PageImage(graphic.ActivePage());
    if (!page)
        return found;
    PaletteEntry entry;
    graphic.GetPaletteColor(&entry, index);
    // qRgb sets alpha to 255, so the comparison below masks the top byte.
    const QRgb wanted = qRgb(entry.red, entry.green, entry.blue);
    for (int y = 0; y < page->height(); ++y)
        for (int x = 0; x < page->width(); ++x)
            if ((page->pixel(x, y) & 0x00FFFFFFu) == (wanted & 0x00FFFFFFu))
                found.emplace_back(x, y);
    return found;
}

QRect BoundsOf(const std::vector<QPoint>& pixels)
{
    // A null rectangle united with another gives the other, so no first point needs special
    // treatment.
    QRect bounds;
    for (const QPoint& p : pixels)
        bounds = bounds.united(QRect(p, QSize(1, 1)));
    return bounds;
}

}  // namespace screentest
