/*
 * Runs the main window of an editor for texts in several languages, with one MDI window for each
 * document that is shown. The application owns the documents and calls the frame when one opens or
 * closes. Actions are kept in a map by command id, which the menus, the toolbar and UpdateCommands
 * draw on. The views share one current row, row count, text kind and view mode; moves and switches
 * go through RefreshRows or RefreshAllLanguages, which update the views and then the commands.
 * Print, export and import first store the pending edit, because they work on the document's list.
 */
#include "workshop/ui/KRTFrame.h"

#include <cstdint>
#include <vector>

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <vector>

#include "designer/app/TextLists.h"
#include "designer/app/ui/CommandIcons.h"
#include "designer/app/ui/TextRangeDlg.h"
#include "designer/app/ui/TextExchangeCommands.h"
#include "designer/base/ReportDialogs.h"
#include "designer/model/LanguageData.h"
#include "designer/model/ReportPrinting.h"
#include "designer/model/TextListPrinting.h"
#include "designer/tags/ui/ExportRangeDlg.h"
#include "designer/tags/ui/KeyBarFrame.h"
#include "designer/tags/ui/LangPropertySheet.h"
#include "designer/tags/ui/TextRichEdit.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/HelpViewer.h"
#include "platform/ProgramVersion.h"
#include "platform/StringTable.h"
#include "workshop/KrtTexts.h"
#include "workshop/ui/CCreateLanguageDlg.h"
#include "workshop/ui/CKRTDownloadDlg.h"
#include "workshop/ui/CKRTUploadDlg.h"
#include "workshop/ui/COpenLanguageDlg.h"
#include "workshop/ui/CSetCharsetDlg.h"
#include "workshop/ui/KRTView.h"

namespace {

QString Text(unsigned id)
{
    // text numbers: passed in
    return QString::fromStdString(KrtText(id));
}

// The table as its file holds it, to tell a change from a sheet that changed nothing.
std::vector<uint8_t> LanguageTableBytes(CLanguageData& table)
{
    platform::Archive archive;
    table.Serialize(archive);
    return archive.TakeBytes();
}

}  // namespace

CKRTFrame::CKRTFrame(CKRTApp& app, QWidget* parent) : QMainWindow(parent), m_app(app)
{
    setObjectName(QStringLiteral("KRTFrame"));
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("languages"));
    setCentralWidget(m_mdi);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &CKRTFrame::OnSubWindowActivated);
    // The commands come first, since the menus and the toolbar take their actions from m_commands;
    // an id not yet added would give them a null action.
    BuildCommands();
    BuildMenus();
    BuildToolBar();
    m_numberPane = new QLabel(this);
    m_numberPane->setMinimumWidth(120);
    statusBar()->addPermanentWidget(m_numberPane);
    // The stored layout can only be restored once the toolbar exists, so this stays after
    // BuildToolBar.
    LoadBarState();
    m_app.SetHost(this);
    setWindowTitle(QString::fromStdString(m_app.Caption()));
    UpdateCommands();
}

CKRTFrame::~CKRTFrame()
{
    // The windows go with the frame; the documents stay with the application.
    disconnect(m_mdi, nullptr, this, nullptr);
    // Cutting the connections first keeps the dialog's signals, such as Closing, from calling into
    // the frame while it is being destroyed.
    if (m_importDlg) {
        disconnect(m_importDlg, nullptr, this, nullptr);
        delete m_importDlg;
    }
    // The listeners capture this frame, and the documents outlive it, so a listener left in place
    // would call into a destroyed object.
    for (const auto& document : m_app.Documents())
        document->SetModifiedListener(nullptr);
    m_app.SetHost(nullptr);
    if (m_keyboard)
        delete m_keyboard;
}

// Creates an action, registers it under its id and connects it to the handler. Only the part of
// the text before the first tab is kept: "Save", a tab and "Ctrl+S" becomes "Save", and the menu
// then shows the key from the shortcut itself. An empty shortcut or a null handler is skipped.
QAction* CKRTFrame::AddCommand(int id, unsigned textId, const QKeySequence& shortcut, void (CKRTFrame::*handler)())
{
    // text numbers: passed in
    QString text = Text(textId);
    // The accelerator stands behind a tab in the menu text; the shortcut carries it.
    text = text.section(QLatin1Char('\t'), 0, 0);
    auto* action = new QAction(text, this);
    action->setObjectName(QStringLiteral("command%1").arg(id));
    action->setIcon(CommandIcon(id));
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        // The frame's keys win over the rich edit's own use of them.
        action->setShortcutContext(Qt::WindowShortcut);
    }
    if (handler)
        connect(action, &QAction::triggered, this, handler);
    // Adding the action to the frame as well keeps its shortcut working whether or not a menu or
    // the toolbar holds it.
    addAction(action);
    m_commands[id] = action;
    return action;
}

