#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/Files.h"
#include "platform/InstanceLookup.h"
#include "platform/RegistryKey.h"
#include "platform/RegistryRoot.h"
#include "programs/CompiledExample.h"
#include "sim/DravPlcSimulator.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

const fs::path Inspector = fs::path(VANTREL_PROGRAM_DIR) / "runtime" / "tkv";

// The real inspector, started offscreen as the designer starts it: in the tree's runtime
// folder, with the project file as its argument.
class InspectorProgram : public testing::Test {
protected:
    void SetUp() override
    {
        example = test::CopyOfCompiledExample(folder.Path());
        ASSERT_TRUE(example.ok()) << example.error;
        projectPath = (example.projectFolder / example.projectFile).string();
        // The settings the inspector and its drivers write stay in the test's own folder.
        extraEnvironment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(config.Path().string()));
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
    void Start(const fs::path& workingDir)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(extraEnvironment);
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(QString::fromStdString(workingDir.string()));
        process.start(QString::fromStdString(Inspector.string()), {QString::fromStdString(projectPath)});
        ASSERT_TRUE(process.waitForStarted(10000)) << process.errorString().toStdString();
    }
    std::optional<platform::RunningInstance> WaitForListener(const platform::InstanceLookup& lookup)
    {
        const QDeadlineTimer deadline(15000);
        while (!deadline.hasExpired() && process.state() == QProcess::Running) {
            for (const platform::RunningInstance& running : lookup.Find())
                if (running.processId == process.processId())
                    return running;
            QThread::msleep(20);
        }
        return std::nullopt;
    }

    test::TempDir folder;
    test::TempDir config;
    test::CompiledExample example;
    std::string projectPath;
    QProcessEnvironment extraEnvironment;
    QProcess process;
};

// The inspector on the example with only its word blocks on the PLC connection, the DRAV
// driver's "Connection" in a machine root of its own naming a simulated controller's line.
class InspectorOnPlcLine : public InspectorProgram {
protected:
    void SetUp() override
    {
        example = test::CopyOfCompiledWordExample(folder.Path());
        ASSERT_TRUE(example.ok()) << example.error;
        projectPath = (example.projectFolder / example.projectFile).string();
        CRegistryKey key(platform::RegistryRoot::LocalMachineIn(config.Path()));
        ASSERT_EQ(key.CreateKey("SOFTWARE\\Zembrix AG\\Vantrel Project Inspector\\Interface\\DRAV 1.10 (COM) "), 1);
        ASSERT_EQ(key.WriteString("Connection", plc.Slave()), 1);
        ASSERT_EQ(key.Close(), 1);
        extraEnvironment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(config.Path().string()));
    }
    size_t ReadsOf(const std::string& range) const
    {
        size_t reads = 0;
        for (const sim::DravLine& line : plc.Lines())
            reads += line.kind == sim::DravLineKind::Read && line.text == range ? 1 : 0;
        return reads;
    }
    bool WaitForReads(const std::string& range, size_t count) const
    {
        const QDeadlineTimer deadline(15000);
        while (!deadline.hasExpired() && ReadsOf(range) < count)
            QThread::msleep(20);
        return ReadsOf(range) >= count;
    }

    sim::DravPlcSimulator plc;
};

TEST_F(InspectorProgram, RunsOnTheCompiledTreeAndClosesInTwoStepsWhenTheDesignerAsks)
{
    Start(example.tree / "runtime");
    const platform::InstanceLookup lookup(platform::InstanceClassOfPath(projectPath));
    const auto running = WaitForListener(lookup);
    ASSERT_TRUE(running) << "the inspector never listened";
    // The first tick has checked the retentive memory against the project.
    const std::string stored = (example.tree / "DATA" / "SRAM.DAT").string();
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired() && platform::ResolvePath(stored).empty())
        QThread::msleep(20);
    const fs::path sram = platform::ResolvePath(stored);
    ASSERT_TRUE(fs::is_regular_file(sram));
    EXPECT_EQ(fs::file_size(sram), 133088u);
    EXPECT_EQ(lookup.AskToClose(*running), platform::CloseAnswer::Closed);
    ASSERT_TRUE(process.waitForFinished(5000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_FALSE(fs::exists(running->socketPath));
}

TEST_F(InspectorProgram, AStoredLanguageWithoutErrorTextsStartsInLanguageZeroAndStoresIt)
{
    const platform::InstanceLookup lookup(platform::InstanceClassOfPath(projectPath));
    const auto runOnce = [&] {
        Start(example.tree / "runtime");
        const auto running = WaitForListener(lookup);
        ASSERT_TRUE(running) << "the inspector never listened";
        EXPECT_EQ(lookup.AskToClose(*running), platform::CloseAnswer::Closed);
        ASSERT_TRUE(process.waitForFinished(5000));
    };
    runOnce();
    const std::string sram = platform::ResolvePath((example.tree / "DATA" / "SRAM.DAT").string());
    ASSERT_FALSE(sram.empty());
    constexpr std::streamoff kProjectLanguage = 131040 + 770;
    {
        std::fstream file(sram, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(kProjectLanguage);
        file.put(7);
    }
    runOnce();
    std::ifstream file(sram, std::ios::binary);
    file.seekg(kProjectLanguage);
    EXPECT_EQ(file.get(), 0);
}

TEST_F(InspectorProgram, AStartBesideNoProjectFileEndsWithMessageTwelveAndNoWindow)
{
    fs::create_directories(folder.Path() / "empty" / "runtime");
    Start(folder.Path() / "empty" / "runtime");
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_NE(process.exitCode(), 0);
    const std::string errors = process.readAllStandardError().toStdString();
    EXPECT_NE(errors.find("<12> No project file found (*.VFX) !"), std::string::npos) << errors;
    EXPECT_TRUE(platform::InstanceLookup(platform::InstanceClassOfPath(projectPath)).Find().empty());
}

TEST_F(InspectorOnPlcLine, SynchronisesThePlcWordsAtTheStartAndReadsThemWhileTheMaskShowsThem)
{
    plc.SetValue(sim::DravArea::P, 100, 1234);
    Start(example.tree / "runtime");
    const platform::InstanceLookup lookup(platform::InstanceClassOfPath(projectPath));
    const auto running = WaitForListener(lookup);
    ASSERT_TRUE(running) << "the inspector never listened";
    // The seven words of the "Values" block from P100: once for the synchronisation, then
    // cyclically for the entry mask's displays.
    EXPECT_TRUE(WaitForReads("P100..106", 3));
    EXPECT_GE(plc.Handshakes(), 1);
    EXPECT_EQ(lookup.AskToClose(*running), platform::CloseAnswer::Closed);
    ASSERT_TRUE(process.waitForFinished(5000));
    EXPECT_EQ(process.exitCode(), 0);
    const std::string errors = process.readAllStandardError().toStdString();
    EXPECT_NE(errors.find("<29> Board and driver DRV 2.1 / "), std::string::npos) << errors;
    EXPECT_EQ(errors.find("<31>"), std::string::npos) << errors;
}

}  // namespace
