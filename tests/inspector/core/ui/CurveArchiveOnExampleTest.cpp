#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/TagImage.h"
#include "inspector/core/TrendArchiveManager.h"
#include "inspector/core/TrendArchiveWiring.h"
#include "inspector/core/ui/PressLogRuntime.h"
#include "inspector/screen/GraphicInterface.h"
#include "inspector/screen/ListObject.h"
#include "inspector/screen/MaskManager.h"
#include "inspector/screen/PopupLayouts.h"
#include "inspector/screen/PopupWindow.h"
#include "inspector/screen/SystemFunctions.h"
#include "platform/Files.h"
#include "sim/DravPlcSimulator.h"
#include "support/TempDir.h"

namespace {

constexpr uint16_t kPressLogCode = 2305;

// The whole runtime on the compiled example, whose press log records while the motor
// runs.
class CurveArchiveOnExample : public test::PressLogRuntime {
protected:
    std::string DataFile(const std::string& name) const
    {
        return platform::ResolvePath((example.tree / "DATA" / "LOG" / name).string());
    }
};

TEST_F(CurveArchiveOnExample, ThePressLogRecordsWhileTheMotorRuns)
{
    Start();
    ASSERT_EQ(Archives().BlockCount(), 1);
    EXPECT_EQ(Archives().Block(0).number, 1);
    EXPECT_FALSE(Archives().State(0).Recording());
    MotorRuns(true);
    ASSERT_TRUE(Tick());
    EXPECT_TRUE(Archives().State(0).Recording());
    EXPECT_TRUE(g_systemFunctions->IsStateBitSet(kPressLogCode));
    Seconds(11);
    // The start sample and one every 5 seconds.
    EXPECT_EQ(Archives().State(0).total, 2u);
    MotorRuns(false);
    ASSERT_TRUE(Tick());
    EXPECT_FALSE(Archives().State(0).Recording());
    EXPECT_FALSE(g_systemFunctions->IsStateBitSet(kPressLogCode));
}

TEST_F(CurveArchiveOnExample, TheBlockFunctionStartsThePressLogUnlessItsStopConditionHoldsAndARestartKeepsItRecording)
{
    Start();
    SFunctionRequest request;
    request.code = kPressLogCode;
    // While the stop condition holds the block does not start.
    g_systemFunctions->Execute(request);
    EXPECT_FALSE(Archives().State(0).Recording());
    MotorRuns(true);
    g_systemFunctions->Execute(request);
    EXPECT_TRUE(Archives().State(0).Recording());
    Restart();
    EXPECT_TRUE(Archives().State(0).Recording());
    EXPECT_TRUE(g_systemFunctions->IsStateBitSet(kPressLogCode));
    Seconds(6);
    EXPECT_EQ(Archives().State(0).total, 1u);
}

// The example's press log keeps its current file and three archive files below the data
// folder.
class CurveFilesOnExample : public CurveArchiveOnExample {};

TEST_F(CurveFilesOnExample, RecordsReachTheCurrentFileAndARestartRotatesItIntoAnArchiveFile)
{
    Start();
    ASSERT_TRUE(Archives().Block(0).HasCurrentFile()) << Joined();
    MotorRuns(true);
    ASSERT_TRUE(Tick());
    const std::string current = DataFile("PRESSLOG.TDB");
    ASSERT_FALSE(current.empty()) << Joined();
    Seconds(11);
    // The head and three records of time and two values.
    EXPECT_EQ(std::filesystem::file_size(current), CTrendArchiveManager::kFileHeaderSize + 3 * 12);
    Restart();
    const std::string archive = DataFile("PRESSLOG1.GDB");
    ASSERT_FALSE(archive.empty()) << Joined();
    const std::string text = test::ReadFile(archive);
    EXPECT_NE(text.find("Graph Block No.:\t1\nTag Count:\t2\nTime Span In Sec.:\t5\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\tTemperature\tPressure\n"), std::string::npos) << text;
    EXPECT_TRUE(Archives().State(0).Recording());
    EXPECT_EQ(std::filesystem::file_size(DataFile("PRESSLOG.TDB")), CTrendArchiveManager::kFileHeaderSize + 12);
    // The list of the load function finds the archive file.
    const std::vector<CTrendArchiveManager::SArchiveRow> rows = Archives().FillArchiveFileList(0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "PRESSLOG1.GDB");
}

// The list of the press log's archive files, opened while the log does not record.
class ArchiveListOnExample : public CurveArchiveOnExample {
protected:
    static constexpr size_t kTopField = 3;
    // Inside the field's raised frame.
    static constexpr int kInset = 6;

