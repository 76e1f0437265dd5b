#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/TagImage.h"
#include "inspector/core/TrendArchiveManager.h"
#include "inspector/core/TrendArchiveWiring.h"
#include "inspector/core/ui/PressLogRuntime.h"
#include "inspector/screen/CurveDiagramRecord.h"
#include "inspector/screen/GraphicInterface.h"
#include "inspector/screen/MaskManager.h"

namespace {

constexpr unsigned kHighestMask = 20;

// The whole runtime on the compiled example, whose line mask shows the press log in a
// curve diagram.
class CurveDiagramOnExample : public test::PressLogRuntime {
protected:
    // Tag k of the press log at (k + 1) thirds of its range, so that the curves lie apart.
    static void ValuesApart()
    {
        for (int k = 0; k < Archives().Block(0).tagCount; ++k) {
            const CTrendArchiveManager::COneGraphTag tag = Archives().GetTagRef(0, k);
            ASSERT_NE(g_tagImage->GetTagDef(tag.type, tag.index), nullptr);
            const STagLimits limits = g_tagImage->GetLimits(tag.type);
            g_tagImage->SetValue(tag.type, tag.index, limits.minimum + (limits.maximum - limits.minimum) / 3 * static_cast<uint32_t>(k + 1));
        }
    }
    // Shows the mask that holds the curve diagram; its record as compiled.
    bool ShowLineMask(SCurveDiagramRecord& record)
    {
        for (unsigned number = 1; number <= kHighestMask; ++number) {
            g_maskManager->ChangeMask(number, false, 0, 0, 0, 0, 0, false);
            const CMaskRecord& mask = g_maskManager->CurrentMask();
            const int found = CMaskManager::FindObjectOfType(mask, 0, ObjectType::CurveDiagram);
            if (g_maskManager->CurrentMaskNumber() != number || found == CMaskManager::kNoObject)
                continue;
            const auto index = static_cast<size_t>(found);
            return record.Read(SObjectView{mask.Object(index), mask.ObjectBytes(index), mask.ObjectSize(index)});
        }
        return false;
    }
    static int PixelsInPlot(const SCurveDiagramRecord& record, int color)
    {
        g_graphic->SetActivePage(0);
        int count = 0;
        for (int y = record.plot.y1; y < record.plot.y2; ++y)
            for (int x = record.plot.x1; x <= record.plot.x2; ++x)
                count += g_graphic->GetPixel(x, y) == color ? 1 : 0;
        return count;
    }
};

TEST_F(CurveDiagramOnExample, TheLineMaskShowsThePressLogRecordedAfterARestart)
{
    Start();
    MotorRuns(true);
    ValuesApart();
    Seconds(11);
    Restart();
    ASSERT_TRUE(Archives().State(0).Recording()) << Joined();
    ValuesApart();
    // The start sample after the restart and three more.
    Seconds(16);
    SCurveDiagramRecord record;
    ASSERT_TRUE(ShowLineMask(record)) << Joined();
    EXPECT_EQ(record.blockNumber, Archives().Block(0).number);
    ASSERT_EQ(record.curves.size(), 2u);
    ASSERT_NE(record.curves[0].color, record.plotColor);
    ASSERT_NE(record.curves[0].color, record.curves[1].color);
    EXPECT_GT(PixelsInPlot(record, record.plotColor), 0) << "the plot is drawn";
    const int before = PixelsInPlot(record, record.curves[0].color);
    EXPECT_GT(before, 4) << "the curve of the samples recorded since the restart";
    EXPECT_GT(PixelsInPlot(record, record.curves[1].color), 4) << "the second curve";
    // A sample taken while the mask is shown lengthens the curve.
    Seconds(5);
    EXPECT_GT(PixelsInPlot(record, record.curves[0].color), before) << Joined();
}

}  // namespace