void CKRTFrame::BuildCommands()
{
    AddCommand(1602, 46350, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_O), &CKRTFrame::OnOpenProject);
    AddCommand(1603, 46351, {}, &CKRTFrame::OnCloseProject);
    AddCommand(57665, 46352, {}, &CKRTFrame::OnExit);
    AddCommand(57601, 46353, QKeySequence(Qt::CTRL | Qt::Key_O), &CKRTFrame::OnOpenLanguage);
    AddCommand(57602, 46351, {}, &CKRTFrame::OnCloseLanguage);
    AddCommand(57603, 46354, QKeySequence(Qt::CTRL | Qt::Key_S), &CKRTFrame::OnSaveLanguage);
    AddCommand(1621, 46355, {}, &CKRTFrame::OnSaveAll);
    AddCommand(32792, 46356, {}, &CKRTFrame::OnDeleteLanguage);
    AddCommand(57605, 46357, {}, &CKRTFrame::OnPageSetup);
    AddCommand(57606, 47280, {}, &CKRTFrame::OnPrinterSetup);
    AddCommand(57607, 46358, QKeySequence(Qt::CTRL | Qt::Key_P), &CKRTFrame::OnPrint);
    AddCommand(1616, 46360, {}, &CKRTFrame::OnProjectLanguages);
    AddCommand(1617, 46361, {}, &CKRTFrame::OnSaveProjectLanguages);
    AddCommand(57635, 46362, QKeySequence(Qt::CTRL | Qt::Key_X), &CKRTFrame::OnCut);
    AddCommand(57634, 46363, QKeySequence(Qt::CTRL | Qt::Key_C), &CKRTFrame::OnCopy);
    AddCommand(57637, 46364, QKeySequence(Qt::CTRL | Qt::Key_V), &CKRTFrame::OnPaste);
    AddCommand(1612, 46365, {}, &CKRTFrame::OnImport);
    AddCommand(1614, 46366, {}, &CKRTFrame::OnExport);
    AddCommand(32793, 46367, {}, &CKRTFrame::OnSetCharset);
    AddCommand(1609, 46368, {}, &CKRTFrame::OnStandardText);
    AddCommand(1610, 46369, {}, &CKRTFrame::OnErrorText);
    AddCommand(1613, 46370, {}, &CKRTFrame::OnHelpText);
    AddCommand(1615, 46371, QKeySequence(Qt::ALT | Qt::Key_V), &CKRTFrame::OnViewText);
    AddCommand(1611, 46372, QKeySequence(Qt::ALT | Qt::Key_E), &CKRTFrame::OnEditText);
    AddCommand(1619, 46373, QKeySequence(Qt::CTRL | Qt::Key_Home), &CKRTFrame::OnFirst);
    AddCommand(1608, 46374, QKeySequence(Qt::CTRL | Qt::Key_Up), &CKRTFrame::OnPrevious);
    AddCommand(32787, 46375, QKeySequence(Qt::Key_PageUp), &CKRTFrame::OnPreviousPage);
    AddCommand(1622, 46376, QKeySequence(Qt::CTRL | Qt::Key_Down), &CKRTFrame::OnNext);
    AddCommand(32786, 46377, QKeySequence(Qt::Key_PageDown), &CKRTFrame::OnNextPage);
    AddCommand(1620, 46378, QKeySequence(Qt::CTRL | Qt::Key_End), &CKRTFrame::OnLast);
    AddCommand(32789, 46379, {}, &CKRTFrame::OnKeyboard)->setCheckable(true);
    AddCommand(32790, 46380, {}, &CKRTFrame::OnOptions);
    // The transfer to and from the panel comes with the workshop's transfer dialogs.
    AddCommand(32794, 46381, {}, &CKRTFrame::OnUpload);
    AddCommand(32795, 46382, {}, &CKRTFrame::OnDownload);
    AddCommand(57664, 46383, {}, &CKRTFrame::OnAbout);
    AddCommand(57667, 46396, {}, &CKRTFrame::OnHelp);
    AddCommand(57650, 46384, {}, &CKRTFrame::OnCascade);
    AddCommand(57651, 46385, {}, &CKRTFrame::OnTile);
    // These ids are the three text kinds and the two view modes. UpdateCommands sets their check
    // marks from the application's state, so the mark a click leaves is corrected at the next
    // update.
    for (int id : {1609, 1610, 1613, 1615, 1611})
        m_commands[id]->setCheckable(true);
    // Page Up and Page Down with Ctrl navigate too.
    auto* previousPage = new QAction(this);
    previousPage->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    connect(previousPage, &QAction::triggered, this, [this] { RunCommand(32787); });
    addAction(previousPage);
    auto* nextPage = new QAction(this);
    nextPage->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    connect(nextPage, &QAction::triggered, this, [this] { RunCommand(32786); });
    addAction(nextPage);
}

void CKRTFrame::BuildMenus()
{
    QMenu* project = menuBar()->addMenu(Text(46343));
    project->addAction(m_commands[1602]);
    project->addAction(m_commands[1603]);
    project->addSeparator();
    // This submenu stays empty and hidden. Its menu action only marks the place in the project
    // menu before which FillRecentMenu inserts the recent projects.
    m_recentMenu = project->addMenu(QString());
    m_recentMenu->menuAction()->setVisible(false);
    connect(project, &QMenu::aboutToShow, this, &CKRTFrame::FillRecentMenu);
    project->addSeparator();
    project->addAction(m_commands[57665]);

    QMenu* language = menuBar()->addMenu(Text(46344));
    for (int id : {57601, 57602, 57603, 1621, 32792})
        language->addAction(m_commands[id]);
    language->addSeparator();
    for (int id : {57605, 57606, 57607})
        language->addAction(m_commands[id]);
    language->addSeparator();
    language->addAction(m_commands[1616]);
    language->addAction(m_commands[1617]);

    QMenu* edit = menuBar()->addMenu(Text(46345));
    for (int id : {57635, 57634, 57637})
        edit->addAction(m_commands[id]);
    edit->addSeparator();
    for (int id : {1612, 1614, 32793})
        edit->addAction(m_commands[id]);

    QMenu* view = menuBar()->addMenu(Text(46346));
    for (int id : {1609, 1610, 1613})
        view->addAction(m_commands[id]);
    view->addSeparator();
    view->addAction(m_commands[1615]);
    view->addAction(m_commands[1611]);
    view->addSeparator();
    for (int id : {1619, 1608, 32787, 1622, 32786, 1620})
        view->addAction(m_commands[id]);
    view->addSeparator();
    view->addAction(m_commands[32789]);
    view->addAction(m_commands[32790]);

    QMenu* transfer = menuBar()->addMenu(Text(46347));
    transfer->addAction(m_commands[32795]);
    transfer->addAction(m_commands[32794]);

    QMenu* window = menuBar()->addMenu(Text(46348));
    window->addAction(m_commands[57650]);
    window->addAction(m_commands[57651]);

    QMenu* help = menuBar()->addMenu(Text(46349));
    help->addAction(m_commands[57667]);
    help->addSeparator();
    help->addAction(m_commands[57664]);
}