    // Recordings of the press log closed into its archive files by restarts and a stop.
    void RecordTwoArchiveFiles()
    {
        Start();
        MotorRuns(true);
        ASSERT_TRUE(Tick());
        Seconds(6);
        Restart();
        Seconds(6);
        Restart();
        // The stop condition acts on a change of the motor bit.
        MotorRuns(true);
        ASSERT_TRUE(Tick());
        MotorRuns(false);
        ASSERT_TRUE(Tick());
        ASSERT_FALSE(Archives().State(0).Recording()) << Joined();
        ASSERT_FALSE(DataFile("PRESSLOG2.GDB").empty()) << Joined();
    }
    static std::string SelectedFile()
    {
        const ListItem* row = g_listObject->Item(g_listObject->GetSelectedRow());
        return row != nullptr ? row->Name() : std::string();
    }
    // The pixels of the top field inside its frame that differ from the field's
    // background: what is written in it.
    static int WrittenPixels()
    {
        const PanelRect field = g_maskManager->Popup().Keys()[kTopField].Rect();
        g_graphic->SetActivePage(0);
        const int background = g_graphic->GetPixel(field.x1 + kInset, field.y1 + kInset);
        int written = 0;
        for (int y = field.y1 + kInset; y <= field.y2 - kInset; ++y)
            for (int x = field.x1 + kInset; x <= field.x2 - kInset; ++x)
                written += g_graphic->GetPixel(x, y) != background ? 1 : 0;
        return written;
    }
    // The pixels inside the top field's frame, row by row.
    static std::vector<int> FieldPixels()
    {
        const PanelRect field = g_maskManager->Popup().Keys()[kTopField].Rect();
        g_graphic->SetActivePage(0);
        std::vector<int> pixels;
        for (int y = field.y1 + kInset; y <= field.y2 - kInset; ++y)
            for (int x = field.x1 + kInset; x <= field.x2 - kInset; ++x)
                pixels.push_back(g_graphic->GetPixel(x, y));
        return pixels;
    }
    static bool PressKey(uint16_t code)
    {
        CPopupWindow& popup = g_maskManager->Popup();
        for (size_t i = 0; i < popup.Keys().size(); ++i)
            if (popup.Keys()[i].code == code && !popup.Keys()[i].IsEmpty()) {
                popup.HandleKeyboardButton(static_cast<int>(i));
                return true;
            }
        return false;
    }
};

TEST_F(ArchiveListOnExample, TheTopFieldOfTheListShowsTheSelectedFile)
{
    RecordTwoArchiveFiles();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(OpenArchiveList()) << Joined();
    ASSERT_GE(g_listObject->GetRowCount(), 2);
    const std::string first = SelectedFile();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(g_maskManager->Popup().EnteredText(), first);
    EXPECT_GT(WrittenPixels(), 20) << "the top field is empty";
}

TEST_F(ArchiveListOnExample, TheTopFieldFollowsTheSelectionAndRetLoadsTheFileItNames)
{
    RecordTwoArchiveFiles();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(OpenArchiveList()) << Joined();
    const std::string first = SelectedFile();
    const std::vector<int> firstField = FieldPixels();
    ASSERT_TRUE(PressKey(PopupCode::ListDown));
    const std::string second = SelectedFile();
    ASSERT_NE(second, first);
    EXPECT_EQ(g_maskManager->Popup().EnteredText(), second);
    // The field is drawn anew with the second name, which differs from the first in a digit.
    EXPECT_GT(WrittenPixels(), 20) << "the top field is empty";
    EXPECT_NE(FieldPixels(), firstField) << "the top field still shows the first file";
    ASSERT_TRUE(PressKey(PopupCode::ListUp));
    EXPECT_EQ(g_maskManager->Popup().EnteredText(), first);
    EXPECT_EQ(FieldPixels(), firstField);
    // Up from the first row is refused with a beep and leaves the selection.
    host.beeps.clear();
    ASSERT_TRUE(PressKey(PopupCode::ListUp));
    EXPECT_EQ(host.beeps, (std::vector<std::pair<int, int>>{{500, 100}}));
    EXPECT_EQ(SelectedFile(), first);
    ASSERT_TRUE(PressKey(PopupCode::ListDown));
    ASSERT_TRUE(PressKey(PopupCode::Return));
    EXPECT_FALSE(g_maskManager->Popup().IsWindowOpen());
    EXPECT_EQ(Joined().find("<17>"), std::string::npos) << Joined();
}

// The example on the DRAV line of a simulated controller, whose drive variable holds the
// pump and motor bits.
class CurveArchiveFromThePlc : public CurveArchiveOnExample {
protected:
    static constexpr unsigned kDrives = 310;
    static constexpr uint16_t kPumpAndMotor = 0x0003;

    void SetUp() override
    {
        CurveArchiveOnExample::SetUp();
        ConnectDravTo(plc.Slave());
    }
    bool Recording() { return Archives().State(0).Recording(); }

    sim::DravPlcSimulator plc;
};

TEST_F(CurveArchiveFromThePlc, TheMotorSetByThePlcStartsThePressLogAndARestartKeepsItRecording)
{
    Start();
    ASSERT_FALSE(Recording()) << Joined();
    plc.SetValue(sim::DravArea::P, kDrives, kPumpAndMotor);
    ASSERT_TRUE(TickUntil([this] { return Recording(); })) << Joined();
    EXPECT_TRUE(g_systemFunctions->IsStateBitSet(kPressLogCode));
    Restart();
    EXPECT_TRUE(Recording()) << Joined();
    plc.SetValue(sim::DravArea::P, kDrives, 0);
    EXPECT_TRUE(TickUntil([this] { return !Recording(); })) << Joined();
}

// A motor already running when the panel starts starts the press log too: the first read
// of the controller's values changes the tag.
TEST_F(CurveArchiveFromThePlc, AMotorRunningAtTheStartStartsThePressLog)
{
    plc.SetValue(sim::DravArea::P, kDrives, kPumpAndMotor);
    Start();
    EXPECT_TRUE(TickUntil([this] { return Recording(); })) << Joined();
}

}  // namespace
