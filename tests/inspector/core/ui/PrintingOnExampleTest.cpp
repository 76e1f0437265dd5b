// The compiled example prints its alarms as they come: its alarm mask's key switches the
// online alarm report on, and every new alarm reaches the serial printer, simulated on a
// pseudo-terminal that records what it receives.
#include <gtest/gtest.h>

#include <string>

#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/SramLayout.h"
#include "inspector/core/TagImage.h"
#include "inspector/core/ui/ExampleRuntimeFixture.h"
#include "inspector/plc/SerialDevice.h"
#include "inspector/plc/SerialPort.h"
#include "inspector/screen/MaskManager.h"
#include "inspector/screen/MaskRecord.h"
#include "inspector/screen/PrinterManager.h"
#include "inspector/screen/SerialPrinter.h"
#include "inspector/screen/SystemFunctions.h"
#include "platform/RegistryKey.h"
#include "support/PtyPeer.h"

namespace {

constexpr unsigned kMaskSearchLimit = 64;
constexpr uint16_t kOnlineReport = 769;
constexpr size_t kKeyCode = 28;

class PrintingOnExample : public test::ExampleRuntime {
protected:
    void SetUp() override
    {
        test::ExampleRuntime::SetUp();
        CRegistryKey key(platform::RegistryRoot::LocalMachine());
        ASSERT_EQ(key.CreateKey(CSerialDevice::BuildSettingsKey(kInspectorProgramKey, kSerialPrinterName)), 1);
        ASSERT_EQ(key.WriteString("Connection", printer.Slave()), 1);
        ASSERT_EQ(key.Close(), 1);
    }
    // The mask with the alarm printing key, and the key's record there.
    static bool FindPrintingKey(unsigned& number, SObjectHead& found)
    {
        for (number = 0; number < kMaskSearchLimit; ++number) {
            CMaskRecord mask;
            if (!g_maskManager->LoadMask(CMaskManager::GetMaskFileName(number), mask))
                continue;
            for (size_t i = 0; i < mask.ObjectCount(); ++i) {
                const uint8_t* bytes = mask.ObjectBytes(i);
                if (mask.Object(i).type == ObjectType::FunctionKey && mask.ObjectSize(i) > kKeyCode + 1 &&
                    (bytes[kKeyCode] | bytes[kKeyCode + 1] << 8) == kOnlineReport) {
                    found = mask.Object(i);
                    return true;
                }
            }
        }
        return false;
    }
    void Touch(int x, int y)
    {
        g_inputQueue.PushPress(x, y);
        ASSERT_TRUE(Tick());
        g_inputQueue.PushRelease();
        ASSERT_TRUE(Tick());
    }
    // Ticks until the printer has received the text; what it received.
    std::string TickUntilPrinted(const std::string& text)
    {
        for (int i = 0; i < 400 && received.find(text) == std::string::npos; ++i) {
            if (!Tick())
                break;
            received += printer.ReceiveSome(4096, 1);
        }
        return received;
    }

    test::PtyPeer printer;
    std::string received;
};

TEST_F(PrintingOnExample, TheAlarmPrintingKeyPrintsEveryNewAlarmOnTheSerialPrinter)
{
    Start();
    ASSERT_NE(g_printerManager, nullptr);
    ASSERT_TRUE(g_printerManager->IsPrinterConnected()) << Joined();
    EXPECT_NE(Joined().find("Printer is ready (serial : 9600, 8, 1, None) !"), std::string::npos) << Joined();
    unsigned mask = 0;
    SObjectHead key;
    ASSERT_TRUE(FindPrintingKey(mask, key)) << "no key of function 769 in the example";
    g_maskManager->ChangeMask(mask, false, 0, 0, 0, 0, 0, false);
    ASSERT_TRUE(Tick()) << Joined();
    Touch((key.x1 + key.x2) / 2, (key.y1 + key.y2) / 2);
    EXPECT_TRUE(g_systemFunctions->IsStateBitSet(kOnlineReport)) << Joined();
    EXPECT_NE(TickUntilPrinted("ONLINE").find("ONLINE"), std::string::npos) << received << Joined();
    // The reset sequence of the definition leads the header.
    EXPECT_NE(received.find("\x1B\x40"), std::string::npos);
    // The controller raises the alarm of its first error bit, the low pressure.
    g_tagImage->SetValue(CTagImage::kErrorBit, 0, 1);
    // The line has come whole with its end: the bytes reach the printer as the line takes them.
    const std::string printed = TickUntilPrinted("Hydraulic pressure too low\r\n");
    EXPECT_NE(printed.find("\r\n1  00002 "), std::string::npos) << printed;
    EXPECT_NE(printed.find("Hydraulic pressure too low\r\n"), std::string::npos) << printed << Joined();
}

}  // namespace
