#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/Files.h"
#include "platform/RegistryKey.h"
#include "platform/RegistryRoot.h"
#include "programs/CompiledExample.h"
#include "programs/InspectorPort.h"
#include "sim/DravPlcSimulator.h"
#include "support/PtyPeer.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

const fs::path Inspector = fs::path(VANTREL_PROGRAM_DIR) / "runtime" / "tkv";

constexpr uintmax_t kHeadSize = 52;
// The time and the two values of the press log.
constexpr uintmax_t kRecordSize = 12;
constexpr unsigned kDrives = 310;
constexpr unsigned kTemperature = 101;
constexpr unsigned kPressure = 102;

// The real inspector on the example, its DRAV line on a simulated controller whose motor
// runs, so the press log records; each run a process of its own on the same tree.
class InspectorCurveArchive : public testing::Test {
protected:
    void SetUp() override
    {
        example = test::CopyOfCompiledExample(folder.Path());
        ASSERT_TRUE(example.ok()) << example.error;
        CRegistryKey key(platform::RegistryRoot::LocalMachineIn(config.Path()));
        ASSERT_EQ(key.CreateKey("SOFTWARE\\Zembrix AG\\Vantrel Project Inspector\\Interface\\DRAV 1.10 (COM) "), 1);
        ASSERT_EQ(key.WriteString("Connection", plc.Slave()), 1);
        ASSERT_EQ(key.Close(), 1);
        ASSERT_TRUE(test::GiveInspectorAPort(config.Path(), port.Slave()));
        plc.SetValue(sim::DravArea::P, kDrives, 0x0003);
        plc.SetValue(sim::DravArea::P, kTemperature, 120);
        plc.SetValue(sim::DravArea::P, kPressure, 200);
    }
    void TearDown() override
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
        if (HasFailure())
            std::cerr << process.readAllStandardError().toStdString();
    }
    // A run of the given length on the program's stepped clock.
    void Start(int64_t runMs)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(config.Path().string()));
        environment.insert(QStringLiteral("TKV_STEPPED_RUN"), QString::number(runMs));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(QString::fromStdString((example.tree / "runtime").string()));
        const std::string project = (example.projectFolder / example.projectFile).string();
        process.start(QString::fromStdString(Inspector.string()), {QString::fromStdString(project)});
        ASSERT_TRUE(process.waitForStarted(10000)) << process.errorString().toStdString();
    }
    std::string LogFile(const std::string& name) const
    {
        return platform::ResolvePath((example.tree / "DATA" / "LOG" / name).string());
    }
    uintmax_t CurrentRecords() const
    {
        const std::string current = LogFile("PRESSLOG.TDB");
        std::error_code error;
        const uintmax_t size = current.empty() ? 0 : fs::file_size(current, error);
        return error || size < kHeadSize ? 0 : (size - kHeadSize) / kRecordSize;
    }
    // Waits, in real time, until the current file holds that many records.
    bool WaitForRecords(uintmax_t count) const
    {
        const QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired() && process.state() == QProcess::Running && CurrentRecords() < count)
            QThread::msleep(5);
        return CurrentRecords() >= count;
    }

    test::TempDir folder;
    test::TempDir config;
    test::PtyPeer port;
    sim::DravPlcSimulator plc;
    test::CompiledExample example;
    QProcess process;
};

// The sample lines of an archive text file: the lines behind the column titles.
std::vector<std::string> SampleLines(const std::string& text)
{
    std::vector<std::string> lines;
    const size_t marker = text.find("#GDB#\n");
    if (marker == std::string::npos)
        return lines;
    size_t at = text.find('\n', marker + 6);
    while (at != std::string::npos && at + 1 < text.size()) {
        const size_t end = text.find('\n', at + 1);
        lines.push_back(text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1));
        at = end;
    }
    return lines;
}

// A kill while the log records loses no record already written; the next start closes
// the current file into the first archive file, every record a sample line.
TEST_F(InspectorCurveArchive, AKilledRunKeepsItsRecordsAndTheNextStartArchivesThem)
{
    Start(24 * 3600 * 1000LL);
    ASSERT_TRUE(WaitForRecords(6)) << "the press log never recorded six samples";
    process.kill();
    ASSERT_TRUE(process.waitForFinished(10000));
    const uintmax_t recorded = CurrentRecords();
    ASSERT_GE(recorded, 6u);
    ASSERT_TRUE(LogFile("PRESSLOG1.GDB").empty()) << "no archive file before the next start";

    Start(2000);
    ASSERT_TRUE(process.waitForFinished(60000)) << "the stepped run did not end";
    EXPECT_EQ(process.exitCode(), 0);
    const std::string archive = LogFile("PRESSLOG1.GDB");
    ASSERT_FALSE(archive.empty()) << "the recording of the killed run was not archived";
    const std::vector<std::string> lines = SampleLines(test::ReadFile(archive));
    ASSERT_EQ(lines.size(), recorded);
    for (const std::string& line : lines)
        EXPECT_NE(line.find("\t120\t200"), std::string::npos) << line;
}

}  // namespace