void CKRTFrame::BuildToolBar()
{
    m_toolBar = addToolBar(Text(135));
    // Qt's saveState and restoreState recognise a toolbar by its object name, so with another name
    // the layouts already stored would no longer apply to it.
    m_toolBar->setObjectName(QStringLiteral("ToolBar128"));
    // A 0 in this list stands for a separator; the other values must be ids registered in
    // BuildCommands.
    for (int id : {57601, 57603, 1621, 57635, 57634, 57637, 57607, 57664, 0, 1609, 1610, 1613, 1615, 1611, 1612, 1614,
                   0, 1619, 32787, 1608, 1622, 32786, 1620, 0, 32789, 0, 32795, 32794}) {
        if (id == 0)
            m_toolBar->addSeparator();
        else
            m_toolBar->addAction(m_commands[id]);
    }
}

QAction* CKRTFrame::Command(int id) const
{
    // The lookup uses find and not the index operator, so an unknown id returns null without
    // leaving an empty entry in the map.
    auto found = m_commands.find(id);
    return found == m_commands.end() ? nullptr : found->second;
}

void CKRTFrame::RunCommand(int id)
{
    // The enabled states are refreshed first, so that the test below judges the present situation
    // and not the one at the last update. Unknown and disabled commands are passed over silently.
    UpdateCommands();
    QAction* action = Command(id);
    if (action && action->isEnabled())
        action->trigger();
}

void CKRTFrame::FillRecentMenu()
{
    UpdateCommands();
    m_recentMenu->clear();
    QMenu* project = qobject_cast<QMenu*>(m_recentMenu->parent());
    if (!project)
        return;
    // The recent projects stand in the project menu itself, numbered.
    for (QAction* action : project->actions()) {
        if (action->property("recent").isValid()) {
            project->removeAction(action);
            action->deleteLater();
        }
    }
    const auto& entries = m_app.RecentFiles().Entries();
    // The label counts from 1 while the handler keeps the index from 0: the entry shown as 1 opens
    // recent project 0. The entries are built anew before each showing of the menu, which keeps
    // the captured indexes in step with the list. Inserting before the same placeholder keeps them
    // in list order.
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        auto* action = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QString::fromStdString(entries[i])), project);
        action->setProperty("recent", i);
        connect(action, &QAction::triggered, this, [this, i] {
            m_app.OpenRecentProject(i);
            UpdateCommands();
        });
        project->insertAction(m_recentMenu->menuAction(), action);
    }
}

// Derives the enabled and checked states from the application, the active view and the shared row.
// It keeps no state of its own, so it can be called at any time once the commands are built, and
// handlers call it after changing something it reads.
void CKRTFrame::UpdateCommands()
{
    const bool project = m_app.IsProjectOpen();
    CKRTView* view = GetActiveTextView();
    const bool active = project && view;
    const bool editMode = m_app.GetViewMode() == 0;
    m_commands[1603]->setEnabled(project);
    m_commands[57601]->setEnabled(project);
    m_commands[32792]->setEnabled(project);
    // Closing and saving a language need only a view, while commands that use the active flag also
    // need an open project.
    m_commands[57602]->setEnabled(view != nullptr);
    // Saving is offered only where there is something to save.
    m_commands[57603]->setEnabled(view != nullptr && view->Document().IsModified());
    m_commands[1621]->setEnabled(view != nullptr && AnyDocumentModified());
    m_commands[57607]->setEnabled(active);
    m_commands[1616]->setEnabled(project);
    // In mode "t" nothing is written into the compiled tree but the texts themselves.
    m_commands[1617]->setEnabled(project && !m_app.CompiledMode() && m_app.IsLanguageSettingsModified());
    for (int id : {57635, 57634, 57637})
        m_commands[id]->setEnabled(active && editMode);
    // Import is refused in compiled mode, and OnImport repeats the test; export and the charset
    // stay available there.
    m_commands[1612]->setEnabled(active && !m_app.CompiledMode());
    m_commands[1614]->setEnabled(active);
    m_commands[32793]->setEnabled(active);
    const int kind = m_app.GetTextKind();
    // Pairs each command with its text kind: 0 standard, 2 error, 1 help. The kinds do not follow
    // the order of the ids.
    for (auto [id, k] : {std::pair{1609, 0}, std::pair{1610, 2}, std::pair{1613, 1}}) {
        m_commands[id]->setEnabled(active);
        m_commands[id]->setChecked(kind == k);
    }
    m_commands[1615]->setEnabled(active);
    m_commands[1615]->setChecked(!editMode);
    m_commands[1611]->setEnabled(active && m_rowCount > 0);
    m_commands[1611]->setChecked(editMode);
    // With 40 rows, row 0 disables the backward commands and enables the forward ones, and row 39
    // does the reverse. With no rows both groups are off, because the forward test also asks for a
    // row count above 0.
    const bool back = active && m_currentRow > 0;
    for (int id : {1619, 1608, 32787})
        m_commands[id]->setEnabled(back);
    const bool forward = active && m_rowCount > 0 && m_currentRow != m_rowCount - 1;
    for (int id : {1622, 32786, 1620})
        m_commands[id]->setEnabled(forward);
    m_commands[32789]->setChecked(m_keyboard && m_keyboard->isVisible());
    m_commands[32794]->setEnabled(true);
    m_commands[32795]->setEnabled(true);
}

