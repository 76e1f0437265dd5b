// The communication dialog: ports that do not open are greyed, each device's line shows
// its "Connection", a port chosen for a line is taken from the others, and OK writes only
// what changed, with the restart notice.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "inspector/core/RuntimeTexts.h"
#include "inspector/core/ui/CommunicationDlg.h"
#include "inspector/plc/PlcTestSupport.h"
#include "inspector/screen/SerialPrinter.h"
#include "platform/MessageSink.h"
#include "support/PtyPeer.h"
#include "support/ScriptedMessageSink.h"
#include "support/TreeState.h"
#include "support/WithoutRootRights.h"

namespace {

// The trailing blank belongs to each name: it goes into the settings key, the list line and the
// messages. The store error is therefore expected with two blanks, one from the name and one
// before "could not".
constexpr char kDrav[] = "DRAV 1.10 (COM) ";
constexpr char kOqe[] = "OQE 1.00 (COM) ";
constexpr char kKeltra[] = "KELTRA 7xx 1.00 (COM) ";

// Reads through the dialog's own ReadConnection and turns its false result into "(no key)", so a
// test can tell a missing key from a stored "None".
std::string StoredConnection(const std::string& device)
{
    std::string connection;
    return CCommunicationDlg::ReadConnection(device, connection) ? connection : std::string("(no key)");
}

// Gives each test three different starting points: kDrav on a port that does not open, kOqe with a
// stored "None", and kKeltra without a key.
class CommunicationDlgTest : public ::testing::Test {
protected:
    // Must run before a dialog is built, because the constructor already fills the list and greys
    // the ports from these settings.
    void SetUp() override
    {
        // COM2 and COM5 stand for lines that open; no other name stands for a device.
        test::WriteMachineStrings("SOFTWARE\\Zembrix AG\\Vantrel Project Inspector\\Serial Ports",
                                  {{"COM2", m_second.Slave()}, {"COM5", m_fifth.Slave()}});
        // COM3 has no line behind it, so kDrav starts on a port whose button is greyed.
        test::WriteMachineStrings(test::InterfaceKey(kDrav), {{"Connection", "COM3:"}});
        test::WriteMachineStrings(test::InterfaceKey(kOqe), {{"Connection", "None"}});
    }

    // Declared first, so it is built before the peers and the sink and destroyed after them.
    test::ScopedMachineSettings m_settings;
    test::PtyPeer m_second;
    test::PtyPeer m_fifth;
    // Collects the messages of the whole test and is not cleared in between, so a count of one
    // also rules out an earlier message.
    test::ScriptedMessageSink m_sink;
};

}  // namespace

