#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QToolBar>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "designer/app/InspectorStart.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/MyPropSheet.h"
#include "designer/app/ui/NameEntryDlg.h"
#include "designer/app/ui/ResText.h"
#include "designer/app/ui/StartedFrameFixture.h"
#include "designer/app/ui/QtProjectFileDialogs.h"
#include "designer/base/TextResources.h"
#include "designer/compiler/ui/CompileCommands.h"
#include "designer/compiler/ui/ProjectCompileDlg.h"
#include "designer/editor/DrawObj.h"
#include "designer/editor/DrawTool.h"
#include "designer/editor/MaskDocumentManager.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/editor/ui/ChildFrame.h"
#include "designer/editor/ui/MaskCommandRouting.h"
#include "designer/editor/ui/MaskViewWidget.h"
#include "designer/editor/ui/MaskWindows.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/ProjectData.h"
#include "designer/model/VfValueDisplay.h"
#include "designer/objects/ui/GeneralTagField.h"
#include "designer/objects/ui/ObjectSheets.h"
#include "designer/objects/ui/RectPage.h"
#include "designer/objects/ui/ValueDispDlg.h"
#include "designer/model/OneBlockInfo.h"
#include "designer/tags/ui/AssignTagsPage.h"
#include "designer/tags/ui/BlockAddressPage.h"
#include "designer/tags/ui/TagEditors.h"
#include "designer/tags/ui/TagFormat.h"
#include "designer/tags/ui/TextEditorsInstall.h"
#include "designer/transfer/DownloadParts.h"
#include "designer/transfer/DownloadProject.h"
#include "designer/transfer/ui/SerialDownloadDlg.h"
#include "designer/transfer/ui/TransferCommands.h"
#include "platform/InstanceLookup.h"
#include "platform/MessageSink.h"
#include "platform/RegistryKey.h"
#include "platform/RegistryRoot.h"
#include "sim/DravPlcSimulator.h"
#include "designer/transfer/PanelFiguresOfProject.h"
#include "sim/PanelSimulator.h"
#include "support/TempDir.h"

// The designer's main road walked as a user walks it, through the main window's menus and
// toolbars only: every step finds its command's action where the user sees it and triggers
// it, and every dialog that comes up is answered through its own controls. A greyed
// command, a dialog nobody expected or a question where none belongs stops the road with a
// message naming the step.

namespace fs = std::filesystem;
using namespace FrameCommand;

namespace {

// The program folder's content beyond the files the started frame copies: the language
// table, and the folders the download and the inspector start take their files from.
const std::vector<const char*> kMoreProgramFiles = {"LANGUAGE.CFG"};
const std::vector<const char*> kProgramFolders = {"bmp", "fonts", "help", "printer", "runtime"};

// One modal dialog the road expects next, with the user's answer.
struct ExpectedDialog {
    std::string what;
    std::function<bool(QDialog&)> matches;
    std::function<void(QDialog&)> answer;
};

// Answers the modal dialogs in the order the road expects them, from inside their own
// event loops. A modal dialog that is not the one expected is recorded and cancelled, so
// the step fails by name instead of waiting for a user who never comes.
class DialogScript : public QObject {
public:
    DialogScript() { qApp->installEventFilter(this); }
    ~DialogScript() override { qApp->removeEventFilter(this); }

    void Expect(ExpectedDialog dialog) { m_expected.push_back(std::move(dialog)); }
    bool Done() const { return m_expected.empty(); }
    std::string Pending() const { return m_expected.empty() ? std::string() : m_expected.front().what; }
    const std::vector<std::string>& Unexpected() const { return m_unexpected; }
    void Clear()
    {
        m_expected.clear();
        m_unexpected.clear();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (!dialog || !dialog->isWindow() || !dialog->isModal())
            return false;
        QPointer<QDialog> guarded(dialog);
        QTimer::singleShot(0, dialog, [this, guarded] {
            if (guarded && guarded->isVisible())
                Answer(*guarded);
        });
        return false;
    }

private:
    void Answer(QDialog& dialog)
    {
        if (!m_expected.empty() && m_expected.front().matches(dialog)) {
            ExpectedDialog expected = std::move(m_expected.front());
            m_expected.erase(m_expected.begin());
            expected.answer(dialog);
            return;
        }
        m_unexpected.push_back(std::string(dialog.metaObject()->className()) + " \"" +
                               dialog.windowTitle().toStdString() + "\"");
        dialog.reject();
    }

