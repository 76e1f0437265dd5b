#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <memory>
#include <vector>

#include "designer/base/Palette.h"
#include "designer/editor/MaskDC.h"
#include "designer/model/PaletteColors.h"

namespace test {

// Palette indexes of the drawing tests' project palette.
enum RenderIndex { kBlackIndex, kWhiteIndex, kGreyIndex, kRedIndex, kGreenIndex, kBlueIndex, kYellowIndex,
                   kSilverIndex, kCyanIndex };

inline const QRgb kMarker = qRgb(255, 0, 255);

// A 200 x 200 page of the marker colour, drawn on through a MaskDC with a small project
// palette and the frame colours black, white and grey.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_palette.CreatePalette({{0, 0, 0, 0}, {255, 255, 255, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},
                                 {0, 255, 0, 0}, {0, 0, 255, 0}, {255, 255, 0, 0}, {192, 192, 192, 0},
                                 {0, 255, 255, 0}});
        SetProjectPalette(&m_palette);
        m_page.fill(kMarker);
        m_painter = std::make_unique<QPainter>(&m_page);
        m_dc.painter = m_painter.get();
        m_dc.colors.frame = kBlackIndex;
        m_dc.colors.lightBevel = kWhiteIndex;
        m_dc.colors.darkBevel = kGreyIndex;
        m_dc.colors.errorText = kRedIndex;
        m_dc.colors.errorBack = kSilverIndex;
    }
    void TearDown() override { SetProjectPalette(nullptr); }

    // Ends painting and gives the panel pixel.
    QRgb At(int x, int y)
    {
        Finish();
        return m_page.pixel(x, y);
    }
    void Finish()
    {
        if (m_painter && m_painter->isActive())
            m_painter->end();
    }
    // How many pixels of the colour the panel rectangle holds.
    int Count(const QRect& area, QRgb color)
    {
        Finish();
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += m_page.pixel(x, y) == color ? 1 : 0;
        return count;
    }
    // Pixels of another colour than the ones given.
    int CountOther(const QRect& area, std::vector<QRgb> colors)
    {
        Finish();
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += std::find(colors.begin(), colors.end(), m_page.pixel(x, y)) == colors.end() ? 1 : 0;
        return count;
    }

    CPalette m_palette;
    QImage m_page{200, 200, QImage::Format_RGB32};
    std::unique_ptr<QPainter> m_painter;
    MaskDC m_dc;
};

inline const QRgb kBlack = qRgb(0, 0, 0);
inline const QRgb kWhite = qRgb(255, 255, 255);
inline const QRgb kGrey = qRgb(128, 128, 128);
inline const QRgb kRed = qRgb(255, 0, 0);
inline const QRgb kGreen = qRgb(0, 255, 0);
inline const QRgb kBlue = qRgb(0, 0, 255);
inline const QRgb kYellow = qRgb(255, 255, 0);
inline const QRgb kSilver = qRgb(192, 192, 192);
inline const QRgb kCyan = qRgb(0, 255, 255);

}  // namespace test