std::vector<int> CKRTFrame::ChooseLanguages(bool deleteMode)
{
    // A chooser that has been set answers in place of the dialog. It is given the available
    // languages in both modes, while the dialog lists the whole table when opening.
    if (m_chooser)
        return m_chooser(m_app.AvailableLanguages());
    COpenLanguageDlg dialog(m_app, deleteMode, this);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.ChosenLanguages();
}

int CKRTFrame::CreateLanguage(int language)
{
    CCreateLanguageDlg dialog(m_app, language, this);
    // Returns -1 on cancel, so a caller must tell that apart from the kinds the dialog returns.
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    return dialog.GetKind();
}

void CKRTFrame::DocumentOpened(CKRTDoc& document, bool shown)
{
    // The listener is set for a document without a window too, so its changes still update the
    // commands. It looks the view up at each call instead of capturing it, because the view may
    // not exist yet or may be gone; DocumentClosing removes the listener before the document goes.
    CKRTDoc* opened = &document;
    document.SetModifiedListener([this, opened] {
        if (CKRTView* view = ViewOf(*opened))
            view->OnUpdate();
        UpdateCommands();
    });
    if (!shown)
        return;
    auto* view = new CKRTView(m_app, document, *this);
    QMdiSubWindow* window = m_mdi->addSubWindow(view);
    // The window must not delete itself on close. The event filter holds its close event back, and
    // DocumentClosing deletes the window once the application has agreed.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->installEventFilter(this);
    window->setWindowTitle(view->windowTitle());
    connect(view, &QWidget::windowTitleChanged, window, &QWidget::setWindowTitle);
    // The window is registered before it is shown, because activating it runs
    // OnSubWindowActivated, which finds the views through this map.
    m_windows[&document] = window;
    window->show();
    m_mdi->setActiveSubWindow(window);
    // The new view first takes over the current mode; RefreshRows then brings it to the shared row
    // and picks up the row count.
    ApplyViewMode();
    RefreshRows(kAfterChange);
}

void CKRTFrame::ActivateDocument(CKRTDoc& document)
{
    // A document that was opened without a window has no entry here and is left alone.
    auto found = m_windows.find(&document);
    if (found != m_windows.end())
        m_mdi->setActiveSubWindow(found->second);
}

void CKRTFrame::DocumentClosing(CKRTDoc& document)
{
    // The import dialog holds this document's list: it goes first.
    if (m_importDlg && m_importDocument == &document)
        m_importDlg->close();
    document.SetModifiedListener(nullptr);
    auto found = m_windows.find(&document);
    if (found == m_windows.end())
        return;
    QMdiSubWindow* window = found->second;
    // The entry goes before the window does, so that an activation during the removal no longer
    // finds the view through the map. Taking the window out of the MDI area gives it back to the
    // caller, which is why it is deleted explicitly.
    m_windows.erase(found);
    m_mdi->removeSubWindow(window);
    delete window;
    UpdateCommands();
}

void CKRTFrame::StorePendingEdits(CKRTDoc& document)
{
    // Pending edits live in a view, so a document without a window has none to store.
    if (CKRTView* view = ViewOf(document))
        view->StoreEditedText();
}

void CKRTFrame::CaptionChanged(const std::string& caption)
{
    setWindowTitle(QString::fromStdString(caption));
}

CKRTView* CKRTFrame::ViewOf(const CKRTDoc& document) const
{
    auto found = m_windows.find(&document);
    return found == m_windows.end() ? nullptr : qobject_cast<CKRTView*>(found->second->widget());
}

std::vector<CKRTView*> CKRTFrame::Views() const
{
    // Follows the order of the application's documents and leaves out those without a window.
    std::vector<CKRTView*> views;
    for (const auto& document : m_app.Documents()) {
        if (CKRTView* view = ViewOf(*document))
            views.push_back(view);
    }
    return views;
}

CKRTView* CKRTFrame::GetActiveTextView() const
{
    QMdiSubWindow* window = m_mdi->activeSubWindow();
    // The area may report no active window although one is there. A single window is then taken as
    // the active one; with two or more the choice would be arbitrary, so the result is null.
    if (!window && !m_windows.empty() && m_mdi->subWindowList().size() == 1)
        window = m_mdi->subWindowList().front();
    return window ? qobject_cast<CKRTView*>(window->widget()) : nullptr;
}

void CKRTFrame::OnSubWindowActivated(QMdiSubWindow* window)
{
    // The other views are deactivated before the new one is activated. A null window means that
    // none is active, and then all views are deactivated.
    for (CKRTView* view : Views()) {
        if (!window || view != window->widget())
            view->OnActivateView(false);
    }
    if (window) {
        if (auto* view = qobject_cast<CKRTView*>(window->widget())) {
            view->OnActivateView(true);
            UpdateTextNumberPane(view->CurrentNumber());
            // The on-screen keyboard types only into an editor, so outside edit mode it gets no
            // target.
            if (m_keyboard)
                m_keyboard->SetTarget(m_app.GetViewMode() == 0 ? view->RichEdit() : nullptr);
        }
    }
    UpdateCommands();
}