    std::vector<ExpectedDialog> m_expected;
    std::vector<std::string> m_unexpected;
};

template <typename Dialog>
std::function<bool(QDialog&)> Is()
{
    return [](QDialog& dialog) { return qobject_cast<Dialog*>(&dialog) != nullptr; };
}

// A file dialog answered with the file typed into its name field and its accept button.
std::function<void(QDialog&)> ChooseFile(QString file)
{
    return [file](QDialog& dialog) {
        auto& files = static_cast<QFileDialog&>(dialog);
        files.selectFile(file);
        static_cast<QDialog&>(files).accept();
    };
}

// The process's error output goes to a file while it lives, so that what a program started
// from here writes there can be read afterwards.
class ErrorOutputTo {
public:
    explicit ErrorOutputTo(const fs::path& file)
    {
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            ::dup2(fd, STDERR_FILENO);
            ::close(fd);
        }
    }
    ~ErrorOutputTo()
    {
        std::fflush(stderr);
        if (m_saved >= 0) {
            ::dup2(m_saved, STDERR_FILENO);
            ::close(m_saved);
        }
    }
    ErrorOutputTo(const ErrorOutputTo&) = delete;
    ErrorOutputTo& operator=(const ErrorOutputTo&) = delete;

private:
    int m_saved = -1;
};

// The inspector's messages in the log that its English message table marks as faults
// (the second column 1).
std::vector<std::string> FaultMessagesIn(const std::string& log)
{
    std::set<std::string> faults;
    std::istringstream table(test::ReadFile(fs::path(VANTREL_PROGRAM_DIR) / "runtime" / "NVK_LOG.ENG"));
    for (std::string row; std::getline(table, row);) {
        std::istringstream fields(row);
        std::string number;
        std::string fault;
        if (std::getline(fields, number, '\t') && std::getline(fields, fault, '\t') && fault == "1")
            faults.insert("<" + std::string(number.size() < 2 ? 2 - number.size() : 0, '0') + number + ">");
    }
    std::vector<std::string> shown;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        const size_t open = line.find('<');
        if (open != std::string::npos && faults.count(line.substr(open, line.find('>', open) + 1 - open)))
            shown.push_back(line);
    }
    return shown;
}

// The button of the page with that caption, clicked.
void ClickButton(QWidget& page, const QString& caption)
{
    for (QPushButton* button : page.findChildren<QPushButton*>())
        if (button->text() == caption && button->isEnabled()) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    ADD_FAILURE() << "no enabled button \"" << caption.toStdString() << "\"";
}

class MainRoadTest : public frametest::StartedFrameTest {
protected:
    MainRoadTest() : StartedFrameTest(true, kMoreProgramFiles) {}

    void SetUp() override
    {
        StartedFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        // The panel type dialog is answered in the road's own order, not by the fixture.
        qApp->removeEventFilter(&m_panelTypeWatch);
        for (const char* folder : kProgramFolders)
            fs::copy(fs::path(VANTREL_PROGRAM_DIR) / folder, m_dir.Path() / "bin" / folder,
                     fs::copy_options::recursive);
        const fs::path temp = m_dir.Path() / "temp";
        fs::create_directories(temp);
        m_app->m_strTempDir = temp.string() + "/";
        // The subsystems as the program installs them into the application and its frame.
        m_app->InstallProjectFileDialogs(&m_fileDialogs);
        m_maskWindows = std::make_unique<CMaskWindows>(m_masks);
        m_masks.InstallWindows(m_maskWindows.get());
        m_app->InstallMaskDocuments(&m_masks);
        InstallTextEditors(*m_app);
        InstallTagEditors(*m_app);
        InstallObjectSheets();
        InstallMaskCommandRouting(*Frame(), *m_maskWindows);
        InstallCompileWindow(*Frame(), *m_app);
        InstallTransferCommands(*Frame(), *m_app);
        Frame()->resize(1200, 900);
        CDrawTool::ResetSharedState();
    }
    void TearDown() override
    {
        CloseInspectors();
        CDrawTool::ResetSharedState();
        if (Frame()) {
            RemoveTransferCommands(*Frame(), *m_app);
            InstallMaskCommandRouting(*Frame(), {}, {});
        }
        m_masks.CloseAll();
        RemoveObjectSheets();
        RemoveTagEditors(*m_app);
        UninstallTextEditors(*m_app);
        m_app->InstallMaskDocuments(nullptr);
        m_masks.InstallWindows(nullptr);
        m_maskWindows.reset();
        m_app->InstallProjectFileDialogs(&m_dialogs);
        StartedFrameTest::TearDown();
        m_panel.reset();
    }

