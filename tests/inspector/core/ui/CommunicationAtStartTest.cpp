// A start whose PLC channel cannot open its port leads to the communication dialog: the
// window's command 101 comes once the first tick has returned, never inside it, even when
// the tick passes waiting window events on.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QListWidget>
#include <QRadioButton>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "inspector/core/RuntimeCycle.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/SystemMessages.h"
#include "inspector/core/ui/CommunicationDlg.h"
#include "inspector/core/ui/ExampleRuntimeFixture.h"
#include "inspector/core/ui/InspectorFrame.h"
#include "inspector/plc/DriverManager.h"
#include "inspector/plc/PlcTestSupport.h"
#include "inspector/screen/GdiGraphicInterface.h"
#include "inspector/screen/SerialPrinter.h"
#include "programs/CompiledExample.h"
#include "sim/DravPlcSimulator.h"
#include "support/PtyPeer.h"

namespace {

// Graphics whose waits pass the waiting window events on, as the window's own do. Each
// wait notes whether the screen showed an error line of the start-up log meanwhile.
class PumpingHost : public screentest::RecordingHost {
public:
    bool ProcessMessages(int longestWaitMs) override
    {
        QCoreApplication::processEvents();
        const int64_t before = now;
        const bool running = screentest::RecordingHost::ProcessMessages(longestWaitMs);
        if (ShowsAnErrorLogLine())
            errorLineShownMs += now - before;
        return running;
    }
    // The number in front of a log line stands left of x 40, in the error colour.
    static bool ShowsAnErrorLogLine()
    {
        auto* graphic = dynamic_cast<CGdiGraphicInterface*>(g_graphic);
        const QImage* page = graphic != nullptr ? graphic->PageImage(GraphicPage::Display) : nullptr;
        if (page == nullptr)
            return false;
        PaletteEntry entry;
        graphic->GetPaletteColor(&entry, kErrorMessageColour);
        const QRgb error = qRgb(entry.red, entry.green, entry.blue) & 0x00FFFFFFu;
        for (int y = 0; y < page->height(); ++y)
            for (int x = 0; x < std::min(40, page->width()); ++x)
                if ((page->pixel(x, y) & 0x00FFFFFFu) == error)
                    return true;
        return false;
    }
    int64_t errorLineShownMs = 0;
};

// The example with its DRAV channel, whose "Connection" names a port or none.
class CommunicationAtStart : public test::ExampleRuntime {
protected:
    void SetUp() override
    {
        UseExample(test::CopyOfCompiledWordExample);
        test::ExampleRuntime::SetUp();
        parts->SetFrame(&frame);
    }
    void TearDown() override
    {
        parts->SetFrame(nullptr);
        test::ExampleRuntime::TearDown();
    }
    void SetDravConnection(const std::string& connection)
    {
        test::WriteMachineStrings(test::InterfaceKey(kProtocolSlotNames[kSlotDrav]), {{"Connection", connection}});
    }
    // The window's first tick, then what the event loop does after it.
    void StartAndLetTheWindowRun()
    {
        ASSERT_TRUE(RuntimePreInit((example.tree / "runtime").string()));
        ASSERT_TRUE(parts->InitRuntimeGraphics(&pumping));
        frame.SetSystemCommandHandler([this](int command) {
            errorLineShownBeforeDialogMs = pumping.errorLineShownMs;
            commands.push_back(command);
            duringTick.push_back(frame.IsCycleTimerRunning() == false);
        });
        frame.OnTimer();
        ASSERT_TRUE(frame.IsRuntimeStarted()) << Joined();
        QCoreApplication::processEvents();
        frame.StopCycleTimer();
    }

    CInspectorFrame frame{"x", 320, 240};
    std::vector<int> commands;
    // Whether the cycle timer was still held by the first tick when the command came.
    std::vector<bool> duringTick;
    int64_t errorLineShownBeforeDialogMs = 0;
    PumpingHost pumping;
};

}  // namespace

TEST_F(CommunicationAtStart, AChannelWithoutAPortOpensTheCommunicationDialogAfterTheFirstTick)
{
    SetDravConnection("None");
    StartAndLetTheWindowRun();
    EXPECT_EQ(commands, std::vector<int>{CInspectorFrame::kCommunicationCommand});
    EXPECT_EQ(duringTick, std::vector<bool>{false}) << "the first tick had returned";
    EXPECT_NE(Joined().find("Can't find HLT"), std::string::npos) << Joined();
    // The run goes on meanwhile.
    frame.OnTimer();
    QCoreApplication::processEvents();
    frame.StopCycleTimer();
    EXPECT_EQ(commands.size(), 1u) << "only the start opens it";
}

TEST_F(CommunicationAtStart, TheFailureOfTheChannelIsOnTheScreenForTheDisplayTimeBeforeTheDialogOpens)
{
    SetDravConnection("None");
    StartAndLetTheWindowRun();
    ASSERT_EQ(commands, std::vector<int>{CInspectorFrame::kCommunicationCommand});
    // Message 27 stands in the start-up log, an error line, and the log stays readable.
    EXPECT_NE(Joined().find("<27> Can't find HLT 2.x board in None !"), std::string::npos) << Joined();
    EXPECT_GE(errorLineShownBeforeDialogMs, GetSystemMessageDisplayTime());
}

TEST_F(CommunicationAtStart, AChannelThatOpensItsPortStartsWithoutTheDialog)
{
    sim::DravPlcSimulator plc;
    SetDravConnection(plc.Slave());
    StartAndLetTheWindowRun();
    EXPECT_TRUE(commands.empty()) << Joined();
}

TEST_F(CommunicationAtStart, AFirstStartWithoutSettingsOffersThePrinterLineAndStoresItsPort)
{
    // Only COM2 stands for a line of this machine; no device has settings yet.
    test::PtyPeer line;
    test::WriteMachineStrings("SOFTWARE\\Zembrix AG\\Vantrel Project Inspector\\Serial Ports", {{"COM2", line.Slave()}});
    StartAndLetTheWindowRun();
    ASSERT_EQ(commands, std::vector<int>{CInspectorFrame::kCommunicationCommand});
    // The printer's first open made its settings with no port.
    EXPECT_EQ(test::ReadMachineString(test::InterfaceKey(kSerialPrinterName), "Connection"), "None");
    CCommunicationDlg dialog(CCommunicationDlg::RuntimeDevices(IsSerialPrinterConfigured()));
    ASSERT_GE(dialog.List()->count(), 2);
    EXPECT_EQ(dialog.List()->item(0)->text().toStdString(), std::string("None\t") + kSerialPrinterName);
    dialog.List()->setCurrentRow(0);
    dialog.PortButton(2)->click();
    dialog.accept();
    EXPECT_EQ(test::ReadMachineString(test::InterfaceKey(kSerialPrinterName), "Connection"), "COM2:");
}