// Brings the views to the shared current row. The active view is refreshed last and is the only
// one told that it is active, so the row count and the number in the status bar come from it when
// there is one. Without an active view the last one visited supplies them, and with no view at all
// the pane shows no number.
void CKRTFrame::RefreshRows(int flags)
{
    CKRTView* active = GetActiveTextView();
    int count = m_rowCount;
    CKRTView* last = nullptr;
    for (CKRTView* view : Views()) {
        if (view == active)
            continue;
        view->RefreshRow(flags, m_previousRow, m_currentRow, &count, false);
        last = view;
    }
    if (active) {
        active->RefreshRow(flags, m_previousRow, m_currentRow, &count, true);
        last = active;
    }
    m_rowCount = count;
    // From here on both rows are equal, so a later refresh without a move does not take an old row
    // for the one just left.
    m_previousRow = m_currentRow;
    UpdateTextNumberPane(last ? last->CurrentNumber() : -1);
    if (m_app.GetViewMode() == 0)
        FocusEditor();
    if (active)
        UpdateKeyboardFont(active->GetCharsetFont(), m_app.Funcs().GetCharsetNumber(active->CurrentCharset()), true);
    UpdateCommands();
}

// Refills the text lists after the numbers or the kind may have changed, then shows the current
// row again. With mark set, the modified marks of all documents are checked too, including those
// without a window.
void CKRTFrame::RefreshAllLanguages(bool mark)
{
    int count = 0;
    for (const auto& document : m_app.Documents()) {
        if (mark)
            document->UpdateModifiedMark();
        if (CKRTView* view = ViewOf(*document)) {
            view->StoreEditedText();
            view->FillTextList();
            count = view->RowCount();
        }
    }
    m_rowCount = count;
    // The refilled lists may be shorter than before: with 10 rows left, a current row of 14
    // becomes 9. With no rows the inner max gives an upper bound of 0, so the row becomes 0 and
    // not -1.
    m_currentRow = std::clamp(m_currentRow, 0, std::max(0, count - 1));
    RefreshRows(kAfterChange);
    if (m_app.GetViewMode() == 0)
        FocusEditor();
}

void CKRTFrame::ApplyViewMode()
{
    for (CKRTView* view : Views())
        view->ApplyViewMode(m_app.GetViewMode());
    if (m_keyboard) {
        CKRTView* view = GetActiveTextView();
        // Leaving edit mode takes the editor away from the keyboard, and coming back sets it
        // again.
        m_keyboard->SetTarget(view && m_app.GetViewMode() == 0 ? view->RichEdit() : nullptr);
    }
    UpdateCommands();
}

void CKRTFrame::FocusEditor()
{
    if (CKRTView* view = GetActiveTextView()) {
        view->RichEdit()->setFocus();
        UpdateTextNumberPane(view->CurrentNumber());
    }
}

void CKRTFrame::UpdateTextNumberPane(int number)
{
    QString text = Text(137);
    // The value -1 means that there is no current text, and the label then stands alone. Otherwise
    // the number is padded to six places, so 42 gets four spaces in front and the digits stay
    // aligned.
    if (number != -1)
        text = QString::fromStdString(platform::FormatText("%s%6d", {KrtText(137), number}));
    m_numberPane->setText(text);
}

void CKRTFrame::MoveTo(int row)
{
    // The row being left is remembered first, because RefreshRows passes both rows to the views.
    m_previousRow = m_currentRow;
    m_currentRow = row;
    RefreshRows(kAfterNavigation);
}

void CKRTFrame::Navigate(int code)
{
    // With 40 rows the last row is 39, and page moves stop there or at 0. With no rows it is 0, so
    // the page and end moves never give a negative row. Single steps do nothing at the ends,
    // whereas the other moves refresh the views even when the row stays the same.
    const int last = std::max(0, m_rowCount - 1);
    switch (code) {
    case NextText:
        if (m_currentRow < m_rowCount - 1)
            MoveTo(m_currentRow + 1);
        break;
    case PreviousText:
        if (m_currentRow > 0)
            MoveTo(m_currentRow - 1);
        break;
    case NextPage: MoveTo(std::min(m_currentRow + kPageRows, last)); break;
    case PreviousPage: MoveTo(std::max(m_currentRow - kPageRows, 0)); break;
    case FirstText: MoveTo(0); break;
    case LastText: MoveTo(last); break;
    default: break;
    }
}

void CKRTFrame::SelectRowFromView(CKRTView& view, int row)
{
    (void)view;
    // A row picked in one view becomes the row of all views, because the frame keeps a single
    // current row for them. The view that sent it needs no special treatment.
    m_previousRow = m_currentRow;
    m_currentRow = row;
    RefreshRows(kAfterNavigation);
}

void CKRTFrame::UpdateKeyboardFont(const QFont& font, int charsetNumber, bool check)
{
    if (!m_keyboard)
        return;
    // With check set, an unchanged font and charset are not sent again, which spares the keyboard
    // a reset on each row change. Without it the font is always sent. The flag m_hasKeyboardFont
    // keeps a new keyboard from being skipped because of values stored for an earlier one.
    if (check && m_hasKeyboardFont && font == m_keyboardFont && charsetNumber == m_keyboardCharset)
        return;
    m_keyboard->SetFont(font, charsetNumber, false);
    m_keyboardFont = font;
    m_keyboardCharset = charsetNumber;
    m_hasKeyboardFont = true;
}

void CKRTFrame::SetTextKind(int kind)
{
    // The edits are stored while the application still reports the kind they were typed under.
    // RefreshAllLanguages stores them too, but only after the switch.
    for (CKRTView* view : Views())
        view->StoreEditedText();
    m_app.SetTextKind(kind);
    RefreshAllLanguages(false);
}

void CKRTFrame::SetViewMode(int mode)
{
    m_app.SetViewMode(mode);
    ApplyViewMode();
    RefreshRows(kAfterChange);
}