    // The command's action where the user finds it: in a menu (or one below it) or on a
    // toolbar, the visible one where a stand-in shares its number.
    QAction* FindCommand(int id) const
    {
        const QString name = QString::number(id);
        std::vector<QAction*> found;
        std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
            for (QAction* action : actions) {
                if (action->objectName() == name)
                    found.push_back(action);
                if (QMenu* sub = action->menu())
                    walk(sub->actions());
            }
        };
        for (int i = 0; i < Frame()->MenuCount(); ++i)
            walk(Frame()->Menu(i)->actions());
        for (QToolBar* bar : Frame()->findChildren<QToolBar*>())
            walk(bar->actions());
        for (QAction* action : found)
            if (action->isVisible())
                return action;
        return found.empty() ? nullptr : found.front();
    }

    // Triggers the command as a click on it does; false (with the failure recorded) when it
    // is missing or greyed, or when a dialog expected on the way did not come up.
    [[nodiscard]] bool Command(int id, const std::string& step)
    {
        Frame()->UpdateCommands();
        QAction* action = FindCommand(id);
        if (!action) {
            ADD_FAILURE() << step << ": the command " << id << " is in no menu and on no toolbar";
            return false;
        }
        if (!action->isEnabled()) {
            ADD_FAILURE() << step << ": the command \"" << action->text().toStdString() << "\" (" << id
                          << ") is greyed";
            return false;
        }
        action->trigger();
        QCoreApplication::processEvents();
        return DialogsAnswered(step);
    }

    [[nodiscard]] bool DialogsAnswered(const std::string& step)
    {
        bool ok = true;
        if (!m_script.Done()) {
            ADD_FAILURE() << step << ": the dialog " << m_script.Pending() << " did not come up";
            ok = false;
        }
        for (const std::string& dialog : m_script.Unexpected()) {
            ADD_FAILURE() << step << ": an unexpected dialog came up: " << dialog;
            ok = false;
        }
        m_script.Clear();
        return ok;
    }

    // No message box and no question came during the step.
    [[nodiscard]] bool Quiet(const std::string& step)
    {
        const bool quiet = m_sink.Messages().empty() && m_sink.Questions().empty();
        EXPECT_TRUE(quiet) << step << ": " << ::testing::PrintToString(m_sink.Texts());
        m_sink.Clear();
        return quiet;
    }

    // The compile window of the last run counted no error; its summary tells why not.
    [[nodiscard]] bool CompiledWithoutErrors(const std::string& step) const
    {
        auto* window = qobject_cast<CProjectCompileDlg*>(Frame()->CompileDlg());
        if (!window) {
            ADD_FAILURE() << step << ": no compile window";
            return false;
        }
        if (window->Context().m_errorCount == 0)
            return true;
        std::vector<std::string> summary;
        if (auto* list = window->findChild<QListWidget*>(QStringLiteral("1269")))
            for (int row = 0; row < list->count(); ++row)
                summary.push_back(list->item(row)->text().toStdString());
        ADD_FAILURE() << step << ": " << window->Context().m_errorCount << " errors "
                      << ::testing::PrintToString(summary);
        return false;
    }

    CChildFrame* ActiveMaskFrame() const
    {
        return dynamic_cast<CChildFrame*>(Frame()->MdiArea()->activeSubWindow());
    }
    QWidget* MaskClient() const
    {
        CChildFrame* frame = ActiveMaskFrame();
        return frame && frame->View() ? frame->View()->viewport() : nullptr;
    }

    // A drag on the active mask with the drawing tool of that command.
    [[nodiscard]] bool Draw(int tool, const std::string& step, QPoint from, QPoint to)
    {
        if (!Command(tool, step))
            return false;
        QWidget* client = MaskClient();
        if (!client) {
            ADD_FAILURE() << step << ": no mask window is active";
            return false;
        }
        QTest::mousePress(client, Qt::LeftButton, {}, from);
        const QPoint middle = (from + to) / 2;
        for (const QPoint& point : {middle, to}) {
            QMouseEvent move(QEvent::MouseMove, QPointF(point), client->mapToGlobal(QPointF(point)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(client, &move);
        }
        QTest::mouseRelease(client, Qt::LeftButton, {}, to);
        return true;
    }

    // A double click on the mask as the window system delivers one.
    void DoubleClick(QPoint at)
    {
        QWidget* client = MaskClient();
        QTest::mouseClick(client, Qt::LeftButton, {}, at);
        QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(at), client->mapToGlobal(QPointF(at)), Qt::LeftButton,
                           Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(client, &second);
        QTest::mouseRelease(client, Qt::LeftButton, {}, at);
    }

    // The line width of the shape's sheet set and OK pressed.
    ExpectedDialog LineWidthSheet(const char* what, int width)
    {
        return {what, Is<CMyPropSheet>(), [width](QDialog& dialog) {
                    auto& sheet = static_cast<CMyPropSheet&>(dialog);
                    auto* page = dynamic_cast<CRectPage*>(sheet.GetPage(0));
                    if (page) {
                        page->WidthEdit()->setText(QString::number(width));
                        sheet.PressButton(CMyPropSheet::Place::Ok);
                    }
                    if (sheet.isVisible())
                        sheet.reject();
                }};
    }

    std::string ProjectPath() const { return InspectorArgument(m_app->m_strProjectDir, m_app->m_strProjectFile); }

    // The simulated panel of the project's type and resolution, on the port COM1 names.
    void ConnectPanel()
    {
        sim::PanelFigures figures = test::PanelFiguresOfProject(*m_app);
        figures.freeFatMemory = 32u << 20;
        // A panel takes seconds to restart after the runtime is loaded, and loses what comes meanwhile.
        sim::PanelFaults faults;
        faults.rebootMs = 3000;
        faults.clearMs = 1000;
        m_panel = std::make_unique<sim::PanelSimulator>(m_dir.Path() / "panel", faults, figures);
        ASSERT_TRUE(m_panel->Ready());
        ASSERT_TRUE(CVantrelApp::CurrentProfile().WriteProfileString("Serial Ports", "COM1", m_panel->SlavePath()));
    }

    // The inspector's DRAV driver talks on the simulated controller's line.
    void ConnectController()
    {
        CRegistryKey key(platform::RegistryRoot::LocalMachine());
        ASSERT_EQ(key.CreateKey("SOFTWARE\\Zembrix AG\\Vantrel Project Inspector\\Interface\\DRAV 1.10 (COM) "), 1);
        ASSERT_EQ(key.WriteString("Connection", m_plc.Slave()), 1);
        ASSERT_EQ(key.Close(), 1);
    }

    size_t ReadsOf(const std::string& range) const
    {
        size_t reads = 0;
        for (const sim::DravLine& line : m_plc.Lines())
            reads += line.kind == sim::DravLineKind::Read && line.text == range ? 1 : 0;
        return reads;
    }

    std::optional<platform::RunningInstance> WaitForInspector() const
    {
        const platform::InstanceLookup lookup(platform::InstanceClassOfPath(ProjectPath()));
        const QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            const std::vector<platform::RunningInstance> running = lookup.Find();
            if (!running.empty())
                return running.front();
            QThread::msleep(50);
        }
        return std::nullopt;
    }
    void CloseInspectors()
    {
        if (!m_app || m_app->m_strProjectFile.empty())
            return;
        const platform::InstanceLookup lookup(platform::InstanceClassOfPath(ProjectPath()));
        for (const platform::RunningInstance& running : lookup.Find())
            lookup.AskToClose(running);
    }

    QtProjectFileDialogs m_fileDialogs;
    DialogScript m_script;
    CMaskDocumentManager m_masks;
    std::unique_ptr<CMaskWindows> m_maskWindows;
    std::unique_ptr<sim::PanelSimulator> m_panel;
    sim::DravPlcSimulator m_plc;
};