TEST_F(CommunicationDlgTest, PortsThatDoNotOpenAreGreyedAndTheFirstLineShowsItsPort)
{
    CCommunicationDlg dialog({{kDrav, false}, {kOqe, false}, {kKeltra, false}});

    // Button 0 is the choice of no port and buttons 1 to 8 stand for COM1 to COM8. With COM2 and
    // COM5 opening, 0, 2 and 5 stay enabled.
    for (int index : {1, 3, 4, 6, 7, 8})
        EXPECT_FALSE(dialog.PortButton(index)->isEnabled()) << index;
    for (int index : {0, 2, 5})
        EXPECT_TRUE(dialog.PortButton(index)->isEnabled()) << index;
    ASSERT_EQ(dialog.List()->count(), 3);
    EXPECT_EQ(dialog.List()->item(0)->text().toStdString(), std::string("COM3:\t") + kDrav);
    EXPECT_EQ(dialog.List()->item(1)->text().toStdString(), std::string("None\t") + kOqe);
    // A device without its key shows None.
    EXPECT_EQ(dialog.List()->item(2)->text().toStdString(), std::string("None\t") + kKeltra);
    // The first row is selected without a call, and its stored port is checked although the button
    // is greyed.
    EXPECT_TRUE(dialog.PortButton(3)->isChecked());
    dialog.List()->setCurrentRow(1);
    EXPECT_TRUE(dialog.PortButton(0)->isChecked());
    // COM3 is unavailable here too, but the device's flag is false, so nothing is reported.
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST_F(CommunicationDlgTest, AChosenPortRewritesTheLineAndIsTakenFromTheOthers)
{
    CCommunicationDlg dialog({{kDrav, false}, {kOqe, false}});
    dialog.PortButton(2)->click();
    EXPECT_EQ(dialog.List()->item(0)->text().toStdString(), std::string("COM2:\t") + kDrav);
    EXPECT_TRUE(dialog.PortButton(2)->isChecked());
    EXPECT_TRUE(dialog.PortButton(2)->isEnabled()) << "the line's own port is never checked and greyed";
    dialog.List()->setCurrentRow(1);
    EXPECT_TRUE(dialog.PortButton(0)->isChecked());
    EXPECT_FALSE(dialog.PortButton(2)->isEnabled()) << "another line holds it";
    EXPECT_TRUE(dialog.PortButton(5)->isEnabled());
    // Which ports are greyed depends on the selected line: COM2 was greyed for the second row and
    // is enabled again for the row that holds it.
    dialog.List()->setCurrentRow(0);
    EXPECT_TRUE(dialog.PortButton(2)->isChecked());
    EXPECT_TRUE(dialog.PortButton(2)->isEnabled());
    dialog.PortButton(5)->click();
    EXPECT_EQ(dialog.List()->item(0)->text().toStdString(), std::string("COM5:\t") + kDrav);
    EXPECT_TRUE(dialog.PortButton(2)->isEnabled()) << "the port given up can be taken again";
    EXPECT_TRUE(dialog.PortButton(5)->isEnabled());
    dialog.List()->setCurrentRow(1);
    EXPECT_TRUE(dialog.PortButton(2)->isEnabled());
    EXPECT_FALSE(dialog.PortButton(5)->isEnabled());
}

TEST_F(CommunicationDlgTest, OkWritesOnlyWhatChangedAndThenAsksForARestartOnce)
{
    {
        // The sink is still empty after this accept, which shows that the restart notice needs a
        // changed connection.
        CCommunicationDlg unchanged({{kDrav, false}, {kKeltra, false}});
        unchanged.accept();
    }
    EXPECT_TRUE(m_sink.Messages().empty());
    EXPECT_EQ(StoredConnection(kDrav), "COM3:");

    CCommunicationDlg dialog({{kDrav, false}, {kKeltra, false}});
    dialog.PortButton(2)->click();
    dialog.List()->setCurrentRow(1);
    // The dialog lets a line without a key take a port. Only accept skips it, so the single notice
    // below comes from kDrav's change from COM3: to COM2:.
    dialog.PortButton(5)->click();
    dialog.accept();

    EXPECT_EQ(StoredConnection(kDrav), "COM2:");
    EXPECT_EQ(StoredConnection(kKeltra), "(no key)") << "a device without its key is never written";
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_EQ(m_sink.Messages()[0].text, RuntimeText(rtext::RestartNotice));
}

TEST_F(CommunicationDlgTest, CancelWritesNothing)
{
    CCommunicationDlg dialog({{kDrav, false}});
    // A click changes only the dialog's own state; the settings keep COM3: until accept.
    dialog.PortButton(2)->click();
    dialog.reject();
    EXPECT_EQ(StoredConnection(kDrav), "COM3:");
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST_F(CommunicationDlgTest, ADeviceThatFailedToOpenOnAnUnavailablePortIsReportedOnce)
{
    // Both devices are flagged as failed, but kOqe's "None" names no port that could be
    // unavailable, so the constructor reports only COM3:.
    CCommunicationDlg dialog({{kDrav, true}, {kOqe, true}});
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_NE(m_sink.Messages()[0].text.find("The serial port COM3: is not available"), std::string::npos);
    EXPECT_EQ(m_sink.Messages()[0].style, platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
}

TEST_F(CommunicationDlgTest, EachPortNamesTheDeviceItStandsFor)
{
    CCommunicationDlg dialog({{kDrav, false}});
    // The button leaves out the "/dev/" prefix while the tooltip keeps the full path: "/dev/pts/4"
    // would give "COM &2 (pts/4)". Qt takes the & as the mark of the shortcut key.
    const std::string second = m_second.Slave().substr(std::string("/dev/").size());
    EXPECT_EQ(dialog.PortButton(2)->text().toStdString(), "COM &2 (" + second + ")");
    EXPECT_EQ(dialog.PortButton(2)->toolTip().toStdString(), m_second.Slave());
    EXPECT_EQ(dialog.PortButton(0)->text().toStdString(), RuntimeText(rtext::NoPortButton));
}

TEST_F(CommunicationDlgTest, TheSerialPrinterComesFirstAndItsUnavailablePortIsReported)
{
    // This also creates the printer's key, without which accept would not store COM5: at the end.
    test::WriteMachineStrings(test::InterfaceKey(kSerialPrinterName), {{"Connection", "COM4:"}});
    const std::vector<CCommunicationDlg::Device> devices = CCommunicationDlg::RuntimeDevices(true);
    ASSERT_FALSE(devices.empty());
    EXPECT_EQ(devices[0].name, kSerialPrinterName);
    // The check for an empty list has to come first, as it keeps the second operand from indexing
    // a list without elements.
    EXPECT_TRUE(CCommunicationDlg::RuntimeDevices(false).empty() ||
                CCommunicationDlg::RuntimeDevices(false)[0].name != kSerialPrinterName);

    CCommunicationDlg dialog(devices);
    EXPECT_EQ(dialog.List()->item(0)->text().toStdString(), std::string("COM4:\t") + kSerialPrinterName);
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_NE(m_sink.Messages()[0].text.find("The serial port COM4: is not available"), std::string::npos);
    dialog.PortButton(5)->click();
    dialog.accept();
    EXPECT_EQ(StoredConnection(kSerialPrinterName), "COM5:");
}

TEST_F(CommunicationDlgTest, OpeningAndClosingWithoutAChangeWritesNothing)
{
    const std::string machine = std::getenv("XDG_CONFIG_HOME");
    // Taken after SetUp has written its settings, so a difference can only come from the two
    // dialogs.
    const auto before = test::TreeState(machine);
    {
        CCommunicationDlg dialog({{kDrav, false}, {kOqe, false}});
        dialog.show();
        dialog.List()->setCurrentRow(1);
        dialog.accept();
    }
    {
        CCommunicationDlg dialog({{kDrav, false}});
        dialog.show();
        dialog.reject();
    }
    EXPECT_EQ(test::TreeState(machine), before);
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST_F(CommunicationDlgTest, AConnectionThatCannotBeStoredIsReportedAndAsksForNoRestart)
{
    CCommunicationDlg dialog({{kDrav, false}});
    dialog.PortButton(2)->click();
    // The settings can still be read, but no longer written.
    const std::filesystem::path machine = std::getenv("XDG_CONFIG_HOME");
    // Folders keep their read and search rights, so the walk can go on and the dialog can still
    // read the settings.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(machine))
        std::filesystem::permissions(entry.path(),
                                     entry.is_directory() ? std::filesystem::perms(0555) : std::filesystem::perms(0444));
    // The recursive walk does not yield its starting folder, so that one is handled separately.
    std::filesystem::permissions(machine, std::filesystem::perms(0555));
    {
        // Root may write despite the permission bits, so its rights are given up for the accept.
        // The block ends before the permissions are restored.
        test::WithoutRootRights nobody;
        ASSERT_TRUE(nobody.Applies());
        dialog.accept();
    }
    std::filesystem::permissions(machine, std::filesystem::perms(0755));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(machine))
        std::filesystem::permissions(entry.path(),
                                     entry.is_directory() ? std::filesystem::perms(0755) : std::filesystem::perms(0644));
    EXPECT_EQ(StoredConnection(kDrav), "COM3:");
    // The only message is the store error, so no restart notice followed the failed write.
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_EQ(m_sink.Messages()[0].text, std::string("The port of ") + kDrav + " could not be stored in the settings.");
}

TEST_F(CommunicationDlgTest, ADraggedDialogMovesItsControlsByTheirAnchors)
{
    CCommunicationDlg dialog({{kDrav, false}});
    // Shown before the geometry is read, so that the positions compared below are those of a
    // laid-out dialog.
    dialog.show();
    const QRect list = dialog.List()->geometry();
    const QRect port = dialog.PortButton(4)->geometry();
    QPushButton* ok = nullptr;
    // The dialog offers no accessor for this button, so it is found by its text.
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == QString::fromStdString(RuntimeText(rtext::OkButton)))
            ok = button;
    ASSERT_NE(ok, nullptr);
    const QRect okBefore = ok->geometry();
    dialog.resize(dialog.size() + QSize(40, 30));
    // Growing by 40 by 30 shows three anchorings: the list stretches both ways, the port buttons
    // only move down by 30, and OK moves by both amounts at its old size.
    EXPECT_EQ(dialog.List()->geometry(), list.adjusted(0, 0, 40, 30));
    EXPECT_EQ(dialog.PortButton(4)->geometry(), port.translated(0, 30));
    EXPECT_EQ(ok->geometry(), okBefore.translated(40, 30));
    dialog.reject();
}