void CKRTFrame::closeEvent(QCloseEvent* event)
{
    // A cancelled or failed close keeps the window and everything in it.
    if (!m_app.OnCloseProject()) {
        event->ignore();
        UpdateCommands();
        return;
    }
    // The layout is saved only once the project has agreed to close; a refused close has already
    // returned above.
    SaveBarState();
    if (m_keyboard)
        m_keyboard->close();
    event->accept();
}

bool CKRTFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Close)
        return QMainWindow::eventFilter(watched, event);
    for (const auto& [document, window] : m_windows) {
        if (window != watched)
            continue;
        // The window goes only through the application, after its question; it is
        // deleted once its own close event is over.
        event->ignore();
        // The captured pointer serves only as an address to compare with the open documents and is
        // not followed. The document may be gone by the time the queued call runs, and then no
        // match is found and nothing is closed.
        const CKRTDoc* closing = document;
        QMetaObject::invokeMethod(
            this,
            [this, closing] {
                for (const auto& open : m_app.Documents()) {
                    if (open.get() == closing) {
                        m_app.CloseDocument(*open, true);
                        break;
                    }
                }
                UpdateCommands();
            },
            Qt::QueuedConnection);
        // Returning true keeps the close event from the window itself, so the window stays until
        // the queued call closes the document.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void CKRTFrame::SaveBarState()
{
    // Qt returns the layout as raw bytes, and base64 turns them into text that the profile can
    // hold. LoadBarState reverses this.
    m_app.UserProfile().WriteProfileString("Settings", "ToolBars1", saveState().toBase64().toStdString());
}

void CKRTFrame::LoadBarState()
{
    const std::string stored = m_app.UserProfile().GetProfileString("Settings", "ToolBars1");
    // Without a stored layout the bars stay as BuildToolBar placed them.
    if (!stored.empty())
        restoreState(QByteArray::fromBase64(QByteArray::fromStdString(stored)));
}

void CKRTFrame::OnOpenProject()
{
    // The double semicolon separates two entries of the file dialog's filter. The first
    // placeholder takes "prj" and the other twelve take "t", so the second entry matches *.t0* up
    // to *.t9*. The number of arguments must stay equal to the number of placeholders.
    const QString filter = QString::fromStdString(platform::FormatText(
        "Vantrel Project (*.%s);;Compiled Text Files (*.%s00 - *.%s99) (*.%s0* *.%s1* *.%s2* *.%s3* *.%s4* *.%s5* "
        "*.%s6* *.%s7* *.%s8* *.%s9*)",
        {"prj", "t", "t", "t", "t", "t", "t", "t", "t", "t", "t", "t", "t"}));
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), filter);
    if (!path.isEmpty())
        m_app.OpenChosenProject(path.toStdString());
    UpdateCommands();
}

void CKRTFrame::OnCloseProject()
{
    m_app.OnCloseProject();
    UpdateCommands();
}

void CKRTFrame::OnExit()
{
    close();
}

void CKRTFrame::OnDeleteLanguage()
{
    m_app.OnDeleteLanguage();
    UpdateCommands();
}

void CKRTFrame::OnSetCharset()
{
    CKRTView* view = GetActiveTextView();
    if (!view)
        return;
    // The pending edit is stored in the charset it was typed in, before the records change.
    view->StoreEditedText();
    const int kind = m_app.GetTextKind();
    CSetCharsetDlg dialog(m_app, kind, view->Document().List(kind), *view, this);
    dialog.exec();
    // The list was filled anew: the current row is selected again and its text shown in
    // its record's charset.
    RefreshRows(kAfterNavigation);
}

void CKRTFrame::OnDownload()
{
    // The start folder goes to the replacement chooser if one is set, otherwise to Qt's file
    // dialog. Both return an empty string for no choice, which ends the command.
    const std::string start = m_app.DownloadStartFolder();
    const std::string chosen =
        m_chooseDirectoryFile ? m_chooseDirectoryFile(start)
                              : QFileDialog::getOpenFileName(this, Text(180), QString::fromStdString(start), Text(46834))
                                    .toStdString();
    if (chosen.empty())
        return;
    // The dialog takes the directory file's folder and its title; the reader adds ".dir".
    const std::string folder = platform::WithTrailingSlash(std::filesystem::path(chosen).parent_path().string());
    // If plant.dir is picked, the dialog gets the title "plant" and the folder with its trailing
    // slash as two separate arguments.
    CKRTDownloadDlg dialog(m_app, folder, platform::WithoutExtension(platform::BareFileName(chosen)), this);
    dialog.exec();
}

void CKRTFrame::OnUpload()
{
    CKRTUploadDlg dialog(m_app, m_app.UploadStartFolder(), this);
    dialog.exec();
}

void CKRTFrame::OnOpenLanguage()
{
    m_app.OnOpenLanguage();
    UpdateCommands();
}

void CKRTFrame::OnCloseLanguage()
{
    // Closing the document leads to DocumentClosing, which deletes the window with its view, so
    // the view pointer must not be used after this call.
    if (CKRTView* view = GetActiveTextView())
        m_app.CloseDocument(view->Document(), true);
    UpdateCommands();
}

void CKRTFrame::OnSaveLanguage()
{
    if (CKRTView* view = GetActiveTextView())
        m_app.SaveDocument(view->Document());
    UpdateCommands();
}

void CKRTFrame::OnSaveAll()
{
    m_app.SaveAllModified();
    UpdateCommands();
}