// The whole road on a new project. It stays disabled until the commands on it are all
// there: today the new mask command is greyed, so no mask can be made from the menu, and a
// mask drawn on shows no "*" in its window's title; enable it once those are mended.
TEST_F(MainRoadTest, ANewProjectIsDrawnSavedReopenedCompiledDownloadedAndInspected)
{
    const QString pressFolder = QString::fromStdString((m_dir.Path() / "Press").string());

    // New project: the file dialog names it, the panel type dialog takes its default with OK.
    m_script.Expect({"New project", Is<QFileDialog>(), [pressFolder](QDialog& dialog) {
                         static_cast<QFileDialog&>(dialog).setDirectory(pressFolder);
                         ChooseFile(QStringLiteral("Press.prj"))(dialog);
                     }});
    m_script.Expect({"Panel type", Is<CPanelTypeDlg>(), [](QDialog& dialog) {
                         QDialogButtonBox* box = dialog.findChild<QDialogButtonBox*>();
                         if (box && box->button(QDialogButtonBox::Ok))
                             QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
                     }});
    ASSERT_TRUE(Command(ProjectNew, "new project"));
    ASSERT_TRUE(m_app->IsProjectOpen()) << ::testing::PrintToString(m_sink.Texts());
    EXPECT_EQ(fs::path(ProjectPath()), m_dir.Path() / "Press" / "Press.prj");
    m_sink.Clear();

    // A tag, and a data block that carries it on the PLC connection from P100.
    m_script.Expect({"Tag properties", Is<CMyPropSheet>(), [](QDialog& dialog) {
                         auto& sheet = static_cast<CMyPropSheet&>(dialog);
                         if (auto* format = qobject_cast<CTagFormat*>(sheet.GetPage(0))) {
                             QTest::keyClicks(format->NameField(), QStringLiteral("Level"));
                             QTest::mouseClick(format->Button(1125), Qt::LeftButton);
                         }
                         sheet.PressButton(CMyPropSheet::Place::Cancel);
                     }});
    ASSERT_TRUE(Command(TagProperties, "tag properties"));
    ASSERT_NE(m_app->GetProjectData().FindTagByName("Level"), nullptr) << "tag properties: the tag was not added";
    m_script.Expect({"PLC data blocks", Is<CMyPropSheet>(), [](QDialog& dialog) {
                         auto& sheet = static_cast<CMyPropSheet&>(dialog);
                         auto* tags = qobject_cast<CAssignTagsPage*>(sheet.GetPage(0));
                         auto* addresses = qobject_cast<CBlockAddressPage*>(sheet.GetPage(1));
                         if (tags && addresses) {
                             ClickButton(*tags, ResText(44451));
                             const int one = tags->SlotCountCombo()->findData(1);
                             tags->SlotCountCombo()->setCurrentIndex(one);
                             emit tags->SlotCountCombo()->activated(one);
                             tags->SlotList()->setCurrentRow(0);
                             const QList<QListWidgetItem*> level =
                                 tags->OfferedList()->findItems(QStringLiteral("Level"), Qt::MatchExactly);
                             if (!level.isEmpty())
                                 tags->OfferedList()->setCurrentItem(level.front());
                             ClickButton(*tags, ResText(44449));
                             sheet.SetActivePage(1);
                             addresses->AddressField()->setText(QStringLiteral("P100"));
                             sheet.PressButton(CMyPropSheet::Place::Ok);
                         }
                         if (sheet.isVisible())
                             sheet.PressButton(CMyPropSheet::Place::Cancel);
                     }});
    m_script.Expect({"New data block name", Is<CNameEntryDlg>(), [](QDialog& dialog) {
                         if (auto* name = dialog.findChild<QLineEdit*>())
                             QTest::keyClicks(name, QStringLiteral("Values"));
                         QDialogButtonBox* box = dialog.findChild<QDialogButtonBox*>();
                         if (box && box->button(QDialogButtonBox::Ok))
                             QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
                         else
                             dialog.accept();
                     }});
    ASSERT_TRUE(Command(DataBlocks, "PLC data blocks"));
    COneBlockInfo* values = nullptr;
    ASSERT_GE(m_app->GetProjectData().FindBlockByName("Values", -1, &values), 0)
        << "PLC data blocks: the block was not added";
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->m_tagNames, std::vector<std::string>{"Level"}) << "PLC data blocks: the tag is not in the block";
    EXPECT_EQ(values->m_startAddresses[0], "P100") << "PLC data blocks: the address was not kept";
    EXPECT_TRUE(Quiet("tags and blocks"));

    // New mask: its file named in the prompt, listed in the project (the question's Yes).
    m_script.Expect({"New mask file", Is<QFileDialog>(), ChooseFile(QStringLiteral("start.msk"))});
    ASSERT_TRUE(Command(MaskNew, "new mask"));
    CVantrelDoc* mask = m_masks.ActiveMaskDoc();
    ASSERT_NE(mask, nullptr) << "new mask: no mask window opened";
    ASSERT_EQ(m_app->GetProjectData().m_masks.size(), 1u) << "new mask: the mask is not listed in the project";
    m_sink.Clear();

    // Objects of several kinds, drawn with the tools of the drawing bar.
    ASSERT_TRUE(Draw(ToolRectangle, "rectangle tool", {20, 20}, {120, 80}));
    ASSERT_TRUE(Draw(ToolEllipse, "ellipse tool", {160, 20}, {260, 90}));
    ASSERT_TRUE(Draw(ToolLine, "line tool", {20, 140}, {220, 140}));
    ASSERT_TRUE(Draw(ToolRoundRect, "rounded rectangle tool", {240, 120}, {320, 180}));
    ASSERT_TRUE(Draw(ToolValueDisplay, "value display tool", {40, 200}, {200, 240}));
    ASSERT_TRUE(Command(ToolSelect, "select tool"));
    ASSERT_EQ(mask->Objects().size(), 5u) << "drawing: not every drag made an object";
    std::vector<int> kinds;
    for (const auto& object : mask->Objects())
        kinds.push_back(object->m_nKind);
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<int>{ObjectKind::Line, ObjectKind::Rectangle, ObjectKind::RoundedRectangle,
                                       ObjectKind::Ellipse, ObjectKind::ValueDisplay}));
    EXPECT_TRUE(Quiet("drawing"));

    // Properties: the rectangle's sheet by a double click, the ellipse's by the command.
    CDrawObj* rectangle = nullptr;
    CDrawObj* ellipse = nullptr;
    for (const auto& object : mask->Objects()) {
        if (object->m_nKind == ObjectKind::Rectangle)
            rectangle = object.get();
        if (object->m_nKind == ObjectKind::Ellipse)
            ellipse = object.get();
    }
    m_script.Expect(LineWidthSheet("rectangle sheet", 5));
    DoubleClick({70, 50});
    ASSERT_TRUE(DialogsAnswered("rectangle properties by double click"));
    EXPECT_EQ(rectangle->GetLineWidth(), 5) << "the rectangle's sheet did not keep its OK";
    QTest::mouseClick(MaskClient(), Qt::LeftButton, {}, QPoint(210, 55));
    m_script.Expect(LineWidthSheet("ellipse sheet", 3));
    ASSERT_TRUE(Command(Properties, "ellipse properties"));
    EXPECT_EQ(ellipse->GetLineWidth(), 3) << "the ellipse's sheet did not keep its OK";
    // The value display shows the block's tag.
    m_script.Expect({"value display sheet", Is<CValueDispDlg>(), [](QDialog& dialog) {
                         auto& sheet = static_cast<CValueDispDlg&>(dialog);
                         QComboBox* tags = sheet.GeneralPage().TagField()->Combo();
                         for (int index = 0; index < tags->count(); ++index)
                             if (tags->itemText(index).section(' ', 0, 0).compare(QStringLiteral("Level"),
                                                                                  Qt::CaseInsensitive) == 0)
                                 tags->setCurrentIndex(index);
                         sheet.PressButton(CMyPropSheet::Place::Ok);
                         if (sheet.isVisible())
                             sheet.reject();
                     }});
    DoubleClick({120, 220});
    ASSERT_TRUE(DialogsAnswered("value display properties by double click"));
    for (const auto& object : mask->Objects()) {
        if (object->m_nKind == ObjectKind::ValueDisplay) {
            EXPECT_EQ(object->PropertiesAs<CVfValueDisplay>()->m_tagName, "Level")
                << "the value display's sheet did not keep its tag";
        }
    }
    EXPECT_TRUE(Quiet("properties"));
    EXPECT_TRUE(mask->IsModified());
    ASSERT_NE(ActiveMaskFrame(), nullptr);
    EXPECT_TRUE(ActiveMaskFrame()->windowTitle().contains('*')) << ActiveMaskFrame()->windowTitle().toStdString();

    // Save: the project and its modified mask, every "*" gone.
    // The save asks whether to save the changed mask; the user's answer is Yes, the
    // script's answer when it has none.
    ASSERT_TRUE(Command(ProjectSave, "save project"));
    EXPECT_EQ(m_sink.Texts().size(), 1u) << "save project: " << ::testing::PrintToString(m_sink.Texts());
    m_sink.Clear();
    EXPECT_FALSE(Frame()->windowTitle().contains('*')) << Frame()->windowTitle().toStdString();
    ASSERT_NE(ActiveMaskFrame(), nullptr);
    EXPECT_FALSE(ActiveMaskFrame()->windowTitle().contains('*')) << ActiveMaskFrame()->windowTitle().toStdString();
    EXPECT_FALSE(mask->IsModified());

    // Close, and reopen through the project menu's recent file.
    ASSERT_TRUE(Command(ProjectClose, "close project"));
    EXPECT_TRUE(Quiet("close project"));
    ASSERT_FALSE(m_app->IsProjectOpen());
    ASSERT_TRUE(Command(RecentFirst, "reopen the recent project"));
    ASSERT_TRUE(m_app->IsProjectOpen()) << ::testing::PrintToString(m_sink.Texts());
    EXPECT_TRUE(Quiet("reopen project"));
    ASSERT_EQ(m_app->GetProjectData().m_masks.size(), 1u);
    mask = m_masks.ActiveMaskDoc();
    ASSERT_NE(mask, nullptr) << "reopen: the mask open at the save is not open again";
    EXPECT_EQ(mask->Objects().size(), 5u) << "reopen: the mask lost objects";
    EXPECT_FALSE(Frame()->windowTitle().contains('*')) << Frame()->windowTitle().toStdString();

    // Compile twice; the second one asks nothing.
    const std::string title = ProjectTitle(m_app->m_strProjectFile);
    const fs::path appl = fs::path(m_app->m_strProjectDir) / title / "appl";
    ASSERT_TRUE(Command(Compile, "first compile"));
    EXPECT_TRUE(CompiledWithoutErrors("first compile"));
    EXPECT_TRUE(m_sink.Questions().empty()) << ::testing::PrintToString(m_sink.Texts());
    EXPECT_TRUE(fs::is_regular_file(appl / (title + ".vfx"))) << "first compile: no compiled project in " << appl;
    m_sink.Clear();
    ASSERT_TRUE(Command(Compile, "second compile"));
    EXPECT_TRUE(CompiledWithoutErrors("second compile"));
    EXPECT_TRUE(Quiet("second compile"));

    // Download the whole project with the runtime to the simulated panel.
    ConnectPanel();
    ASSERT_FALSE(HasFatalFailure());
    bool started = false;
    m_script.Expect({"Download", Is<CSerialDownloadDlg>(), [&started](QDialog& dialog) {
                         auto& download = static_cast<CSerialDownloadDlg&>(dialog);
                         // The entry shows COM1 with its device; its data is the number.
                         const int com1 = download.PortCombo()->findData(1);
                         if (com1 >= 0) {
                             download.PortCombo()->setCurrentIndex(com1);
                             download.Check(DownloadPart::ClearProject)->click();
                             if (!download.Check(DownloadPart::Runtime)->isChecked())
                                 download.Check(DownloadPart::Runtime)->click();
                             if (download.StartButton()->isEnabled()) {
                                 started = true;
                                 download.StartButton()->click();
                             }
                         }
                         download.reject();
                     }});
    ASSERT_TRUE(Command(SerialDownload, "download"));
    ASSERT_TRUE(started) << "download: the dialog could not be started on COM1";
    const std::vector<std::string> texts = m_sink.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), LoadResString(536)), texts.end())
        << "download: " << ::testing::PrintToString(texts);
    std::vector<std::string> stored;
    for (const sim::ReceivedFile& file : m_panel->StoredFiles()) {
        std::string name = file.name;
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        stored.push_back(name);
    }
    std::string lowerTitle = title;
    std::transform(lowerTitle.begin(), lowerTitle.end(), lowerTitle.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (const std::string& name : {lowerTitle + ".vfx", lowerTitle + ".ilt", lowerTitle + ".dir"})
        EXPECT_NE(std::find(stored.begin(), stored.end(), name), stored.end())
            << name << " is not on the panel: " << ::testing::PrintToString(stored);
    bool runtimeSent = false;
    for (const sim::ReceivedFrame& frame : m_panel->Frames())
        runtimeSent = runtimeSent || frame.command == "RO";
    EXPECT_TRUE(runtimeSent) << "download: the runtime was not written";
    ASSERT_FALSE(m_panel->Frames().empty());
    EXPECT_EQ(m_panel->Frames().back().command, "RP") << "download: the panel was not rebooted at the end";
    m_sink.Clear();

    // Start the inspector on the compiled tree, against the simulated controller: it reads
    // the block at its start and shows no fault message.
    ConnectController();
    ASSERT_FALSE(HasFatalFailure());
    m_plc.SetValue(sim::DravArea::P, 100, 1234);
    const fs::path inspectorLog = m_dir.Path() / "inspector.log";
    std::optional<platform::RunningInstance> inspector;
    {
        const ErrorOutputTo log(inspectorLog);
        ASSERT_TRUE(Command(StartInspector, "start inspector"));
        EXPECT_TRUE(Quiet("start inspector"));
        inspector = WaitForInspector();
        ASSERT_TRUE(inspector) << "start inspector: no inspector listens on " << ProjectPath();
        const QDeadlineTimer deadline(15000);
        while (!deadline.hasExpired() && ReadsOf("P100..100") < 1)
            QThread::msleep(20);
        EXPECT_GE(m_plc.Handshakes(), 1) << "the inspector never spoke to the controller";
        EXPECT_GE(ReadsOf("P100..100"), 1u) << "the inspector never read the block";
        // Once for the synchronisation, then for the mask's value display.
        const QDeadlineTimer shown(15000);
        while (!shown.hasExpired() && ReadsOf("P100..100") < 2)
            QThread::msleep(20);
        EXPECT_GE(ReadsOf("P100..100"), 2u) << "the inspector never read the value its mask shows";
        const platform::InstanceLookup lookup(platform::InstanceClassOfPath(ProjectPath()));
        EXPECT_EQ(lookup.AskToClose(*inspector), platform::CloseAnswer::Closed);
        const QDeadlineTimer gone(10000);
        while (!gone.hasExpired() && !lookup.Find().empty())
            QThread::msleep(20);
    }
    const std::string log = test::ReadFile(inspectorLog);
    EXPECT_NE(log.find("<29> Board and driver "), std::string::npos) << log;
    for (const std::string& fault : FaultMessagesIn(log))
        ADD_FAILURE() << "the inspector showed a fault message: " << fault;
}

}  // namespace
