#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/TagImage.h"
#include "inspector/core/TrendArchiveManager.h"
#include "inspector/core/TrendArchiveWiring.h"
#include "inspector/core/ui/PressLogRuntime.h"
#include "inspector/screen/CurveDiagramRecord.h"
#include "inspector/screen/GraphicInterface.h"
#include "inspector/screen/ListObject.h"
#include "inspector/screen/MaskManager.h"
#include "inspector/screen/PopupLayouts.h"
#include "inspector/screen/PopupWindow.h"
#include "inspector/screen/SystemFunctions.h"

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

// The samples of the press log in the ring, oldest first: the time, then each tag's raw value.
std::vector<std::vector<uint32_t>> RingSamples(const CTrendArchiveManager::GraphBlockState& state, int tagCount)
{
    std::vector<std::vector<uint32_t>> samples;
    if (!state.holdsSamples)
        return samples;
    const auto capacity = static_cast<uint32_t>(state.samples.size());
    const uint32_t held = state.count + 1;
    uint32_t index = state.total == state.count ? 0 : (static_cast<uint32_t>(state.writeIndex) + 1) % capacity;
    for (uint32_t i = 0; i < held; ++i, index = (index + 1) % capacity) {
        std::vector<uint32_t> sample{state.samples[index].time};
        for (int k = 0; k < tagCount; ++k)
            sample.push_back(state.samples[index].values[k]);
        samples.push_back(sample);
    }
    return samples;
}

class CurveDiagramAcrossARealRestart : public CurveDiagramOnExample {
protected:
    static std::vector<std::string> ListedFiles()
    {
        std::vector<std::string> names;
        for (const ListItem& item : g_listObject->Items())
            names.push_back(item.Name());
        return names;
    }
    // Selects the file and confirms the list with its return key.
    static bool LoadListed(const std::string& name)
    {
        const std::vector<std::string> names = ListedFiles();
        const auto found = std::find(names.begin(), names.end(), name);
        if (found == names.end())
            return false;
        g_listObject->SetSelectedRow(listkind::ArchiveLoad, g_listObject->GetListIndex(),
                                     static_cast<int>(found - names.begin()));
        CPopupWindow& popup = g_maskManager->Popup();
        for (size_t i = 0; i < popup.Keys().size(); ++i)
            if (popup.Keys()[i].code == PopupCode::Return) {
                popup.HandleKeyboardButton(static_cast<int>(i));
                return true;
            }
        return false;
    }
};

// The panel records while the motor runs and is quit; the next run, on nothing but the
// files of the tree, has closed that recording into an archive file, and the line mask's
// archive key loads it into the diagram.
TEST_F(CurveDiagramAcrossARealRestart, TheRecordingBeforeTheRestartIsShownFromItsArchiveFile)
{
    Start();
    ASSERT_TRUE(Archives().Block(0).HasCurrentFile()) << "the press log keeps its samples on disk";
    MotorRuns(true);
    ValuesApart();
    // The start sample and six periodic ones.
    Seconds(31);
    const int tags = Archives().Block(0).tagCount;
    const std::vector<std::vector<uint32_t>> before = RingSamples(Archives().State(0), tags);
    ASSERT_EQ(before.size(), 7u) << Joined();

    RestartOnAMovedTree();
    ASSERT_TRUE(Archives().State(0).Recording()) << Joined();
    // The recording goes on in a new current file; the one before is an archive file now.
    Seconds(6);
    MotorRuns(true);
    ASSERT_TRUE(Tick());
    MotorRuns(false);
    ASSERT_TRUE(Tick());
    ASSERT_FALSE(Archives().State(0).Recording()) << Joined();

    SCurveDiagramRecord record;
    ASSERT_TRUE(ShowLineMask(record)) << Joined();
    Seconds(1);
    // The two samples since the restart.
    const int shortCurve = PixelsInPlot(record, record.curves[0].color);
    ASSERT_TRUE(OpenArchiveList()) << Joined();
    EXPECT_EQ(ListedFiles(), (std::vector<std::string>{"PRESSLOG1.GDB", "PRESSLOG2.GDB"})) << Joined();
    ASSERT_TRUE(LoadListed("PRESSLOG1.GDB")) << Joined();
    EXPECT_EQ(RingSamples(Archives().State(0), tags), before) << Joined();
    Seconds(1);
    EXPECT_GT(PixelsInPlot(record, record.curves[0].color), shortCurve + 4) << "the curve recorded before the restart";
    EXPECT_GT(PixelsInPlot(record, record.curves[1].color), shortCurve + 4) << "its second curve";
}

}  // namespace
