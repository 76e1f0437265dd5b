#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/TagImage.h"
#include "inspector/core/TrendArchiveManager.h"
#include "inspector/core/TrendArchiveWiring.h"
#include "inspector/core/ui/PressLogRuntime.h"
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
