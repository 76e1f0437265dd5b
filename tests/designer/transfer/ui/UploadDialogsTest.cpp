/*
 * Drives the upload, folder download and firmware commands through their real dialogs, with a
 * simulated panel or a plain folder as the other end. A command blocks while its windows are open,
 * so a test first queues its answers: message boxes are answered by the sink, and the dialogs by a
 * ModalScript that polls from the event loop. The fixture's steps copy the result, log and port
 * out of the upload dialog before closing it. The files in the panel's, the carrier's and the
 * project's folders then show what was transferred. One test goes the whole way, downloading a
 * compiled project and uploading its sources again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "designer/app/ui/FirmwareDlg.h"
#include "designer/app/ui/MessageDlg.h"
#include "designer/model/OnePanel.h"
#include "designer/model/PanelQueries.h"
#include "designer/model/ProjectData.h"
#include "designer/transfer/TransferTestSupport.h"
#include "designer/transfer/ZipArchives.h"
#include "designer/transfer/ui/CarrierTransferDlg.h"
#include "designer/transfer/ui/SavedProjectFrame.h"
#include "designer/transfer/ui/SerialDownloadDlg.h"
#include "designer/transfer/ui/SerialUploadDlg.h"
#include "platform/Files.h"
#include "programs/CompiledExample.h"
#include "sim/PanelSimulator.h"

namespace fs = std::filesystem;

namespace {

// Answers the modal windows that open, in their order: each step takes the active modal
// window when it is of its kind and returns true when it has dealt with it. Steps run
// from the event loop, never inside one another.
class ModalScript {
public:
    ModalScript()
    {
        // The connection ends with the timer, a member, so no poll comes after the script is gone.
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start(20);
    }
    void Then(std::function<bool(QWidget*)> step) { m_steps.push_back(std::move(step)); }
    // Also true for a script without steps.
    bool Done() const { return m_next == m_steps.size(); }

private:
    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        // A step may click a button that runs an event loop of its own, where the timer fires
        // again. Without m_busy the same step would be entered a second time.
        if (m_busy || !modal || Done())
            return;
        m_busy = true;
        // A step that returns false is tried again at the next poll, 20 ms later. A modal window
        // that the current step never accepts therefore stays open, and the command under test
        // does not return.
        if (m_steps[m_next](modal))
            ++m_next;
        m_busy = false;
    }

    QTimer m_timer;
    std::vector<std::function<bool(QWidget*)>> m_steps;
    std::size_t m_next = 0;
    bool m_busy = false;
};

// Chooses the medium of an upload: button 4 the serial line, OK the carrier.
std::function<bool(QWidget*)> ChooseMedium(int button)
{
    // The button is captured by value, since the step runs long after this function has returned.
    // Any other kind of window is left for a later poll.
    return [button](QWidget* modal) {
        auto* dialog = qobject_cast<CMessageDlg*>(modal);
        if (!dialog)
            return false;
        dialog->GetButton(button)->click();
        return true;
    };
}

std::vector<std::string> FilesBelow(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            names.push_back(fs::relative(entry.path(), folder).string());
    // The order of a directory iteration is unspecified, so the names are sorted to keep the list
    // the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

// The real main frame with the transfer's commands, a saved project "Press" and a
// simulated panel whose line the setting "Serial Ports" gives as COM1.
class UploadDialogsTest : public frametest::SavedProjectFrameTest {
protected:
    explicit UploadDialogsTest(std::vector<const char*> moreProgramFiles = {})
        : SavedProjectFrameTest(std::move(moreProgramFiles))
    {
    }
    // Installs the commands but starts no panel; a test that needs one calls StartPanel() itself.
    void SetUp() override
    {
        SavedProjectFrameTest::SetUp();
        if (!HasFatalFailure())
            InstallTransferCommands(*Frame(), *m_app);
    }
    void TearDown() override
    {
        // The panel is stopped while the temporary folder it works in still exists.
        m_panel.reset();
        SavedProjectFrameTest::TearDown();
    }

    // Call it once the right project is open, because the screen size and the panel type come from
    // that project. Afterwards COM1 leads to the simulated panel, and the settings choose that
    // port at 115200 baud, so the dialogs open with both preset.
    void StartPanel()
    {
        fs::create_directories(PanelFolder());
        sim::PanelFigures figures;
        // Without a current panel the figures keep the simulator's own size.
        if (const COnePanel* panel = m_app->GetCurrentPanel()) {
            int width = 0;
            int height = 0;
            panel->GetPanelResolution(&width, &height);
            figures.width = static_cast<std::uint16_t>(width);
            figures.height = static_cast<std::uint16_t>(height);
        }
        // A negative kind becomes 0; cast directly, -1 would turn into type 255.
        figures.panelType = static_cast<std::uint8_t>(std::max(0, GetPanelFirmwareKind()));
        // The dialogs wait on the real clock, where a restart of seconds would hold the case up.
        sim::PanelFaults faults;
        faults.rebootMs = 200;
        faults.clearMs = 200;
        m_panel = std::make_unique<sim::PanelSimulator>(PanelFolder(), faults, figures);
        ASSERT_TRUE(m_panel->Ready());
        ASSERT_TRUE(m_app->Settings().UserProfile().WriteProfileString("Serial Ports", "COM1", m_panel->SlavePath()));
        m_app->Settings().m_nDestinationCom = 1;
        m_app->Settings().m_nDestinationBaudRate = 115200;
    }

    // The upload dialog: its fields set by the step, then Start, then closed.
    std::function<bool(QWidget*)> RunUpload(std::function<void(CSerialUploadDlg&)> set)
    {
        // The set function is copied into the step, which runs after RunUpload has returned.
        return [this, set](QWidget* modal) {
            auto* dialog = qobject_cast<CSerialUploadDlg*>(modal);
            if (!dialog)
                return false;
            // Read before the test changes any field, so it is the port the dialog offered by
            // itself.
            m_portShown = dialog->PortCombo()->currentText().toStdString();
            set(*dialog);
            dialog->StartButton()->click();
            // Start has run the upload to its end by now. The result and log are copied because
            // the dialog is gone when the command returns.
            m_result = dialog->LastResult();
            m_log = dialog->Log();
            dialog->reject();
            return true;
        };
    }

    // The script must be complete before the call, as the command returns only after its windows
    // have closed. An unfinished script means that an expected window did not come.
    void Run(ModalScript& script, int command)
    {
        Frame()->OnCommand(command);
        EXPECT_TRUE(script.Done()) << ::testing::PrintToString(m_sink.Texts());
    }

    fs::path PanelFolder() const { return m_dir.Path() / "panel"; }
    fs::path ProjectFolder() const { return m_dir.Path() / "Press"; }

    std::unique_ptr<sim::PanelSimulator> m_panel;
    std::string m_portShown;
    // Stays at -1 when no upload was run, so it cannot be taken for the 0 of a successful one.
    int m_result = -1;
    std::vector<std::string> m_log;
};

}  // namespace

TEST_F(UploadDialogsTest, TheUploadCommandsWaitForTheTransfer)
{
    // SetUp has installed the commands already, so they are taken out to see the state without
    // them.
    RemoveTransferCommands(*Frame(), *m_app);
    Frame()->UpdateCommands();
    EXPECT_FALSE(Frame()->Action(FrameCommand::UploadSources)->isEnabled());
    EXPECT_FALSE(Frame()->Action(FrameCommand::UploadData)->isEnabled());
    EXPECT_FALSE(Frame()->Action(FrameCommand::DownloadToFolder)->isEnabled());
    InstallTransferCommands(*Frame(), *m_app);
    Frame()->UpdateCommands();
    EXPECT_TRUE(Frame()->Action(FrameCommand::UploadSources)->isEnabled());
    EXPECT_TRUE(Frame()->Action(FrameCommand::UploadData)->isEnabled());
}

TEST_F(UploadDialogsTest, TheMediumQuestionStartsOnTheSerialLine)
{
    for (const int command : {FrameCommand::UploadData, FrameCommand::UploadSources}) {
        // Both flags start with the opposite of what is expected, so a step that never ran fails
        // the test too.
        bool serialIsDefault = false;
        bool carrierIsDefault = true;
        m_sink.Answer(platform::MessageResult::Yes);  // close the open project first
        ModalScript script;
        script.Then([&](QWidget* modal) {
            auto* dialog = qobject_cast<CMessageDlg*>(modal);
            if (!dialog)
                return false;
            serialIsDefault = dialog->GetButton(CMessageDlg::IdYesToAll)->isDefault();
            carrierIsDefault = dialog->GetButton(CMessageDlg::IdOk)->isDefault();
            // Leaves the question without choosing a medium, so no upload dialog follows.
            dialog->reject();
            return true;
        });
        Run(script, command);
        EXPECT_TRUE(serialIsDefault) << command;
        EXPECT_FALSE(carrierIsDefault) << command;
    }
}

TEST_F(UploadDialogsTest, TheDataUploadCommandFetchesThePanelsRecipeDataOverThePseudoTerminal)
{
    // From here on, a file written below "panel" is a file on the panel.
    StartPanel();
    // The length is given because the text holds null bytes: 6 letters, 2 nulls and 6 letters make
    // 14. Without it the string would end after "RCPREF".
    m_dir.Write("panel/mixer.act", std::string("RCPREF\0\0recipe", 14));
    m_dir.Write("panel/mixer.tab", "table\r\nrow");
    // Not recipe data: it lies beside the other two on the panel and must not be fetched.
    m_dir.Write("panel/press.vfx", "compiled");
    ModalScript script;
    script.Then(ChooseMedium(CMessageDlg::IdYesToAll));
    script.Then(RunUpload([](CSerialUploadDlg& dialog) { dialog.RecipeRadio()->setChecked(true); }));
    Run(script, FrameCommand::UploadData);
    EXPECT_EQ(m_portShown, "COM1 (" + m_panel->SlavePath() + ")");
    EXPECT_EQ(m_result, 0) << ::testing::PrintToString(m_sink.Texts());
    // Recipe data lands in the data folder of the project's compiled tree, with its null bytes and
    // line ends unchanged.
    EXPECT_EQ(test::ReadFile(ProjectFolder() / "Press/data/mixer.act"), std::string("RCPREF\0\0recipe", 14));
    EXPECT_EQ(test::ReadFile(ProjectFolder() / "Press/data/mixer.tab"), "table\r\nrow");
    EXPECT_FALSE(fs::exists(ProjectFolder() / "Press/data/press.vfx"));
    ASSERT_FALSE(m_sink.Messages().empty());
    EXPECT_EQ(m_sink.Messages().back().text, LoadResString(536));
    EXPECT_FALSE(m_log.empty());
}

TEST_F(UploadDialogsTest, TheSourceUploadCommandBringsTheExampleProjectBackByteForByte)
{
    StartPanel();
    fs::copy(VANTREL_EXAMPLE_DIR, m_dir.Path() / "example", fs::copy_options::recursive);
    const std::vector<std::string> files = FilesBelow(m_dir.Path() / "example");
    std::vector<std::string> names = files;
    // Puts the archive where a source upload looks for it, as press.zip in the panel's folder. The
    // call gets a list of its own, so files stays as it was for the comparison at the end.
    ASSERT_EQ(RunZipDll(names, (PanelFolder() / "press.zip").string(), 0, (m_dir.Path() / "example").string() + "/",
                        nullptr),
              0);
    m_dir.Write("panel/press.ilt", test::ImageListBytes({}));
    // The download ended with the reboot: the user waits until the panel is back.
    for (int looks = 0; looks < 1000 && m_panel->Restarting(); ++looks)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The wait ends after 1000 looks of 10 ms, about ten seconds, so a panel that never comes back
    // fails here and does not hang the test.
    ASSERT_FALSE(m_panel->Restarting());

    const fs::path destination = m_dir.Path() / "uploaded";
    fs::create_directories(destination);
    m_sink.Answer(platform::MessageResult::Yes);  // close the open project first
    ModalScript script;
    script.Then(ChooseMedium(CMessageDlg::IdYesToAll));
    script.Then(RunUpload([&](CSerialUploadDlg& dialog) {
        dialog.PathEdit()->setText(QString::fromStdString(destination.string()));
    }));
    Run(script, FrameCommand::UploadSources);
    EXPECT_EQ(m_result, 0) << ::testing::PrintToString(m_sink.Texts());
    for (const std::string& file : files)
        EXPECT_EQ(test::ReadFile(destination / file), test::ReadFile(m_dir.Path() / "example" / file)) << file;
    // The uploaded project was opened from the fetch folder and closed again.
    EXPECT_FALSE(m_app->IsProjectOpen());
    // The fetch folder lies in the test's own temporary folder and has to be removed after the
    // upload.
    EXPECT_FALSE(fs::exists(fs::path(m_app->m_strTempDir) / "UP_DATA"));
}

// The whole way through the main window: the compiled example goes to the panel with its
// backup archive, and a source upload from that panel brings every source file back. The
// example's three languages need the language table beside the program.
class RoundTripTest : public UploadDialogsTest {
protected:
    // The extra file is handed down to the base, which needs it before the designer starts.
    RoundTripTest() : UploadDialogsTest({"LANGUAGE.CFG"}) {}
    // The compile runs a designer of its own, so it runs before this test's designer starts.
    static void SetUpTestSuite() { test::CompiledTouchPanelExampleProject(); }
};

// The expected contents come from the project folder the example was compiled in, while the list
// of names comes from the example itself.
TEST_F(RoundTripTest, TheCompiledExampleGoesToThePanelAndItsSourcesComeBackThroughTheDialogs)
{
    fs::create_directories(m_dir.Path() / "work");
    // A panel with firmware takes the serial download.
    const test::CompiledExample example = test::CopyOfCompiledTouchPanelExample(m_dir.Path() / "work");
    ASSERT_TRUE(example.ok()) << example.error;
    const std::vector<std::string> sources = FilesBelow(fs::path(VANTREL_EXAMPLE_DIR));
    // The project as it was compiled for the touch panel.
    const fs::path sourceFolder = test::CompiledTouchPanelExampleProject().projectFolder;
    // Opens the copy in place of the project "Press" made by the set-up; 0 means it was opened.
    ASSERT_EQ(m_app->OpenProject(example.projectFile, example.projectFolder.string() + "/", false, false), 0)
        << ::testing::PrintToString(m_sink.Texts());
    // The printer definitions the download offers lie beside the program.
    fs::copy(fs::path(VANTREL_PROGRAM_DIR) / "printer", m_dir.Path() / "bin" / "printer", fs::copy_options::recursive);
    // Started after the project is opened, so that the panel takes its size and type from the
    // example.
    StartPanel();
    ModalScript download;
    download.Then([&](QWidget* modal) {
        auto* dialog = qobject_cast<CSerialDownloadDlg*>(modal);
        if (!dialog)
            return false;
        // The mode is picked by position, so this depends on the order of the dialog's radio
        // buttons: the second one must stay the complete project.
        const QList<QRadioButton*> modes = dialog->findChildren<QRadioButton*>();
        if (modes.size() >= 2)
            modes[1]->click();  // the complete project with its backup archive
        dialog->StartButton()->click();
        dialog->reject();
        return true;
    });
    // Not called through Run(), whose EXPECT would let the test go on to the upload after a failed
    // download.
    Frame()->OnCommand(FrameCommand::SerialDownload);
    ASSERT_TRUE(download.Done()) << ::testing::PrintToString(m_sink.Texts());
    const std::vector<std::string> texts = m_sink.Texts();
    ASSERT_NE(std::find(texts.begin(), texts.end(), LoadResString(536)), texts.end()) << ::testing::PrintToString(texts);
    const std::string compiledProject = platform::ResolvePath((example.tree / "appl" / "Press.vfx").string());
    // The panel holds the file under its lower-case name, byte for byte as it was compiled.
    EXPECT_EQ(test::ReadFile(PanelFolder() / "press.vfx"), test::ReadFile(compiledProject));

    // The download ended with the reboot: the user waits until the panel is back.
    for (int looks = 0; looks < 1000 && m_panel->Restarting(); ++looks)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // An upload started during the restart would find no panel answering.
    ASSERT_FALSE(m_panel->Restarting());

    const fs::path destination = m_dir.Path() / "uploaded";
    fs::create_directories(destination);
    m_sink.Answer(platform::MessageResult::Yes);  // close the open project first
    ModalScript upload;
    upload.Then(ChooseMedium(CMessageDlg::IdYesToAll));
    upload.Then(RunUpload([&](CSerialUploadDlg& dialog) {
        dialog.PathEdit()->setText(QString::fromStdString(destination.string()));
    }));
    Run(upload, FrameCommand::UploadSources);
    EXPECT_EQ(m_result, 0) << ::testing::PrintToString(m_sink.Texts());
    for (const std::string& file : sources) {
        if (fs::path(file).extension() == ".prh")
            continue;  // the side file is no part of the archive; the designer writes it again
        // Compares only files outside the image folder byte for byte: "image/press.bmp" has the
        // parent "image" and is left out.
        if (fs::path(file).parent_path() != "image") {
            EXPECT_EQ(test::ReadFile(destination / file), test::ReadFile(sourceFolder / file)) << file;
        }
    }
    // Pictures are made again from the panel's compiled ones, in the project palette; only
    // the one a mask shows was compiled and went to the panel.
    EXPECT_EQ(test::ReadFile(destination / "image" / "press.bmp").substr(0, 2), "BM");
}

TEST_F(UploadDialogsTest, TheCarrierUploadCommandImportsTheProjectFromTheCarrier)
{
    // The carrier is a plain folder: the project's sources lie under "backup" and the compiled
    // files under "appl".
    m_dir.Write("carrier/backup/Press.prj", test::ReadFile(ProjectFolder() / "Press.prj"));
    m_dir.Write("carrier/appl/press.ilt", test::ImageListBytes({}));
    m_app->Settings().m_strDestinationPath = (m_dir.Path() / "carrier").string() + "/";
    const std::string target = (m_dir.Path() / "Imported").string();
    fs::create_directories(m_app->m_strFontsDir);
    m_sink.Answer(platform::MessageResult::Yes);  // close the open project first
    // The sink gives its answers in the order they were queued, so this one has to come second.
    m_sink.Answer(platform::MessageResult::No);   // do not open the imported project
    ModalScript script;
    script.Then(ChooseMedium(CMessageDlg::IdOk));
    script.Then([&](QWidget* modal) {
        auto* dialog = qobject_cast<CCarrierTransferDlg*>(modal);
        if (!dialog)
            return false;
        // Replaces the folder chooser, which would otherwise open a further modal window that no
        // step answers.
        dialog->chooseFolder = [&](unsigned, const std::string&) { return target; };
        // Start comes after this, since the import needs to know its target folder.
        dialog->OnChooseProjectFolder();
        dialog->StartButton()->click();
        dialog->reject();
        return true;
    });
    Run(script, FrameCommand::UploadSources);
    EXPECT_EQ(test::ReadFile(fs::path(target) / "Press.prj"), test::ReadFile(ProjectFolder() / "Press.prj"));
    ASSERT_FALSE(m_sink.Messages().empty());
    // The text ends the target folder with a slash, although the chooser returned it without one.
    EXPECT_EQ(m_sink.Messages().back().text,
              FormatResString(1595, {"Press", target + "/"}) + "\n" + LoadResString(1606));
    // The folder chosen for the import must not replace the carrier's path in the settings.
    EXPECT_EQ(m_app->Settings().m_strDestinationPath, (m_dir.Path() / "carrier").string() + "/");
}

TEST_F(UploadDialogsTest, TheFolderDownloadCommandWritesTheCompiledProjectIntoTheCarrier)
{
    // The compiled tree is the inner "Press" folder; its subfolders go straight below the carrier,
    // so "Press/Press/appl/press.vfx" becomes "carrier/appl/press.vfx".
    m_dir.Write("Press/Press/appl/press.vfx", "compiled project");
    m_dir.Write("Press/Press/runtime/runtime.bin", "runtime");
    m_dir.Write("Press/Press/data/press.pwm", "users");
    fs::create_directories(m_dir.Path() / "carrier");
    m_app->Settings().m_strDestinationPath = (m_dir.Path() / "carrier").string() + "/";
    m_sink.Answer(platform::QuestionAnswer::Yes);  // the build-state question, if any: go on
    ModalScript script;
    script.Then([&](QWidget* modal) {
        auto* dialog = qobject_cast<CCarrierTransferDlg*>(modal);
        if (!dialog)
            return false;
        EXPECT_TRUE(dialog->StartButton()->isEnabled());
        dialog->StartButton()->click();
        dialog->reject();
        return true;
    });
    // The enabled state is refreshed first; a disabled command would make the rest of the test
    // meaningless.
    Frame()->UpdateCommands();
    ASSERT_TRUE(Frame()->Action(FrameCommand::DownloadToFolder)->isEnabled());
    Run(script, FrameCommand::DownloadToFolder);
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "carrier/appl/press.vfx"), "compiled project");
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "carrier/runtime/runtime.bin"), "runtime");
    EXPECT_EQ(test::ReadFile(m_dir.Path() / "carrier/data/press.pwm"), "users");
}

TEST_F(UploadDialogsTest, TheFirmwareCommandWritesTheChosenFileThroughTheUploadDialog)
{
    StartPanel();
    // The extension depends on the panel of the open project, so it is asked for and not written
    // out.
    const std::string extension = GetFirmwareExtension();
    const fs::path file = m_dir.Write("firmware/panel." + extension, "firmware bytes");
    // Takes the place of the file window; file is captured by reference and outlives the command.
    Frame()->SetFirmwareFileChooser([&](const QString&, const QString&, const QString&) {
        return QString::fromStdString(file.string());
    });
    m_sink.Answer(platform::MessageResult::Yes);  // message 1040
    int mode = 0;
    ModalScript script;
    script.Then([](QWidget* modal) {
        auto* dialog = qobject_cast<CFirmwareDlg*>(modal);
        if (!dialog)
            return false;
        dialog->accept();
        return true;
    });
    // The firmware goes through the same upload dialog, told apart by its mode. Mode and path are
    // read inside the step, while the dialog exists.
    script.Then(RunUpload([&](CSerialUploadDlg& dialog) {
        mode = dialog.Mode();
        EXPECT_EQ(dialog.Path(), file.string());
    }));
    Run(script, FrameCommand::FirmwareDownload);
    EXPECT_EQ(mode, SerialUploadMode::RuntimeFile);
    EXPECT_EQ(m_result, 0) << ::testing::PrintToString(m_sink.Texts());
    EXPECT_EQ(test::ReadFile(PanelFolder() / ("panel." + extension)), "firmware bytes");
    // Message 43767 for this file must not turn up in any recorded text, not even as a part of a
    // longer one.
    for (const std::string& text : m_sink.Texts())
        EXPECT_EQ(text.find(FormatResString(43767, {file.string()})), std::string::npos);
}

TEST_F(UploadDialogsTest, EachModeHasItsHelpTopic)
{
    // A topic of 0 marks a pair that is not checked: mode 0 has none for the serial dialog and
    // mode 3 none for the carrier dialog.
    const struct {
        int mode;
        unsigned serial;
        unsigned carrier;
    } cases[] = {{0, 0, 131314}, {1, 131880, 131882}, {2, 131881, 131883}, {3, 131976, 0}};
    for (const auto& c : cases) {
        if (c.serial != 0) {
            // The dialog is only constructed, never shown, so the topic has to be known from the
            // mode alone.
            EXPECT_EQ(CSerialUploadDlg(UploadScope{}, 1, 115200, c.mode, "").HelpContext(), c.serial) << c.mode;
        }
        if (c.carrier != 0) {
            EXPECT_EQ(CCarrierTransferDlg(CarrierScope{}, c.mode).HelpContext(), c.carrier) << c.mode;
        }
    }
}