bool CKRTFrame::AnyDocumentModified() const
{
    // Documents without a window count as well, so Save All can be enabled while the active
    // language is unchanged.
    for (const auto& document : m_app.Documents()) {
        if (document->IsModified())
            return true;
    }
    return false;
}

void CKRTFrame::OnPageSetup()
{
    platform::ReportPrinter& printer = m_app.Printer();
    PageSetupDialog(printer, platform::PaperOrientation::Portrait, platform::PrintColorMode::Monochrome,
                    printer.Margins(), printer.Paper(), true);
}

void CKRTFrame::OnPrinterSetup()
{
    // The printer chosen here is the one the next printout starts from.
    platform::CurrentReportDialogs().ShowPrinterSetupDialog(m_app.Printer().Printer());
}

void CKRTFrame::OnPrint()
{
    CKRTView* view = GetActiveTextView();
    if (!view)
        return;
    // The text being edited is stored first, since the printout is made from the document's list
    // and not from the editor.
    view->StoreEditedText();
    const int kind = m_app.GetTextKind();
    // text numbers: 356-358
    const unsigned header = kind == 1 ? 357u : kind == 2 ? 358u : 356u;
    PrintTextListCommand(m_app.Printer(), m_app.LanguageName(view->Document().Language()), KrtText(header),
                         view->Document().List(kind));
}

void CKRTFrame::OnProjectLanguages()
{
    // The context points at the application's own functions, language table and printer, so the
    // sheet works on the live table and not on a copy.
    TextEditContext context;
    context.funcs = &m_app.Funcs();
    context.languages = &m_app.Languages();
    context.projectDir = m_app.ProjectDir();
    context.projectFile = m_app.ProjectFile();
    context.printer = &m_app.Printer();
    // Only a change of the table marks the language settings: a sheet opened and
    // closed as it was leaves them as they were.
    const std::vector<uint8_t> before = LanguageTableBytes(m_app.Languages());
    CLangPropertySheet sheet(this, context);
    sheet.exec();
    // The sheet's return value is not used; the comparison of the serialized table before and
    // after decides. The flag is only ever set here, so an earlier unsaved change stays marked
    // when the sheet changes nothing.
    if (LanguageTableBytes(m_app.Languages()) != before)
        m_app.SetLanguageSettingsModified(true);
    for (CKRTView* view : Views())
        view->OnUpdate();
    UpdateCommands();
}

void CKRTFrame::OnSaveProjectLanguages()
{
    m_app.SaveProjectLanguages();
    UpdateCommands();
}

void CKRTFrame::OnCut()
{
    if (CKRTView* view = GetActiveTextView())
        view->RichEdit()->cut();
}

void CKRTFrame::OnCopy()
{
    if (CKRTView* view = GetActiveTextView())
        view->RichEdit()->copy();
}

void CKRTFrame::OnPaste()
{
    if (CKRTView* view = GetActiveTextView())
        view->RichEdit()->paste();
}

void CKRTFrame::OnExport()
{
    CKRTView* view = GetActiveTextView();
    if (!view)
        return;
    view->StoreEditedText();
    const int kind = m_app.GetTextKind();
    // The export command is given the range dialog as a callback, which builds it for the owner,
    // language name, path, extension and list that the command passes in.
    ExportTextFileCommand(this, kind, view->Document().List(kind),
                          m_app.Languages().GetLanguageName(view->Document().Language()),
                          [](QWidget* owner, const std::string& languageName, const std::string& path,
                             const std::string& extension, const TextList& list) {
                              CExportRangeDlg dialog(owner);
                              dialog.Setup(languageName, path, extension, list);
                              dialog.exec();
                          });
}

void CKRTFrame::OnImport()
{
    CKRTView* view = GetActiveTextView();
    if (!view || m_app.CompiledMode())
        return;
    view->StoreEditedText();
    const int kind = m_app.GetTextKind();
    CKRTDoc& document = view->Document();
    const std::string path = AskTextImportFile(this, kind);
    if (path.empty())
        return;
    // The result may be null, the dialog already open or a new one. Null ends the import without
    // touching the remembered document and kind.
    CTextRangeDlg* dialog = RunTextFileImport(m_importDlg, this, kind, path, m_importedTexts, document.List(kind),
                                              m_app.Languages().GetLanguageName(document.Language()));
    if (!dialog)
        return;
    // Document and kind are stored before the test for a reused dialog, because the connections of
    // an open dialog read them. That dialog then returns early: connecting it again would run
    // OnTextsImported twice for one import.
    m_importDocument = &document;
    m_importKind = kind;
    if (dialog == m_importDlg)
        return;
    m_importDlg = dialog;
    // The handler reads the members when the signal arrives and captures no document, so it serves
    // the latest import when the dialog is reused. After DeleteHeldObjects the document is null
    // and the signal has no effect.
    connect(dialog, &CTextRangeDlg::TextsImported, this, [this] {
        if (m_importDocument)
            OnTextsImported(*m_importDocument, m_importKind);
    });
    connect(dialog, &CTextRangeDlg::Closing, this, &CKRTFrame::DeleteHeldObjects);
}

namespace {

std::vector<int> TextNumbers(const TextList& list)
{
    std::vector<int> numbers;
    numbers.reserve(list.size());
    // An empty slot counts as -1 instead of being skipped, so the result has one number for each
    // position and two lists can be compared directly.
    for (const auto& text : list)
        numbers.push_back(text ? static_cast<int>(text->m_number) : -1);
    return numbers;
}

}  // namespace

