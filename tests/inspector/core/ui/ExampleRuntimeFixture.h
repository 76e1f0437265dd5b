#pragma once

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QThread>

#include <cstdlib>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "inspector/core/InputEventQueue.h"
#include "inspector/core/PanelBoard.h"
#include "inspector/core/RuntimeCycle.h"
#include "inspector/core/RuntimeObjectSet.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/RuntimeTicker.h"
#include "inspector/core/SystemMessages.h"
#include "inspector/core/ui/HostRuntimeParts.h"
#include "inspector/plc/DriverManager.h"
#include "inspector/plc/SerialDevice.h"
#include "inspector/plc/SerialPort.h"
#include "inspector/screen/GraphicTestSupport.h"
#include "platform/RegistryKey.h"
#include "programs/CompiledExample.h"
#include "support/TempDir.h"

namespace test {

// The whole runtime in this process on a compiled example, started from the tree's runtime
// folder and driven by Tick() on a test clock. SetUp takes the example the derived test
// chose with UseExample.
class ExampleRuntime : public testing::Test {
protected:
    using ExampleCopy = CompiledExample (*)(const std::filesystem::path& folder);

    void SetUp() override
    {
        // The settings the runtime and its drivers read and write stay in the test's folder.
        if (const char* previous = std::getenv("XDG_CONFIG_HOME"))
            m_previousConfig = previous;
        setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
        example = m_copy(folder.Path());
        ASSERT_TRUE(example.ok()) << example.error;
        ResetRuntimeState();
        g_inputQueue.Clear();
        InstallSystemMessageLog([this](const std::string& line) { messages.push_back(line); });
        parts = std::make_unique<CHostRuntimeParts>();
        InstallRuntimeParts(parts.get());
        InstallCoreObjectMakers();
        InstallWindowObjectMakers();
    }
    void TearDown() override
    {
        DestroyRuntimeObjects();
        RemoveRuntimeObjectMakers();
        InstallRuntimeParts(nullptr);
        parts.reset();
        InstallSystemMessageLog({});
        g_inputQueue.Clear();
        ResetRuntimeState();
        if (m_previousConfig.empty())
            unsetenv("XDG_CONFIG_HOME");
        else
            setenv("XDG_CONFIG_HOME", m_previousConfig.c_str(), 1);
    }
    void UseExample(ExampleCopy copy) { m_copy = copy; }
    void Start()
    {
        ASSERT_TRUE(RuntimePreInit((example.tree / "runtime").string()));
        ASSERT_TRUE(parts->InitRuntimeGraphics(&host));
        ASSERT_TRUE(Tick()) << Joined();
    }
    bool Tick()
    {
        clock.Advance(50);
        return ticker.Tick();
    }
    // The DRAV channel's "Connection" points at the device, in the test's own settings.
    static void ConnectDravTo(const std::string& device)
    {
        CRegistryKey key(platform::RegistryRoot::LocalMachine());
        ASSERT_EQ(key.CreateKey(CSerialDevice::BuildSettingsKey(kInspectorProgramKey, kProtocolSlotNames[kSlotDrav])),
                  1);
        ASSERT_EQ(key.WriteString("Connection", device), 1);
        ASSERT_EQ(key.Close(), 1);
    }
    // Runs cycles until the condition holds; false when it never did. A simulated
    // controller answers on its own thread, so the cycles are spread over a generous real
    // time.
    template <typename Condition>
    bool TickUntil(Condition condition, int waitMs = 15000)
    {
        const QDeadlineTimer deadline(waitMs);
        while (!condition() && !deadline.hasExpired()) {
            if (!Tick())
                return false;
            QThread::msleep(1);
        }
        return condition();
    }
    // The run ends as the program ends it, and a new one starts on the same files.
    void Restart()
    {
        EndRun();
        Start();
    }
    // The same, with the project folder moved to another place between the runs: the new
    // run has nothing of the old one but what reached the files.
    void RestartOnAMovedTree()
    {
        EndRun();
        moved.emplace_back();
        const std::filesystem::path to = moved.back().Path() / example.projectFolder.filename();
        std::filesystem::copy(example.projectFolder, to, std::filesystem::copy_options::recursive);
        std::filesystem::remove_all(example.projectFolder);
        example.tree = to / std::filesystem::relative(example.tree, example.projectFolder);
        example.projectFolder = to;
        Start();
    }
    void EndRun()
    {
        DestroyRuntimeObjects();
        ResetRuntimeState();
        g_inputQueue.Clear();
        parts.reset();
        parts = std::make_unique<CHostRuntimeParts>();
        InstallRuntimeParts(parts.get());
        ticker = CRuntimeTicker();
        messages.clear();
    }
    virtual std::string Joined() const
    {
        std::string joined;
        for (const std::string& message : messages)
            joined += message + "\n";
        return joined;
    }

    TempDir folder;
    TempDir config;
    std::list<TempDir> moved;
    CompiledExample example;
    ScopedTestClock clock{0};
    // Its clock moves only while the graphics wait, so a display time passes at once.
    screentest::RecordingHost host;
    std::unique_ptr<CHostRuntimeParts> parts;
    CRuntimeTicker ticker;
    std::vector<std::string> messages;

private:
    ExampleCopy m_copy = CopyOfCompiledExample;
    std::string m_previousConfig;
};

}  // namespace test
