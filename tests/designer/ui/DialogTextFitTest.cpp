/*
 * Opens the designer's dialogs in five languages and fails when a text does not fit the space it
 * is given. A window case opens its window on a freshly started designer while an application-wide
 * event filter waits for dialogs to show. The filter postpones the check to the event loop,
 * collects the cut texts, runs the case's inner step on the first dialog and then closes it, which
 * lets a blocking exec in the test body return. The test judges the collected lines only after
 * that. A second, smaller suite measures the main frame's status bar directly, without the filter.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QStatusBar>
#include <QPointer>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "TextFit.h"
#include "designer/app/FrameCommands.h"
#include "designer/app/VantrelApp.h"
#include "designer/app/ui/CurveArchiveCommand.h"
#include "designer/app/ui/MainFrame.h"
#include "designer/app/ui/MaskTreeBar.h"
#include "designer/app/ui/MdlessSheet.h"
#include "designer/app/ui/MaskTreeCtrl.h"
#include "designer/app/ui/MyPropSheet.h"
#include "designer/app/ui/ResText.h"
#include "designer/app/ui/WelcomeDlg.h"
#include "designer/app/ui/StartedFrameFixture.h"
#include "designer/compiler/ui/CompileCommands.h"
#include "designer/editor/DrawObj.h"
#include "designer/editor/FakeMaskViewHost.h"
#include "designer/editor/MaskDocumentManager.h"
#include "designer/editor/ui/MaskCommandRouting.h"
#include "designer/editor/ui/MaskWindows.h"
#include "designer/editor/ui/ObjectGroupDlg.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/ProjectData.h"
#include "designer/objects/ui/ConvertBmpPage.h"
#include "designer/objects/ui/CurveArchiveSheet.h"
#include "designer/objects/ui/ErrWindowGeneral.h"
#include "designer/objects/ui/ObjectSheets.h"
#include "designer/settings/ui/MaskSetAllPage.h"
#include "designer/settings/ui/PaletteFileDlg.h"
#include "designer/settings/ui/PrintFormEntriesPage.h"
#include "designer/settings/ui/PrintFormGeneralPage.h"
#include "designer/settings/ui/PswUserPage.h"
#include "designer/settings/ui/ScrSaverAllPage.h"
#include "designer/settings/ui/SettingsSheets.h"
#include "designer/tags/ui/AssignTagsPage.h"
#include "designer/tags/ui/LanguagePage.h"
#include "designer/tags/ui/TagEditors.h"
#include "designer/tags/ui/TagUnits.h"
#include "designer/tags/ui/TextEditorsInstall.h"
#include "designer/transfer/ui/PrinterSheet.h"
#include "designer/transfer/ui/TransferCommands.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The name ends up in the test name, so it has to stay alphanumeric; the library is the string
// file the designer is started with.
struct Language {
    const char* name;
    const char* library;
};

constexpr Language kLanguages[] = {
    {"English", "VanEng.str"}, {"German", "VanGer.str"},  {"French", "VanFra.str"},
    {"Italian", "VanIta.str"}, {"Spanish", "VanSpa.str"},
};

// Declared ahead because the open function takes the fixture, while the fixture's parameter type
// in turn contains WindowCase.
struct WindowFitTest;

// One window of the designer: how the program opens it, and what is done inside it before it
// is closed (a nested window is opened from there and checked as well).
struct WindowCase {
    const char* name;
    // Runs in the test body once the designer has started. It may block in a dialog's exec, as the
    // watch ends that loop from within.
    std::function<void(WindowFitTest&)> open;
    // Empty by default, and tested for that before it is called. It runs for the first dialog of a
    // case only, not for dialogs nested in it.
    std::function<void(QDialog&)> inside = {};
};

// Found by GoogleTest through argument lookup, so a failing parameter is printed by its name
// instead of as raw bytes.
void PrintTo(const WindowCase& windowCase, std::ostream* out)
{
    *out << windowCase.name;
}

void PrintTo(const Language& language, std::ostream* out)
{
    *out << language.name;
}

// Checks every dialog of the designer as it shows: each page of a sheet is shown in turn and
// laid out, its cut texts are noted, and the dialog is closed without a change.
class DialogWatch : public QObject {
public:
    // Returns false on every path, so the dialog still receives its Show event. As a filter on the
    // application it sees events of all widgets, hence the cheap type test first. Dialogs embedded
    // in another window are passed over by isWindow, and a dialog that is hidden and shown again
    // is inspected once.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (!dialog || !dialog->isWindow() || m_seen.contains(dialog))
            return false;
        // The toolkit's own file dialog is laid out by the toolkit; it is closed unchecked.
        if (qobject_cast<QFileDialog*>(dialog)) {
            // Rejecting waits for the next turn of the event loop, because the dialog is still in
            // the middle of being shown. This path leaves the shown counter alone, so a case that
            // brought up nothing but a file dialog would fail.
            QTimer::singleShot(0, dialog, &QDialog::reject);
            return false;
        }
        m_seen.push_back(dialog);
        QPointer<QDialog> guarded(dialog);
        // The filter runs before the dialog handles its own Show event, so there is nothing to
        // measure yet. The zero timer fires from the running loop, for a modal dialog its own one.
        // Naming the dialog as context drops the call if it is destroyed first, and the visibility
        // test skips one closed in the meantime.
        QTimer::singleShot(0, dialog, [this, guarded] {
            if (guarded && guarded->isVisible())
                Inspect(*guarded);
        });
        return false;
    }

    // Lets every pending layout request run, as the event loop does before the user sees it.
    static void SettleLayout()
    {
        // One layout pass can post further requests to parents or children, so a single round may
        // leave sizes unfinished. The fixed count also ends the loop when a layout keeps asking
        // for more.
        for (int round = 0; round < 3; ++round) {
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QApplication::processEvents();
        }
    }

    // Runs while the code that opened the dialog is typically still waiting for it. It must
    // therefore end with the dialog closed, or a modal exec would hold up the test forever.
    void Inspect(QDialog& dialog)
    {
        // Counted before anything else, so that dialogs opened by the inner step find a higher
        // number.
        ++shown;
        const QString name = QString::fromLatin1(dialog.metaObject()->className());
        SettleLayout();
        // The layout runs at the size the dialog gives itself.
        dialog.resize(dialog.size());
        SettleLayout();
        if (auto* sheet = qobject_cast<CMyPropSheet*>(&dialog)) {
            // The whole dialog is measured again for every page, not the page alone. Page numbers
            // in the report start at 0, so "page 2" is the third tab.
            for (int index = 0; index < sheet->GetPageCount(); ++index) {
                sheet->SetActivePage(index);
                SettleLayout();
                Note(name + QStringLiteral(" page %1").arg(index), textfit::CutTexts(dialog));
            }
        } else {
            Note(name, textfit::CutTexts(dialog));
        }
        // The inner step can open dialogs that come through this method again while this call is
        // still on the stack. The outer dialog has number 1 and a nested one 2 or more, so the
        // step is not started again inside its own result.
        const bool first = shown == 1;
        if (first && inside)
            inside(dialog);
        // Closing goes from mild to firm: a sheet's Cancel button, then reject, then close. Each
        // stage may delete the dialog, which is why the guarded pointer is asked again before the
        // next one.
        QPointer<QDialog> guarded(&dialog);
        if (auto* sheet = qobject_cast<CMyPropSheet*>(&dialog))
            sheet->PressButton(CMyPropSheet::Place::Cancel);
        if (guarded && guarded->isVisible())
            guarded->reject();
        if (guarded && guarded->isVisible())
            guarded->close();
    }

    // Puts the place in front of each text and adds nothing for an empty list. Collecting instead
    // of failing at once lets one run report the cut texts of all pages and nested dialogs.
    void Note(const QString& where, const std::vector<std::string>& cut)
    {
        for (const std::string& line : cut)
            offenders.push_back(where.toStdString() + ": " + line);
    }

    std::function<void(QDialog&)> inside;
    std::vector<std::string> offenders;
    int shown = 0;

private:
    // Used for comparison only and never dereferenced, so the dialogs are free to be destroyed
    // while they are listed.
    QList<QDialog*> m_seen;
};

// The designer started as the program starts it, in the language library given, with every
// subsystem installed, on a copy of the example project.
class StartedDesigner {
public:
    // Only picks the library. The real start is in Start, because the ASSERT macros return from
    // the function and need one that returns void.
    explicit StartedDesigner(const char* library) : m_windows(library, true) {}

    // A failed assertion leaves the designer half started. GoogleTest then skips the test body but
    // still calls TearDown, so Stop has to cope with that state.
    void Start()
    {
        // Set before the application object exists, so that configuration looked up through this
        // variable lands in the temporary directory and not in the user's own. It is process-wide
        // and is set anew for each test.
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((m_dir.Path() / "config").string()));
        fs::copy(VANTREL_EXAMPLE_DIR, m_dir.Path() / "Press", fs::copy_options::recursive);
        fs::create_directories(m_dir.Path() / "temp");
        m_app = std::make_unique<CVantrelApp>((fs::path(VANTREL_PROGRAM_DIR) / "vantrel").string());
        m_app->InstallProjectFileDialogs(&m_dialogs);
        // The two refer to each other: the windows are built on the document manager, which then
        // gets a plain pointer back. Stop takes that pointer away before it destroys the windows.
        m_maskWindows = std::make_unique<CMaskWindows>(m_masks);
        m_masks.InstallWindows(m_maskWindows.get());
        m_app->InstallMaskDocuments(&m_masks);
        InstallTextEditors(*m_app);
        InstallTagEditors(*m_app);
        InstallSettingsSheets(*m_app);
        InstallObjectSheets();
        InstallCurveArchiveCommand();
        // The registered pages belong to the class, not to this object, so they outlast a test.
        // Without clearing them, the two registrations below would add to those of the previous
        // test in the same process.
        CMdlessSheet::ClearRegisteredPages();
        RegisterBitmapConversionPage();
        RegisterProjectToolPages();
        // The installers above need only the application; those further down need the main frame,
        // which is there once this call has succeeded.
        ASSERT_TRUE(m_app->InitInstance(m_windows, {"nologo"}));
        ASSERT_NE(Frame(), nullptr);
        // The closing slash matters, as in PressDir, where file names are appended directly to the
        // string.
        m_app->m_strTempDir = (m_dir.Path() / "temp").string() + "/";
        InstallMaskCommandRouting(*Frame(), *m_maskWindows);
        InstallCompileWindow(*Frame(), *m_app);
        InstallTransferCommands(*Frame(), *m_app);
        InstallPrinterSheet(*Frame(), *m_app);
        // A fixed size keeps the space available in the frame and its status bar independent of
        // stored or default window sizes.
        Frame()->resize(1200, 900);
        // Zero means success here, as it does for OpenMaskByName.
        ASSERT_EQ(m_app->OpenProject("Press.prj", PressDir(), false, false), 0);
        ASSERT_TRUE(m_app->IsProjectOpen());
        QApplication::processEvents();
    }
    // Takes down what Start built, users before the things they use. It returns early if no
    // application was created and skips the frame's part if there is no frame, so it can follow a
    // Start that broke off.
    void Stop()
    {
        if (!m_app)
            return;
        if (Frame()) {
            RemoveTransferCommands(*Frame(), *m_app);
            InstallMaskCommandRouting(*Frame(), {}, {});
        }
        // The masks are closed while the mask windows and the frame still exist. Clearing the
        // modified mark afterwards lets the exit find an unmodified project.
        m_masks.CloseAll();
        m_app->SetProjectModified(false);
        // The frame goes before the application, since the commands installed on it were given a
        // reference to that application.
        m_windows.frame.reset();
        m_app->ExitInstance();
        UninstallTextEditors(*m_app);
        RemoveSettingsSheets(*m_app);
        RemoveTagEditors(*m_app);
        RemoveObjectSheets();
        InstallCurveArchiveSheet(nullptr);
        m_app->InstallMaskDocuments(nullptr);
        m_masks.InstallWindows(nullptr);
        m_maskWindows.reset();
        m_app.reset();
        // The resource table is global, so it is reset last to keep the next test, often in
        // another language, from starting with this one's texts.
        SetResourceTable(nullptr);
    }

    // The mask information of a mask: of the example's first one, opened in a window, or of
    // the tree's first one, which the command opens.
    void MaskInformation(bool fromTree)
    {
        const auto& masks = App().GetProjectData().m_masks;
        ASSERT_FALSE(masks.empty());
        if (fromTree) {
            // The tree is refilled first and its first child must be a mask entry. The commands
            // are then updated by hand, because OnCommand is called directly, and the assertion
            // reports a disabled command here instead of as a dialog that never appeared.
            Frame()->RefreshMaskTree();
            CMaskTreeCtrl* tree = Frame()->MaskTreeBar()->Tree();
            ASSERT_NE(tree->MaskEntryOf(tree->Root(0)->child(0)), nullptr);
            Frame()->UpdateCommands();
            ASSERT_TRUE(Frame()->Action(FrameCommand::TreeMaskInfo)->isEnabled());
            Frame()->OnCommand(FrameCommand::TreeMaskInfo);
            return;
        }
        // The project stores bare file names, so the directory is put in front. A failed assertion
        // leaves only this helper; the test goes on and also reports that no dialog was shown.
        ASSERT_EQ(App().OpenMaskByName(PressDir() + masks.front()->m_fileName, false), 0);
        Frame()->OnCommand(FrameCommand::MaskInfo);
    }

    // Null once Stop has destroyed the frame; App, in contrast, dereferences its pointer and may
    // be called only between Start and Stop.
    CMainFrame* Frame() const { return m_windows.frame.get(); }
    CVantrelApp& App() { return *m_app; }
    std::string PressDir() const { return (m_dir.Path() / "Press").string() + "/"; }

    // Opens the sheet of the first object of the kind in the example's masks.
    void ObjectSheet(int kind)
    {
        for (const auto& mask : App().GetProjectData().m_masks) {
            CVantrelDoc doc;
            const std::string path = PressDir() + mask->m_fileName;
            if (doc.LoadMaskFile(path) != CVantrelDoc::LoadResult::Ok)
                continue;
            doc.SetPathName(path);
            test::FakeMaskViewHost host;
            MaskViewGroup group{doc};
            CVantrelView view{doc, host, &group};
            view.OnInitialUpdate();
            view.OnActivateView(true);
            for (const auto& object : doc.Objects())
                if (object->m_nKind == kind) {
                    OpenObjectSheet(*object, view, Frame());
                    return;
                }
        }
        // Reached only if no loadable mask has the kind, so a gap in the example project shows up
        // as such.
        ADD_FAILURE() << "the example holds no object of kind " << kind;
    }

    // The group dialog on every object of the example's first mask.
    void GroupDialog()
    {
        const auto& masks = App().GetProjectData().m_masks;
        ASSERT_FALSE(masks.empty());
        CVantrelDoc doc;
        const std::string path = PressDir() + masks.front()->m_fileName;
        ASSERT_EQ(doc.LoadMaskFile(path), CVantrelDoc::LoadResult::Ok) << path;
        doc.SetPathName(path);
        test::FakeMaskViewHost host;
        MaskViewGroup group{doc};
        CVantrelView view{doc, host, &group};
        view.OnInitialUpdate();
        // These pointers are borrowed from the document, which has to outlive the dialog. The
        // picked object is written to a local and ignored, as the watch rejects the dialog.
        std::vector<CDrawObj*> objects;
        for (const auto& object : doc.Objects())
            objects.push_back(object.get());
        CDrawObj* picked = nullptr;
        CObjectGroupDlg dialog(view, 0, &objects, &picked, Frame());
        dialog.exec();
    }

    test::ScriptedMessageSink m_sink;

private:
    // Members are destroyed in reverse order: the frame windows first, then the application and
    // the mask windows, then the documents they work on, and the temporary directory after all of
    // these.
    test::TempDir m_dir;
    frametest::ScriptedFileDialogs m_dialogs;
    CMaskDocumentManager m_masks;
    std::unique_ptr<CMaskWindows> m_maskWindows;
    std::unique_ptr<CVantrelApp> m_app;
    frametest::FrameWindows m_windows;
};

// The designer starts before the filter is installed, so dialogs during start-up are not counted
// as the case's window. TearDown removes the filter first, so nothing shown while stopping is
// inspected. The designer is public because the window cases reach it through the fixture.
struct WindowFitTest : public ::testing::TestWithParam<std::tuple<WindowCase, Language>> {
public:
    WindowFitTest() : designer(std::get<1>(GetParam()).library) {}
    void SetUp() override
    {
        designer.Start();
        m_watch.inside = std::get<0>(GetParam()).inside;
        qApp->installEventFilter(&m_watch);
    }
    void TearDown() override
    {
        qApp->removeEventFilter(&m_watch);
        designer.Stop();
    }

    StartedDesigner designer;
    DialogWatch m_watch;
};

// Joins window and language, as in "Find_German". GoogleTest requires these names to be unique and
// made of letters, digits and underscores, so each window name may occur only once in the list.
std::string CaseName(const ::testing::TestParamInfo<std::tuple<WindowCase, Language>>& info)
{
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

// The command number is captured by value, since the function is called long after this one has
// returned.
WindowCase FrameCase(const char* name, int command)
{
    return {name, [command](WindowFitTest& test) { test.designer.Frame()->OnCommand(command); }};
}

// Inside a sheet: the page of that class is shown, the first row of its list chosen where it
// has one, and its button with that text pressed.
template <class Page>
std::function<void(QDialog&)> PressOnPage(unsigned buttonText)
{
    // Keeps the text number rather than the text: the label is looked up when the button is
    // pressed, so one case finds "the same" button in all five languages. Failing assertions end
    // only this step, and the watch still closes the sheet.
    return [buttonText](QDialog& dialog) {
        auto* sheet = qobject_cast<CMyPropSheet*>(&dialog);
        Page* page = dialog.findChild<Page*>();
        ASSERT_TRUE(sheet && page) << "the sheet has no such page";
        for (int index = 0; index < sheet->GetPageCount(); ++index)
            if (sheet->GetPage(index) == page)
                sheet->SetActivePage(index);
        // Buttons that act on a list entry may be disabled without a selection. An empty list is
        // left as it is, and the enabled check below then decides.
        if (auto* list = page->template findChild<QTreeWidget*>(); list && list->topLevelItemCount() > 0)
            list->setCurrentItem(list->topLevelItem(0));
        for (QPushButton* button : page->template findChildren<QPushButton*>())
            if (button->text() == ResText(buttonText)) {
                ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
                // The click can block until the nested dialog is closed, which the watch does from
                // that dialog's own loop. Only the first button with the text is pressed.
                button->click();
                return;
            }
        ADD_FAILURE() << "no button " << ResText(buttonText).toStdString();
    };
}

WindowCase NestedCase(const char* name, int command, std::function<void(QDialog&)> inside)
{
    return {name, [command](WindowFitTest& test) { test.designer.Frame()->OnCommand(command); }, std::move(inside)};
}

// Each step inside the sheet in turn.
std::function<void(QDialog&)> Steps(std::vector<std::function<void(QDialog&)>> steps)
{
    // All steps get the outer sheet, not the dialog a previous step opened; that one has to be
    // closed by the time its step returns. A failed step does not stop those after it.
    return [steps](QDialog& dialog) {
        for (const auto& step : steps)
            step(dialog);
    };
}

WindowCase ObjectCase(const char* name, int kind)
{
    return {name, [kind](WindowFitTest& test) { test.designer.ObjectSheet(kind); }};
}

// Filled during static initialisation, before any designer or string library exists, so entries
// may hold numbers and functions but no looked-up texts. One row here yields five tests, one per
// language.
const std::vector<WindowCase> kWindows = {
    FrameCase("ProjectLanguages", FrameCommand::ProjectLanguages),
    FrameCase("PrinterDefinitions", FrameCommand::PrinterDefinitions),
    FrameCase("PanelType", FrameCommand::PanelType),
    FrameCase("PlcSheet", FrameCommand::PlcSheet),
    FrameCase("TagProperties", FrameCommand::TagProperties),
    FrameCase("StandardTexts", FrameCommand::StandardTexts),
    FrameCase("HelpTexts", FrameCommand::HelpTexts),
    FrameCase("ErrorTexts", FrameCommand::ErrorTexts),
    FrameCase("DataBlocks", FrameCommand::DataBlocks),
    FrameCase("CurveArchives", FrameCommand::CurveArchives),
    FrameCase("Find", FrameCommand::Find),
    FrameCase("ProjectTools", FrameCommand::ProjectTools),
    FrameCase("ProjectNotes", FrameCommand::ProjectNotes),
    FrameCase("MaskFiles", FrameCommand::MaskFiles),
    FrameCase("Compile", FrameCommand::Compile),
    FrameCase("SerialDownload", FrameCommand::SerialDownload),
    FrameCase("DownloadToFolder", FrameCommand::DownloadToFolder),
    FrameCase("UploadSources", FrameCommand::UploadSources),
    FrameCase("UploadData", FrameCommand::UploadData),
    FrameCase("FirmwareDownload", FrameCommand::FirmwareDownload),
    FrameCase("About", FrameCommand::About),
    // text numbers: 44319, 44451, 44702
    NestedCase("TextListDlg", FrameCommand::TagProperties, PressOnPage<CTagUnits>(44702)),
    NestedCase("LanguageSettingsDlg", FrameCommand::ProjectLanguages, PressOnPage<CLanguagePage>(44319)),
    NestedCase("NewDataBlockName", FrameCommand::DataBlocks, PressOnPage<CAssignTagsPage>(44451)),
    FrameCase("Passwords", FrameCommand::Passwords),
    FrameCase("PanelSettings", FrameCommand::PanelSettings),
    FrameCase("ProjectInformation", FrameCommand::ProjectInfo),
    FrameCase("PrintForms", FrameCommand::PrintForms),
    FrameCase("AllMaskSettings", FrameCommand::AllMaskSettings),
    {"MaskInformation", [](WindowFitTest& test) { test.designer.MaskInformation(false); }},
    {"TreeMaskInformation", [](WindowFitTest& test) { test.designer.MaskInformation(true); }},
    // text numbers: 46527, 46603, 46613, 46706
    NestedCase("PasswordUserNameDlg", FrameCommand::Passwords, PressOnPage<CPswUserPage>(46527)),
    // A new print form asks for its title text first.
    NestedCase("PrintFormTitleTextList", FrameCommand::PrintForms, PressOnPage<CPrintFormGeneralPage>(46603)),
    NestedCase("FormEntryDlg", FrameCommand::PrintForms,
               Steps({PressOnPage<CPrintFormGeneralPage>(46603), PressOnPage<CPrintFormEntriesPage>(46613)})),
    NestedCase("ScrSaverDlg", FrameCommand::AllMaskSettings, PressOnPage<CScrSaverAllPage>(46706)),
    NestedCase("MaskSetDlg", FrameCommand::AllMaskSettings, PressOnPage<CMaskSetAllPage>(46706)),
    FrameCase("Options", FrameCommand::Options),
    FrameCase("EditorSettings", FrameCommand::EditorSettings),
    FrameCase("Palette", FrameCommand::PaletteSheet),
    FrameCase("ProjectDocumentation", FrameCommand::ProjectDocumentation),
    {"PaletteFileDlg",
     [](WindowFitTest& test) {
         // The dialog lives on the stack; exec returns when the watch has rejected it.
         CPaletteFileDlg dialog(test.designer.App().GetProjectDir(), "STD1_256.PVF", test.designer.Frame());
         dialog.exec();
     }},
    {"ObjectGroupDlg", [](WindowFitTest& test) { test.designer.GroupDialog(); }},
    {"WelcomeDlg",
     [](WindowFitTest& test) {
         CWelcomeDlg dialog(test.designer.App(), test.designer.Frame());
         dialog.exec();
     }},
    ObjectCase("TextSheet", ObjectKind::Text),
    ObjectCase("LineSheet", ObjectKind::Line),
    ObjectCase("RectangleSheet", ObjectKind::Rectangle),
    ObjectCase("BitmapSheet", ObjectKind::Bitmap),
    ObjectCase("MaskChangeSheet", ObjectKind::MaskChange),
    ObjectCase("ButtonSheet", ObjectKind::Button),
    ObjectCase("SwitchSheet", ObjectKind::Switch),
    ObjectCase("FlagDisplaySheet", ObjectKind::FlagDisplay),
    ObjectCase("ValueDisplaySheet", ObjectKind::ValueDisplay),
    ObjectCase("ValueEntrySheet", ObjectKind::ValueEntry),
    ObjectCase("BargraphSheet", ObjectKind::Bargraph),
    ObjectCase("CurveDiagramSheet", ObjectKind::CurveDiagram),
    ObjectCase("RecipeSheet", ObjectKind::Recipe),
    ObjectCase("FunctionKeySheet", ObjectKind::FunctionKey),
    {"ErrorWindowSheet", [](WindowFitTest& test) { test.designer.ObjectSheet(ObjectKind::ErrorWindow); },
     [](QDialog& dialog) {
         // The font, its size and the date format each show an entry, even for a stored
         // size the font does not offer.
         auto* page = dialog.findChild<CErrWindowGeneral*>();
         // Qt reports index -1 for a combo box without a current entry, whether its list is empty
         // or a stored value was not found in it.
         ASSERT_NE(page, nullptr);
         for (const QComboBox* combo : page->findChildren<QComboBox*>())
             EXPECT_GE(combo->currentIndex(), 0) << combo->count() << " entries, none shown";
     }},
    ObjectCase("TextDisplaySheet", ObjectKind::TextDisplay),
    ObjectCase("TimeDateSheet", ObjectKind::TimeDate),
    ObjectCase("HelpButtonSheet", ObjectKind::HelpButton),
    ObjectCase("HelpWindowSheet", ObjectKind::HelpWindow),
};

TEST_P(WindowFitTest, NoTextIsCutOff)
{
    // Returns after the watch has closed a modal window. For a window that does not block, the
    // postponed inspection has yet to run, and the event rounds below give it the chance.
    std::get<0>(GetParam()).open(*this);
    for (int round = 0; round < 5; ++round)
        QApplication::processEvents();
    // Without this check a command that opened nothing would pass, since there would be no cut
    // texts either.
    EXPECT_GT(m_watch.shown, 0) << "no dialog was shown";
    std::string report;
    for (const std::string& line : m_watch.offenders)
        report += "\n  " + line;
    EXPECT_TRUE(m_watch.offenders.empty()) << m_watch.offenders.size() << " texts cut:" << report;
}

INSTANTIATE_TEST_SUITE_P(Designer, WindowFitTest,
                         ::testing::Combine(::testing::ValuesIn(kWindows), ::testing::ValuesIn(kLanguages)), CaseName);

// The main frame's status bar, with an object's position and size shown.
class StatusBarFitTest : public ::testing::TestWithParam<Language> {
public:
    StatusBarFitTest() : designer(GetParam().library) {}
    void SetUp() override { designer.Start(); }
    void TearDown() override { designer.Stop(); }
    StartedDesigner designer;
};

TEST_P(StatusBarFitTest, PositionAndSizeFitTheirPanes)
{
    constexpr int kRectangle = ObjectKind::Rectangle;
    // Four-digit numbers with minus signs make the pane texts long, which is the hard case for
    // their width.
    designer.App().ShowObjectStatus(1320, -1017, 1456, -1000, true, kRectangle);
    QApplication::processEvents();
    const std::vector<std::string> cut = textfit::CutTexts(*designer.Frame()->statusBar());
    std::string report;
    for (const std::string& line : cut)
        report += "\n  " + line;
    EXPECT_TRUE(cut.empty()) << report;
}

TEST_P(StatusBarFitTest, ClosingTheProjectClearsPositionAndSize)
{
    designer.App().ShowObjectStatus(320, -17, 456, 0, true, ObjectKind::Rectangle);
    // Makes sure there is something to clear, or the comparison with an empty text after closing
    // would prove nothing for this pane.
    ASSERT_FALSE(designer.Frame()->StatusPane(1)->text().isEmpty());
    ASSERT_TRUE(designer.App().OnProjectClose());
    EXPECT_EQ(designer.Frame()->StatusPane(1)->text(), QString());
    EXPECT_EQ(designer.Frame()->StatusPane(2)->text(), QString());
}

INSTANTIATE_TEST_SUITE_P(Designer, StatusBarFitTest, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.name); });

}  // namespace