void CKRTFrame::ApplyTextRangeToAllLanguages(const TextList& list, int kind)
{
    for (const auto& document : m_app.Documents()) {
        TextList& other = document->List(kind);
        // The list that was just imported into is the model for the others and is not synchronised
        // with itself. Its document is marked by OnTextsImported instead.
        if (&other == &list)
            continue;
        // The numbers are taken before the synchronisation changes the list. If the model has 1, 2
        // and 3 and this list has 1 and 3, gaining 2 makes the two snapshots differ and the
        // document's mark is updated.
        const std::vector<int> before = TextNumbers(other);
        SyncNumberList(list, other, -1, false);
        // Only a language that gained or lost a number has something to save.
        if (TextNumbers(other) != before)
            document->UpdateModifiedMark();
    }
}

void CKRTFrame::OnTextsImported(CKRTDoc& document, int kind)
{
    // The other languages get the same numbers before the views are refilled, so that the shared
    // row and row count fit all of them. The marks are already up to date by then, which is why
    // the refresh is called without marking.
    ApplyTextRangeToAllLanguages(document.List(kind), kind);
    document.UpdateModifiedMark();
    RefreshAllLanguages(false);
}

void CKRTFrame::DeleteHeldObjects()
{
    // Runs when the import dialog announces its closing. The dialog is only forgotten here, not
    // deleted, and the next import then creates and connects a new one.
    m_importedTexts.clear();
    m_importDlg = nullptr;
    m_importDocument = nullptr;
}

void CKRTFrame::OnStandardText()
{
    SetTextKind(0);
}

void CKRTFrame::OnErrorText()
{
    SetTextKind(2);
}

void CKRTFrame::OnHelpText()
{
    SetTextKind(1);
}

void CKRTFrame::OnViewText()
{
    // Mode 1 shows the texts and mode 0 edits them; the frame tests for 0 wherever editing
    // matters.
    SetViewMode(1);
}

void CKRTFrame::OnEditText()
{
    SetViewMode(0);
}

void CKRTFrame::OnFirst()
{
    Navigate(FirstText);
}

void CKRTFrame::OnPrevious()
{
    Navigate(PreviousText);
}

void CKRTFrame::OnPreviousPage()
{
    Navigate(PreviousPage);
}

void CKRTFrame::OnNext()
{
    Navigate(NextText);
}

void CKRTFrame::OnNextPage()
{
    Navigate(NextPage);
}

void CKRTFrame::OnLast()
{
    Navigate(LastText);
}

void CKRTFrame::OnKeyboard()
{
    // The command is a toggle. Hiding keeps the keyboard object, so the next call shows the same
    // one again and the connection is made only once.
    if (m_keyboard && m_keyboard->isVisible()) {
        m_keyboard->hide();
        UpdateCommands();
        return;
    }
    if (!m_keyboard) {
        m_keyboard = new CKeyBarFrame(this);
        m_keyboard->setWindowTitle(Text(162));
        // A new keyboard has not been given a font yet, whatever the stored font and charset say.
        m_hasKeyboardFont = false;
        connect(m_keyboard, &CKeyBarFrame::closed, this, [this] { UpdateCommands(); });
    }
    CKRTView* view = GetActiveTextView();
    m_keyboard->SetTarget(view && m_app.GetViewMode() == 0 ? view->RichEdit() : nullptr);
    // The font is sent without the comparison, so the keyboard matches the active view when it
    // appears. Without a view it has no target and keeps the font it has.
    if (view)
        UpdateKeyboardFont(view->GetCharsetFont(), m_app.Funcs().GetCharsetNumber(view->CurrentCharset()), false);
    m_keyboard->show();
    UpdateCommands();
}

void CKRTFrame::OnOptions()
{
    QDialog dialog(this);
    dialog.setWindowTitle(Text(132));
    auto* label = new QLabel(Text(46390), &dialog);
    auto* combo = new QComboBox(&dialog);
    combo->setObjectName(QStringLiteral("uiLanguage"));
    const std::vector<std::string> names = WorkshopLibraryNames();
    // text numbers: 46391-46395
    for (size_t i = 0; i < names.size(); ++i) {
        // Name and text are paired by position: the third name has index 2 and gets text 46393.
        // The order of WorkshopLibraryNames must therefore match the order of these texts. The
        // name itself is kept as the item's data, so the setting does not depend on the translated
        // label.
        combo->addItem(Text(static_cast<unsigned>(46391 + i)), QString::fromStdString(names[i]));
        // If no name matches the stored setting, the combo stays on its first entry, and OK then
        // stores that one.
        if (platform::NamesEqualIgnoringCase(names[i], m_app.Settings().languageDll))
            combo->setCurrentIndex(static_cast<int>(i));
    }
    auto* note = new QLabel(Text(46389), &dialog);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(Text(46388)), &dialog));
    layout->addWidget(label);
    layout->addWidget(combo);
    layout->addWidget(note);
    layout->addWidget(buttons);
    // The choice takes effect at the next start.
    if (dialog.exec() == QDialog::Accepted)
        m_app.Settings().languageDll = combo->currentData().toString().toStdString();
}

void CKRTFrame::OnAbout()
{
    // The version is formatted into text 142, and text 114 follows after a blank line.
    const std::string version = platform::VersionText(platform::kDesignerVersion);
    QMessageBox::about(this, Text(136),
                       QString::fromStdString(KrtFormat(142, {version})) + QStringLiteral("\n\n") + Text(114));
}

void CKRTFrame::OnHelp()
{
    // The workshop's help page lies in the program folder; without it nothing opens.
    const std::string page = m_app.ProgramDir() + "help/KrtGB.html";
    if (platform::FileExists(page))
        platform::ShowHelpPage(page);
}

void CKRTFrame::OnCascade()
{
    m_mdi->cascadeSubWindows();
}

void CKRTFrame::OnTile()
{
    m_mdi->tileSubWindows();
}
