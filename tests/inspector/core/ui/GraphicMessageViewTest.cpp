/*
 * Starts the runtime's graphics against a recording host and checks, pixel by pixel, what system
 * messages leave on the display page. SetUp points g_baseDirectory and g_graphic at members of the
 * fixture, and InitRuntimeGraphics then works through those globals, so the tests can read the
 * result from the fixture's own graphic. Messages go in through ReportSystemMessage; they come out
 * as pixels, as boxes kept by the host or as time passed on the host's clock.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/RuntimePalette.h"
#include "inspector/core/SystemMessages.h"
#include "inspector/core/ui/GraphicMessageView.h"
#include "inspector/core/ui/HostRuntimeParts.h"
#include "inspector/screen/GdiGraphicInterface.h"
#include "inspector/screen/GraphicTestSupport.h"
#include "inspector/screen/GraphicTypes.h"
#include "support/TempDir.h"

namespace {

// A palette file whose colours are index, index and 255 - index.
std::string PaletteFile()
{
    // The entries start behind 24 zero bytes and take four bytes apiece, which makes 24 + 256 * 4
    // = 1048 bytes. Entry 9 holds 9, 9, 246, 0.
    std::string file(24, '\0');
    // The braced list gives a string of exactly four characters, zero bytes included; a C string
    // would end at the first zero, which for entry 0 is its first byte.
    for (int i = 0; i < 256; ++i)
        file += std::string{static_cast<char>(i), static_cast<char>(i), static_cast<char>(255 - i), 0};
    return file;
}

class GraphicMessages : public testing::Test {
protected:
    void SetUp() override
    {
        ResetRuntimeState();
        InitSystemMessageTable();
        // Takes the log lines and drops them, as the tests look at the screen.
        InstallSystemMessageLog([](const std::string&) {});
        // The palette is written below this same folder, so the two lines belong together.
        g_baseDirectory = folder.Path().string() + "/";
        folder.Write("APPL/P.PVF", PaletteFile());
        g_graphic = &graphic;
    }
    void TearDown() override
    {
        InstallSystemMessageLog({});
        ResetRuntimeState();
    }
    // The palette index of a display page pixel.
    int Pixel(int x, int y)
    {
        // GetPixel takes no page, so the display page is made active first, and it stays active
        // after the call.
        graphic.SetActivePage(GraphicPage::Display);
        return graphic.GetPixel(x, y);
    }
    // Both corners belong to the area: y1 = 0 and y2 = 9 search ten rows.
    bool AnyPixelOf(int colour, int x1, int y1, int x2, int y2)
    {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                if (Pixel(x, y) == colour)
                    return true;
        return false;
    }

    test::TempDir folder;
    // Its clock moves only while the graphics wait, so a display time passes at once.
    screentest::RecordingHost host;
    // Declared after host, whose address it takes, and therefore destroyed before it.
    CGdiGraphicInterface graphic{&host};
};

TEST_F(GraphicMessages, TheGraphicsStartOnThePanelSizeWithTheProjectPalette)
{
    CHostRuntimeParts parts;
    ASSERT_TRUE(parts.InitRuntimeGraphics(&host));
    EXPECT_TRUE(graphic.IsReady());
    EXPECT_EQ(graphic.GetPageWidth(GraphicPage::Display), kDefaultPanelWidth);
    EXPECT_EQ(graphic.GetPageHeight(GraphicPage::Display), kDefaultPanelHeight);
    PaletteEntry entry;
    // Blue tells the project's palette apart: 255 - 9 = 246.
    graphic.GetPaletteColor(&entry, 9);
    EXPECT_EQ(entry.red, 9);
    EXPECT_EQ(entry.blue, 246);
}

TEST_F(GraphicMessages, WithoutPaletteTheStartEndsWithMessageFifteen)
{
    std::filesystem::remove(folder.Path() / "APPL" / "P.PVF");
    CHostRuntimeParts parts;
    EXPECT_FALSE(parts.InitRuntimeGraphics(&host));
    EXPECT_FALSE(graphic.IsReady());
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_NE(host.boxes[0].text.find("<15> System palette (*.PVF) not found or defect !"), std::string::npos);
}

TEST_F(GraphicMessages, TheStartupLogWritesErrorsInColourNineFromTheTop)
{
    CHostRuntimeParts parts;
    ASSERT_TRUE(parts.InitRuntimeGraphics(&host));
    g_startupLogMode = true;
    ReportSystemMessage(17, "X.VFX");
    // The first log line starts at y = 10, so the next one is due at 10 + lineHeight.
    const int lineHeight = graphic.GetFontHeight();
    EXPECT_TRUE(AnyPixelOf(kErrorMessageColour, 40, 10, 300, 10 + lineHeight)) << "the text beside the number";
    EXPECT_TRUE(AnyPixelOf(kErrorMessageColour, 0, 10, 39, 10 + lineHeight)) << "the number";
    EXPECT_FALSE(AnyPixelOf(kErrorMessageColour, 0, 0, 300, 9));
    EXPECT_EQ(GetStartupLogPosition(), 10 + lineHeight);
}

TEST_F(GraphicMessages, ABoxStandsForItsDisplayTimeAndTheScreenUnderItComesBack)
{
    CHostRuntimeParts parts;
    ASSERT_TRUE(parts.InitRuntimeGraphics(&host));
    const int centreX = kDefaultPanelWidth / 2;
    const int centreY = kDefaultPanelHeight / 2;
    const int before = Pixel(centreX, centreY);
    // The host's clock moves by waiting, so the difference is how long the message held the
    // caller.
    const int64_t start = host.now;
    ReportSystemMessage(35);
    EXPECT_GE(host.now - start, 1000) << "the display time";
    EXPECT_EQ(Pixel(centreX, centreY), before);
    g_initDrawPhase = true;
    ReportSystemMessage(35);
    // Searches 11 x 11 pixels, since the centre pixel itself may fall between the strokes of the
    // text.
    EXPECT_TRUE(AnyPixelOf(kInfoMessageColour, centreX - 5, centreY - 5, centreX + 5, centreY + 5))
        << "kept during the start-up's draw phase";
}

TEST_F(GraphicMessages, AClosedBoxLeavesNoLineOnItsRightAndBottomEdges)
{
    CHostRuntimeParts parts;
    ASSERT_TRUE(parts.InitRuntimeGraphics(&host));
    constexpr int kMaskColour = 5;
    graphic.SetActivePage(GraphicPage::Display);
    graphic.SetFillColor(kMaskColour);
    graphic.FillRect(0, 0, kDefaultPanelWidth - 1, kDefaultPanelHeight - 1);
    // The box of the strip page's size centred on the display page: 620 x 40 from (10, 220).
    const int x1 = (kDefaultPanelWidth - graphic.GetPageWidth(GraphicPage::Strip)) / 2;
    const int y1 = (kDefaultPanelHeight - graphic.GetPageHeight(GraphicPage::Strip)) / 2;
    const int x2 = x1 + graphic.GetPageWidth(GraphicPage::Strip);
    const int y2 = y1 + graphic.GetPageHeight(GraphicPage::Strip);
    ReportSystemMessage(35);
    // Goes one pixel beyond the box on all sides, x from 9 to 631 and y from 219 to 261, so that
    // column x2 and row y2 are covered too.
    for (int y = y1 - 1; y <= y2 + 1; ++y)
        for (int x = x1 - 1; x <= x2 + 1; ++x)
            ASSERT_EQ(Pixel(x, y), kMaskColour) << "at " << x << ", " << y;
}

}  // namespace
