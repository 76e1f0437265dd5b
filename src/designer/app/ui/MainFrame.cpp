/*
 * Runs the designer's main window. One action is made per entry of the frame command table, the
 * menus, tool bars and tree popup share these actions, and a triggered action passes its number to
 * OnCommand, which checks it and calls the application, a dialog or an installed handler.
 * UpdateCommands sets enabled states and check marks from a fresh CurrentState. A timer repeats
 * this for the mask view commands alone. Closing runs through closeEvent and CloseFrame, which ask
 * about unsaved work and can keep the window open.
 */
#include "designer/app/ui/MainFrame.h"

#include "designer/app/ui/CurveArchiveCommand.h"
#include "designer/app/ui/FindSheet.h"
#include "designer/app/ui/ReferenceListingViewer.h"
#include "designer/app/ui/TagProperties.h"
#include "designer/app/ui/TextDefinitionCommand.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QWhatsThis>

#include "designer/app/AboutLines.h"
#include "designer/app/AllMaskSettingsCommand.h"
#include "designer/app/InspectorStart.h"
#include "designer/app/MaskDocuments.h"
#include "designer/app/MaskInformation.h"
#include "designer/app/VantrelApp.h"
#include "designer/app/ui/AboutDlg.h"
#include "designer/app/ui/CommandIcons.h"
#include "designer/app/ui/CommandToolTip.h"
#include "designer/app/ui/CompileWindow.h"
#include "designer/app/ui/FirmwareDlg.h"
#include "designer/app/ui/InfoSheet.h"
#include "designer/app/MaskTreeCommands.h"
#include "designer/app/ui/MaskTreeBar.h"
#include "designer/app/ui/MaskTreeCtrl.h"
#include "designer/app/ui/MdlessSheet.h"
#include "designer/app/ui/OverviewBar.h"
#include "designer/app/ui/PanelTypeDlg.h"
#include "designer/app/ui/PlcSheet.h"
#include "designer/app/ui/ResText.h"
#include "designer/app/ui/SettingsPages.h"
#include "designer/app/ui/WorkProgressDlg.h"
#include "designer/app/ui/ZoomToolBar.h"
#include "designer/base/FileFunctions.h"
#include "designer/base/ReportDialogs.h"
#include "designer/model/LanguageData.h"
#include "designer/model/MaskData.h"
#include "designer/model/OnePanel.h"
#include "designer/model/PanelQueries.h"
#include "platform/Files.h"
#include "platform/InstanceLookup.h"
#include "platform/MessageSink.h"

namespace {

using namespace FrameCommand;
namespace MessageResult = platform::MessageResult;
namespace MessageStyle = platform::MessageStyle;

// The starting width of the fixed panes; FitStatusPane widens them as needed.
constexpr int kStatusPaneWidth = 80;
constexpr int kIconSize = 16;
// Both ends of the number range count, hence the + 1.
constexpr int kRecentFileCount = RecentLast - RecentFirst + 1;
// Mask view commands are brought up to date four times a second.
constexpr int kIdleUpdateMs = 250;
// How much wider and taller than the mask the window area must be for cascaded mask
// windows to shrink to their masks.
constexpr int kCascadeFitWidth = 60;
constexpr int kCascadeFitHeight = 80;

}  // namespace

CMainFrame::CMainFrame(CVantrelApp& app, QWidget* parent) : QMainWindow(parent), m_app(app)
{
    setObjectName(QStringLiteral("VantrelClass"));
    resize(1024, 768);
    m_mdiArea = new QMdiArea(this);
    setCentralWidget(m_mdiArea);
    // The actions come first, as the menus and tool bars look them up by number in m_actions.
    CreateActions();
    CreateMenus();
    CreateToolBars();
    CreateStatusBar();
    CreateOverviewBar();
    // Qt finds bars and docks by object name when it restores a layout, so all of them must exist
    // and be named by now.
    RestoreBarState();
    UpdateTitle();
    m_app.InstallFrame(this);
    // The warning sound of invalid entries everywhere in the designer.
    m_app.InstallWarningBeep([] { QApplication::beep(); });
    // Renaming or removing a tag or block lists its uses here first.
    m_app.InstallReferenceListViewer(
        [this](const ReferenceListing& listing) { return ShowReferenceListing(listing, this); });
    UpdateCommands();
    ListenForLookups();
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this] { UpdateCommands(); });
    m_idleUpdate = new QTimer(this);
    m_idleUpdate->setInterval(kIdleUpdateMs);
    // Selections and similar states in a mask can change without telling the frame, so these
    // commands are asked for regularly.
    connect(m_idleUpdate, &QTimer::timeout, this, [this] { UpdateMaskCommands(); });
    m_idleUpdate->start();
}

CMainFrame::~CMainFrame()
{
    // The bars still report their hiding while the window goes; nobody may listen then.
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
    // The tools sheet goes with its owner; it is told now, while the frame can hear it.
    if (auto* sheet = qobject_cast<CMdlessSheet*>(m_toolsSheet.data()))
        sheet->DetachFromFrame();
    // Takes the hooks back only while this frame is still the installed one; another frame's hooks
    // stay untouched.
    if (m_app.GetFrame() == this) {
        m_app.InstallFrame(nullptr);
        m_app.InstallReferenceListViewer(nullptr);
    }
}

void CMainFrame::ListenForLookups()
{
    // Reads the title at the time of asking, so later title changes are seen.
    m_instance.SetCaptionProvider([this] { return windowTitle().toStdString(); });
    // Goes through closeEvent like a click on the close box; the result is false when the window
    // stays open.
    m_instance.SetCloseHandler([this] { return close(); });
    // A failure is only logged, and the designer runs on without answering look-ups.
    if (!m_instance.Listen(platform::instance::DesignerClass))
        qWarning("%s", m_instance.ErrorText().c_str());
}

// Makes the table's actions first, then their shortcuts, then one separate action for each recent
// file. Every action reports its command number to OnCommand, so none needs a slot of its own.
void CMainFrame::CreateActions()
{
    for (const FrameCommandInfo& command : FrameCommandTable()) {
        // text numbers: 41000-41087, 41200-41287, 43504-43579
        const QString caption = ResText(command.captionId);
        const QString prompt = ResText(command.promptId);
        auto* action = new QAction(caption, this);
        action->setObjectName(QString::number(command.id));
        action->setStatusTip(prompt);
        action->setWhatsThis(prompt);
        action->setIcon(CommandIcon(command.id));
        // The tip follows the shortcuts given below and any given later.
        KeepCommandToolTip(action);
        // Icons appear on the tool bars but not beside the menu texts.
        action->setIconVisibleInMenu(false);
        if (command.mark != CommandMark::None) {
            action->setCheckable(true);
            if (command.radioMark) {
                // A group of one that may be emptied draws the radio mark without tying
                // the display settings to each other.
                auto* group = new QActionGroup(action);
                group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
                group->addAction(action);
            }
        }
        // The number is captured by value because the connection outlives this loop.
        const int id = command.id;
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
        m_actions[id] = action;
    }
    // The table's action for RecentFirst is the entry shown while no recent file exists. The real
    // files use m_recentActions, where the first has the same number; the two must not be mixed
    // up.
    m_recentStandIn = m_actions[RecentFirst];
    m_actions[AppExit]->setShortcut(QKeySequence::Quit);
    m_actions[ProjectOpen]->setShortcut(QKeySequence::Open);
    m_actions[ProjectSave]->setShortcut(QKeySequence::Save);
    m_actions[ContextHelp]->setShortcut(QKeySequence::WhatsThis);
    m_actions[HelpFinder]->setShortcut(QKeySequence::HelpContents);
    SetEditingShortcuts();
    for (int i = 0; i < kRecentFileCount; ++i) {
        auto* action = new QAction(this);
        const int id = RecentFirst + i;
        action->setObjectName(QString::number(id));
        // text numbers: 41217
        action->setStatusTip(ResText(FindFrameCommand(RecentFirst)->promptId));
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
        m_recentActions.push_back(action);
    }
}

// Needs the actions of CreateActions: indexing m_actions with a number it lacks would add a null
// pointer, which the call would then follow.
void CMainFrame::SetEditingShortcuts()
{
    m_actions[EditUndo]->setShortcut(QKeySequence::Undo);
    m_actions[EditCut]->setShortcut(QKeySequence::Cut);
    m_actions[EditCopy]->setShortcut(QKeySequence::Copy);
    m_actions[EditPaste]->setShortcut(QKeySequence::Paste);
    m_actions[EditClear]->setShortcut(QKeySequence::Delete);
    m_actions[SelectAll]->setShortcut(QKeySequence::SelectAll);
    m_actions[Print]->setShortcut(QKeySequence::Print);
}

QAction* CMainFrame::Action(int id) const
{
    if (id >= RecentFirst && id <= RecentLast)
        return m_recentActions[static_cast<size_t>(id - RecentFirst)];
    auto found = m_actions.find(id);
    return found == m_actions.end() ? nullptr : found->second;
}

QMenu* CMainFrame::Menu(int index) const
{
    // An index outside the menus gives nullptr.
    return index >= 0 && index < MenuCount() ? m_menus[static_cast<size_t>(index)] : nullptr;
}

// Builds the menus from lists of command numbers, in which 0 is a separator and RecentFirst is the
// place of the whole recent file list.
void CMainFrame::CreateMenus()
{
    for (const FrameMenu& layout : FrameMenuLayout()) {
        // text numbers: 41400-41406, 43500-43502
        QMenu* menu = menuBar()->addMenu(ResText(layout.titleId));
        menu->setObjectName(QString::number(layout.titleId));
        for (int id : layout.entries) {
            if (id == 0) {
                menu->addSeparator();
            } else if (id == RecentFirst) {
                m_projectMenu = menu;
                m_recentMarker = menu->addSeparator();
                m_recentMarker->setVisible(false);
                // All file actions are added now and stay in the menu; FillRecentFiles later only
                // changes their text and visibility.
                for (QAction* action : m_recentActions)
                    menu->addAction(action);
                menu->addAction(m_actions[RecentFirst]);
            } else {
                menu->addAction(m_actions[id]);
            }
        }
        // States are refreshed just before a menu opens, so it does not show what was true at an
        // earlier command.
        connect(menu, &QMenu::aboutToShow, this, [this] { UpdateCommands(); });
        m_menus.push_back(menu);
    }
    m_maskTreePopup = new QMenu(this);
    m_maskTreePopup->setObjectName(QStringLiteral("217"));
    for (int id : MaskTreePopupEntries()) {
        if (id == 0)
            m_maskTreePopup->addSeparator();
        else
            m_maskTreePopup->addAction(m_actions[id]);
    }
}

// Works on the shared recent actions, so the menu itself is not needed. With two stored files the
// first two actions get captions and show, and the others are hidden.
void CMainFrame::FillRecentFiles(QMenu* /*menu*/)
{
    const std::vector<std::string>& entries = m_app.RecentFiles().Entries();
    for (int i = 0; i < kRecentFileCount; ++i) {
        QAction* action = m_recentActions[static_cast<size_t>(i)];
        const bool used = i < static_cast<int>(entries.size());
        action->setVisible(used);
        if (used)
            action->setText(QString::fromStdString(RecentFileCaption(i, entries[static_cast<size_t>(i)])));
    }
    // The stand-in entry shows while the list is empty.
    m_actions[RecentFirst]->setVisible(entries.empty());
    // UpdateCommands sets this action from the table like the others and calls this method
    // afterwards, so the disabling here is what lasts.
    m_actions[RecentFirst]->setEnabled(false);
}

// The name identifies the bar in the saved layout: if it changes, stored positions no longer find
// their bar. A button number of 0 makes a separator.
QToolBar* CMainFrame::MakeToolBar(const QString& title, const QString& name, const std::vector<int>& buttons)
{
    QToolBar* bar = new QToolBar(title, this);
    bar->setObjectName(name);
    bar->setIconSize(QSize(kIconSize, kIconSize));
    for (int id : buttons) {
        if (id == 0)
            bar->addSeparator();
        else
            bar->addAction(m_actions[id]);
    }
    // A bar can also be hidden without a command of the frame, and its check mark has to follow.
    connect(bar, &QToolBar::visibilityChanged, this, [this] { UpdateCommands(); });
    return bar;
}

void CMainFrame::CreateToolBars()
{
    m_mainToolBar = MakeToolBar(ResText(33148), QStringLiteral("32900"), MainToolBarButtons());
    m_secondToolBar = MakeToolBar(ResText(33149), QStringLiteral("32901"), SecondToolBarButtons());
    // text numbers: 43503
    m_drawingToolBar = MakeToolBar(ResText(DrawingToolBarTitleId()), QStringLiteral("DrawingTools"),
                                   DrawingToolBarButtons());
    m_zoomToolBar = new CZoomToolBar(ResText(464), this);
    m_zoomToolBar->setObjectName(QStringLiteral("32902"));
    m_zoomToolBar->setIconSize(QSize(kIconSize, kIconSize));
    // The bar gets callbacks for actions and zoom, so the application stays the one holder of the
    // zoom value.
    m_zoomToolBar->Create([this](int id) { return m_actions[id]; }, [this] { return m_app.GetZoom(); },
                          [this](double zoom) { m_app.SetZoom(zoom); });
    connect(m_zoomToolBar, &QToolBar::visibilityChanged, this, [this] { UpdateCommands(); });
    // All three in one row at the top, in this order.
    addToolBar(Qt::TopToolBarArea, m_mainToolBar);
    addToolBar(Qt::TopToolBarArea, m_secondToolBar);
    addToolBar(Qt::TopToolBarArea, m_zoomToolBar);
    // The drawing tools stand at the left, beside the windows they draw in.
    addToolBar(Qt::LeftToolBarArea, m_drawingToolBar);
}

void CMainFrame::CreateStatusBar()
{
    // The keyboard lock panes are left out: there is no portable way to read those locks.
    // text numbers: 41410
    m_panes[0] = new QLabel(ResText(ReadyTextId()), this);
    m_panes[0]->setObjectName(QStringLiteral("pane0"));
    // The stretch of 1 gives the message pane all the width the fixed panes leave.
    statusBar()->addWidget(m_panes[0], 1);
    for (size_t pane = 1; pane < m_panes.size(); ++pane) {
        m_panes[pane] = new QLabel(this);
        m_panes[pane]->setObjectName(QStringLiteral("pane%1").arg(pane));
        m_panes[pane]->setFixedWidth(kStatusPaneWidth);
        statusBar()->addPermanentWidget(m_panes[pane]);
    }
    // The position and size panes are made wide enough for four-digit figures in the
    // language's wording up front, so they do not jump while an object is dragged.
    // text numbers: 33005, 33007, 33067, 33068
    FitStatusPane(1, FormatResString(33067, {9999, 9999}));
    FitStatusPane(1, FormatResString(33007, {9999, 9999}));
    FitStatusPane(2, FormatResString(33068, {9999, 9999}));
    FitStatusPane(2, FormatResString(33005, {9999, 9999}));
    // The prompts of the commands go to the message pane and leave the ready text there
    // when they end.
    connect(statusBar(), &QStatusBar::messageChanged, this,
            [this](const QString& message) { m_panes[0]->setVisible(message.isEmpty()); });
}

QLabel* CMainFrame::StatusPane(int pane) const
{
    // Gives nullptr for a pane number out of range, which lets the callers ignore such a pane.
    return pane >= 0 && pane < static_cast<int>(m_panes.size()) ? m_panes[static_cast<size_t>(pane)] : nullptr;
}

void CMainFrame::CreateOverviewBar()
{
    m_maskTreeBar = new CMaskTreeBar();
    m_overviewBar = new COverviewBar(m_app.Settings().UserProfile(), ResText(821), this);
    m_overviewBar->Create(m_maskTreeBar);
    addDockWidget(Qt::LeftDockWidgetArea, m_overviewBar);
    // The docked width starts from the floating size of the bar; a stored layout restored
    // afterwards can replace it.
    resizeDocks({m_overviewBar}, {m_overviewBar->FloatingSize().width()}, Qt::Horizontal);
    connect(m_overviewBar, &QDockWidget::visibilityChanged, this, [this] { UpdateCommands(); });
    CMaskTreeCtrl* tree = m_maskTreeBar->Tree();
    connect(tree, &CMaskTreeCtrl::PopupRequested, this, &CMainFrame::ShowMaskTreePopup);
    connect(tree, &CMaskTreeCtrl::OpenMaskRequested, this, &CMainFrame::OpenMaskFromTree);
    // The tree commands depend on the selected mask, so their states are renewed when the
    // selection moves.
    connect(tree, &QTreeWidget::currentItemChanged, this, [this] { UpdateCommands(); });
}

// The layout from Qt is binary, so it is written as Base64 to fit a text entry.
void CMainFrame::SaveBarState() const
{
    m_app.Settings().UserProfile().WriteProfileString(kBarStateSection, kBarStateEntry,
                                                      saveState().toBase64().toStdString());
}

// False when nothing is stored or Qt does not accept the stored layout; the arrangement made by
// the Create methods then remains.
bool CMainFrame::RestoreBarState()
{
    const std::string stored = m_app.Settings().UserProfile().GetProfileString(kBarStateSection, kBarStateEntry);
    if (stored.empty())
        return false;
    return restoreState(QByteArray::fromBase64(QByteArray::fromStdString(stored)));
}

// The application name stands alone without a project file. With one, " - " and the file follow,
// and a star at the end marks unsaved changes.
QString CMainFrame::FrameTitle() const
{
    QString title = ResText(57344);
    if (!m_app.m_strProjectFile.empty()) {
        title += QStringLiteral(" - ") + QString::fromStdString(m_app.m_strProjectFile);
        if (m_app.m_bProjectModified)
            title += QLatin1Char('*');
    }
    return title;
}

void CMainFrame::UpdateTitle()
{
    setWindowTitle(FrameTitle());
}

std::string CMainFrame::GetTitle() const
{
    return windowTitle().toStdString();
}

// The text lasts only until the next UpdateTitle, which builds the title from the project again.
void CMainFrame::SetTitle(const std::string& title)
{
    setWindowTitle(QString::fromStdString(title));
}

void CMainFrame::SetStatusPane(int pane, const std::string& text)
{
    if (QLabel* label = StatusPane(pane)) {
        label->setText(QString::fromStdString(text));
        FitStatusPane(pane, text);
    }
}

// A pane grows to show its whole text and never shrinks, so the panes beside it stay put.
void CMainFrame::FitStatusPane(int pane, const std::string& text)
{
    constexpr int kPanePadding = 8;
    QLabel* label = StatusPane(pane);
    // The message pane is left out because it takes its width from the stretch. For the others, a
    // text of 90 pixels needs 90 + 8 = 98, which widens a pane of 80 but not one of 120.
    if (!label || pane == 0)
        return;
    const int need = label->fontMetrics().horizontalAdvance(QString::fromStdString(text)) + kPanePadding;
    if (need > label->width())
        label->setFixedWidth(need);
}

void CMainFrame::ShowLanguageInStatusBar(const CLanguageData& languages, int index)
{
    // An index without a language leaves the pane showing what it did before.
    if (languages.GetLanguage(index))
        SetStatusPane(3, languages.GetLanguageName(index));
}

bool CMainFrame::RunPanelTypeDialog()
{
    return OnPanelType();
}

bool CMainFrame::OnPanelType()
{
    bool accepted = false;
    {
        // The inner block destroys the dialog before the frame is activated.
        CPanelTypeDlg dialog(m_app, this);
        accepted = dialog.exec() == QDialog::Accepted;
    }
    // The work goes on in the frame, whose keyboard focus the dialog had taken.
    if (isVisible())
        activateWindow();
    UpdateCommands();
    return accepted;
}

// Goes through confirmation, panel, file and extension check in turn, and a refusal at one step
// ends the command. Only then is the file path passed to the installed download function.
void CMainFrame::OnFirmwareDownload()
{
    const unsigned style = platform::MessageStyle::YesNoCancel | platform::MessageStyle::IconQuestion;
    if (MessageBoxById(1040, std::string(), style) != platform::MessageResult::Yes)
        return;
    CFirmwareDlg dialog(m_app.PlcSetup(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // When no panel matched, the cached panel stays as it was.
    if (dialog.ChosenPanel())
        m_app.SetCurrentPanelCache(dialog.ChosenPanel());
    const QString extension = QString::fromStdString(GetFirmwareExtension());
    const QString path = ChooseFirmwareFile(extension);
    if (path.isEmpty())
        return;
    // A name typed into the file dialog can get round its filter, so the ending is compared again,
    // ignoring case.
    if (QFileInfo(path).suffix().compare(extension, Qt::CaseInsensitive) != 0) {
        MessageBoxById(469, std::string(), platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
        return;
    }
    if (!m_firmwareDownload) {
        // The panel transfer is a later part of the designer.
        MessageBoxById(43767, path.toStdString(), platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
        return;
    }
    m_firmwareDownload(path.toStdString());
}

QString CMainFrame::ChooseFirmwareFile(const QString& extension)
{
    const QString title = ResText(876);
    const QString filter = QString::fromStdString(FormatResString(43768, {extension.toStdString()}));
    // The program directory must end with a separator, since the folder name is appended directly.
    const QString start = QString::fromStdString(m_app.m_strProgramDir + "runtime/");
    // An installed chooser replaces the Qt dialog and gets the same title, filter and start
    // folder; an empty result from either counts as cancelled.
    if (m_firmwareFileChooser)
        return m_firmwareFileChooser(title, filter, start);
    return QFileDialog::getOpenFileName(this, title, start, filter);
}

void CMainFrame::CloseModelessWindows()
{
    // Each window deletes itself when it closes; the guarded pointers forget it then.
    if (m_toolsSheet)
        m_toolsSheet->close();
    if (m_compileDlg)
        m_compileDlg->close();
    // Cleared as well because a window that deletes itself on closing may exist until the event
    // loop runs again, and the frame must not use it meanwhile.
    m_toolsSheet.clear();
    m_compileDlg.clear();
}

void CMainFrame::RefreshMaskTree()
{
    // Filling the tree can change the selected mask, so the command states are renewed after it.
    m_maskTreeBar->FillTree(m_app.GetProjectData().m_masks);
    UpdateCommands();
}

void CMainFrame::ClearMaskTree()
{
    m_maskTreeBar->ClearTree();
    UpdateCommands();
}

// Gathers in one value what the command table's enabling and marking rules are given. The two
// callbacks in it are asked later; isSheetAvailable refers to this frame, so the state must not
// outlive it.
FrameState CMainFrame::CurrentState() const
{
    FrameState state;
    state.projectOpen = m_app.IsProjectOpen();
    if (state.projectOpen) {
        state.plcConnections = static_cast<int>(m_app.GetProjectData().m_projInfo.m_links.size());
        // Looking the panel up may ask about an unknown panel type, even while a project
        // opens, so the commands go by the panel a look-up has already found.
        const COnePanel* panel = m_app.KnownCurrentPanel();
        // -1 stands for no known panel.
        state.panelInputKind = panel ? panel->GetInputKind() : -1;
    }
    state.activeMask = m_app.GetMaskDocuments().HasActiveMask();
    state.overviewBarExists = m_overviewBar != nullptr;
    const CMaskData* selected = m_maskTreeBar ? m_maskTreeBar->SelectedMask() : nullptr;
    state.treeMaskSelected = selected != nullptr;
    state.treeMaskOpen = selected && selected->m_open != 0;
    state.recentFiles = m_app.RecentFiles().Count();
    // isVisibleTo tells whether the bar would show with the frame, so the marks are also right
    // while the frame itself is hidden.
    state.mainToolBarVisible = m_mainToolBar && m_mainToolBar->isVisibleTo(this);
    state.secondToolBarVisible = m_secondToolBar && m_secondToolBar->isVisibleTo(this);
    state.zoomToolBarVisible = m_zoomToolBar && m_zoomToolBar->isVisibleTo(this);
    state.statusBarVisible = statusBar()->isVisibleTo(this);
    state.overviewBarVisible = m_overviewBar && m_overviewBar->isVisibleTo(this);
    state.objectKindLabels = m_app.m_bShowObjectKinds;
    state.tagLabelMode = m_app.m_nTagLabelMode;
    state.helpWindowEditing = m_app.m_bEditHelpWindows;
    const CVantrelApp* app = &m_app;
    // Commands with a condition of their own are answered first. An installed handler makes the
    // remaining ones available, and the application decides about the rest.
    state.isSheetAvailable = [this, app](int id) {
        if (id == ProjectTools)
            return CMdlessSheet::HasPages();
        if (id == Compile)
            return IsCompileAvailable();
        if (id == PrinterDefinitions)
            return static_cast<bool>(m_printerSheet) && app->IsProjectOpen();
        if (id == FrameCommand::AllMaskSettings || id == TreeAllMaskSettings || id == MaskInfo ||
            id == TreeMaskInfo)
            return HasSettingsPages(id);
        if (id == TreeOpenMask || id == TreeCloseMask || id == TreeSaveMask || id == TreeSaveMaskAs ||
            id == TreePrintMask)
            return app->HasMaskEditor();
        if (id == StandardTexts || id == HelpTexts || id == ErrorTexts)
            return HasTextDefinition() && app->IsProjectOpen();
        if (id == FrameCommand::TagProperties)
            return HasTagPages();
        if (id == CurveArchives)
            return HasCurveArchiveSheet() && app->IsProjectOpen();
        if (id == Find || id == FindButton)
            return HasFindPages();
        if (m_commandHandlers.count(id) != 0)
            return true;
        return app->IsSheetCommandAvailable(id);
    };
    state.maskCommandState = m_maskCommandState;
    return state;
}

// Replaces both functions together: one runs a mask view command, the other reports its state.
// Empty functions remove them.
void CMainFrame::InstallMaskCommandHandler(std::function<bool(int)> run, std::function<int(int)> state)
{
    m_runMaskCommand = std::move(run);
    m_maskCommandState = std::move(state);
    UpdateCommands();
}

// An empty function removes the handler. OnCommand looks handlers up in its default branch, so a
// number that has a case of its own there never reaches one.
void CMainFrame::InstallCommandHandler(int id, std::function<void()> run)
{
    if (run)
        m_commandHandlers[id] = std::move(run);
    else
        m_commandHandlers.erase(id);
    UpdateCommands();
}

// Fills only the project, active mask and mask state fields and skips commands of other kinds, so
// the timer does not repeat the whole of CurrentState four times a second.
void CMainFrame::UpdateMaskCommands()
{
    FrameState state;
    state.projectOpen = m_app.IsProjectOpen();
    state.activeMask = m_app.GetMaskDocuments().HasActiveMask();
    state.maskCommandState = m_maskCommandState;
    for (const FrameCommandInfo& command : FrameCommandTable()) {
        if (command.handler != CommandHandler::MaskView)
            continue;
        QAction* action = m_actions[command.id];
        action->setEnabled(IsCommandEnabled(command, state));
        action->setChecked(IsCommandChecked(command, state));
    }
}

void CMainFrame::UpdateCommands()
{
    const FrameState state = CurrentState();
    for (const FrameCommandInfo& command : FrameCommandTable()) {
        QAction* action = m_actions[command.id];
        action->setEnabled(IsCommandEnabled(command, state));
        // setChecked does not emit triggered, so setting a mark here does not run the command.
        if (action->isCheckable())
            action->setChecked(IsCommandChecked(command, state));
    }
    for (QAction* action : m_recentActions)
        action->setEnabled(state.recentFiles > 0);
    FillRecentFiles(m_projectMenu);
}

// The caller owns the returned window and must expect nullptr when it could not be created.
std::unique_ptr<platform::Progress> CMainFrame::CreateProgress(int captionId)
{
    auto progress = std::make_unique<CWorkProgressDlg>(captionId);
    if (!progress->Create(this))
        return nullptr;
    return progress;
}

void CMainFrame::ToggleBar(QWidget* bar)
{
    // Asks for visibility relative to the frame: with plain isVisible, every bar of a hidden frame
    // would count as hidden and would be switched on.
    if (bar)
        bar->setVisible(!bar->isVisibleTo(this));
    UpdateCommands();
}

// Object kinds and tag labels exclude each other, so turning one on turns the other off. Help
// window editing is independent of both. Any other number leaves without a redraw.
void CMainFrame::ToggleDisplaySetting(int id)
{
    switch (id) {
    case ShowObjectKinds:
        m_app.m_bShowObjectKinds = !m_app.m_bShowObjectKinds;
        if (m_app.m_bShowObjectKinds)
            m_app.m_nTagLabelMode = 0;
        break;
    case TagLabelsMode1:
    case TagLabelsMode2: {
        const int mode = id == TagLabelsMode1 ? 1 : 2;
        // Choosing the current mode again turns the labels off: from 0, mode 1 gives 1, mode 2
        // then gives 2, and mode 2 once more gives 0.
        m_app.m_nTagLabelMode = m_app.m_nTagLabelMode == mode ? 0 : mode;
        if (m_app.m_nTagLabelMode != 0)
            m_app.m_bShowObjectKinds = false;
        break;
    }
    case EditHelpWindows:
        m_app.m_bEditHelpWindows = !m_app.m_bEditHelpWindows;
        break;
    default:
        return;
    }
    // The tag labels redraw with their own update kind.
    const bool tagLabels = id == TagLabelsMode1 || id == TagLabelsMode2;
    m_app.GetMaskDocuments().UpdateMaskViews(tagLabels ? 4 : 0, false);
    UpdateCommands();
}

void CMainFrame::OnCommand(int id)
{
    // A running operation holds the project: nothing starts beside it.
    if (CWorkProgressDlg::IsAnyActive())
        return;
    // A shortcut can arrive without a menu having been opened, so the states are renewed before
    // the enabled check below relies on them.
    UpdateCommands();
    QAction* action = Action(id);
    // Recent files are checked by the length of the list instead of by their action;
    // OnOpenRecentFile gets the number and picks the entry.
    if (id < RecentFirst || id > RecentLast) {
        if (!action || !action->isEnabled())
            return;
    } else if (m_app.RecentFiles().Count() == 0) {
        return;
    }
    switch (id) {
    case ProjectNew:
        m_app.OnProjectNew();
        break;
    case ProjectOpen:
        m_app.OnProjectOpen();
        break;
    case ProjectClose:
        m_app.OnProjectClose();
        break;
    case ProjectSave:
        m_app.OnProjectSave();
        break;
    case ProjectSaveAs:
        m_app.OnProjectSaveAs();
        break;
    case ProjectNotes:
        m_app.OnProjectNotes();
        break;
    case MaskFiles:
        m_app.OnMaskFiles();
        break;
    case ProjectInfo:
        m_app.OnProjectInfo();
        break;
    case PanelSettings:
        m_app.OnProjectSettings();
        break;
    case ProjectLanguages:
        m_app.OnLanguages();
        break;
    case Passwords:
        m_app.OnPasswords();
        break;
    case Options:
        m_app.OnOptions();
        break;
    case EditorSettings:
    case EditorSettingsButton:
        m_app.OnEditorSettings();
        // The zoom bar shows the zoom the page may have set.
        if (m_zoomToolBar)
            m_zoomToolBar->ShowZoom();
        break;
    case PaletteSheet:
        m_app.OnPalette();
        break;
    case ProjectDocumentation:
        m_app.OnProjectDocumentation();
        break;
    case FrameCommand::PrintForms:
        m_app.OnPrintForms();
        break;
    case MaskOpen:
        m_app.OnFileOpen();
        break;
    case MaskNew:
        m_app.OnFileNew();
        break;
    case SaveAll:
        m_app.SaveAllModified();
        break;
    case CloseAllMasks:
        // The masks are closed only when the saving went through; otherwise they all stay open.
        if (m_app.SaveAllModified())
            m_app.GetMaskDocuments().CloseAll();
        break;
    case About:
        OnAppAbout();
        break;
    case PrinterSetup:
        OnPrinterSetup();
        break;
    case PrinterDefinitions:
        if (m_printerSheet)
            m_printerSheet();
        break;
    case AppExit:
        // Leads to closeEvent, so leaving by the menu asks the same questions as the close box.
        close();
        break;
    case FrameCommand::MainToolBar:
        ToggleBar(m_mainToolBar);
        break;
    case FrameCommand::SecondToolBar:
        ToggleBar(m_secondToolBar);
        break;
    case FrameCommand::ZoomToolBar:
        ToggleBar(m_zoomToolBar);
        break;
    case StatusBar:
        ToggleBar(statusBar());
        break;
    case FrameCommand::OverviewBar:
        ToggleBar(m_overviewBar);
        break;
    case ShowObjectKinds:
    case TagLabelsMode1:
    case TagLabelsMode2:
    case EditHelpWindows:
        ToggleDisplaySetting(id);
        break;
    case ReleaseNotes:
        ShowReleaseNotes();
        break;
    case RuntimeHelp:
        OnRuntimeHelp();
        break;
    case HelpFinder:
        OnHelpFinder();
        break;
    case ContextHelp:
        QWhatsThis::enterWhatsThisMode();
        break;
    case StartInspector:
        OnStartInspector();
        break;
    case PanelType:
        OnPanelType();
        break;
    case FirmwareDownload:
        OnFirmwareDownload();
        break;
    case ProjectTools:
        OnProjectTools();
        break;
    case FrameCommand::TagProperties:
        EditTagProperties("", 0, this);
        // Masks can display tags, so their views are updated once the tag dialog has returned.
        m_app.GetMaskDocuments().UpdateMaskViews(0, false);
        break;
    case DataBlocks:
        m_app.RunDataBlockSheet("");
        break;
    case CurveArchives:
        RunInstalledCurveArchiveSheet(this);
        m_app.GetMaskDocuments().UpdateMaskViews(0, false);
        break;
    case Find:
    case FindButton:
        RunFindSheet(m_app, this);
        break;
    case Compile:
        OnCompile();
        break;
    case PlcSheet:
        OnPlcSheet();
        break;
    case FrameCommand::AllMaskSettings:
        OnAllMaskSettings();
        break;
    case TreeAllMaskSettings:
        OnTreeAllMaskSettings();
        break;
    case TreeMaskInfo:
        OnTreeMaskInfo();
        break;
    case TreeOpenMask:
    case TreeCloseMask:
    case TreeSaveMask:
    case TreeSaveMaskAs:
    case TreePrintMask:
        OnTreeMaskCommand(id);
        break;
    case MaskSaveAs:
        if (MaskDocument* document = m_app.GetMaskDocuments().ActiveDocument())
            document->SaveAs();
        break;
    case RemoveOutsideObjects:
        if (MaskDocument* document = m_app.GetMaskDocuments().ActiveDocument())
            document->RemoveObjectsOutsideMask();
        break;
    case MaskInfo:
        OnMaskInfo();
        break;
    case StandardTexts:
    case HelpTexts:
    case ErrorTexts:
        // The sheet is told the kind of text by a number: 0 standard, 1 help and 2 error texts.
        RunTextDefinition(this, id == StandardTexts ? 0 : id == HelpTexts ? 1 : 2);
        // The masks show the texts as they are now: the objects measure them again.
        m_app.GetMaskDocuments().UpdateMaskViews(2, false);
        break;
    case WindowCascade:
    case WindowTile:
    case WindowArrange:
        ArrangeMaskWindows(id);
        break;
    default:
        // These checks follow one another and are not alternatives, so a mask view command with an
        // installed handler runs both.
        if (auto handler = m_commandHandlers.find(id); handler != m_commandHandlers.end())
            handler->second();
        if (IsMaskViewCommand(id) && m_runMaskCommand)
            m_runMaskCommand(id);
        if (id >= RecentFirst && id <= RecentLast)
            m_app.OnOpenRecentFile(id);
        break;
    }
    // The command may have opened, closed or changed almost anything the states depend on.
    UpdateCommands();
}

void CMainFrame::ArrangeMaskWindows(int id)
{
    // The views are updated before their windows are moved; arranging minimised windows does not
    // need it.
    if (id == WindowCascade || id == WindowTile)
        m_app.GetMaskDocuments().UpdateMaskViews(0, false);
    if (id == WindowCascade) {
        m_mdiArea->cascadeSubWindows();
        FitCascadedMaskWindows();
    } else if (id == WindowTile) {
        m_mdiArea->tileSubWindows();
    } else {
        ArrangeMinimisedWindows();
    }
}

void CMainFrame::FitCascadedMaskWindows()
{
    int width = 0;
    int height = 0;
    // For a mask size of 640 by 480 the window area must be larger than 700 by 560. In a smaller
    // area the cascade keeps the sizes Qt gave it.
    GetMaskSize(&width, &height, false);
    const QSize area = m_mdiArea->viewport()->size();
    // Each view fits its frame to its zoomed mask again, so the cascade shrinks to the masks.
    if (area.width() > width + kCascadeFitWidth && area.height() > height + kCascadeFitHeight)
        m_app.GetMaskDocuments().UpdateMaskViews(0, true);
}

void CMainFrame::ArrangeMinimisedWindows()
{
    // The minimised windows line up along the bottom edge, from the left, row on row upward.
    const QSize area = m_mdiArea->viewport()->size();
    int x = 0;
    // y is the bottom edge of the current row, so a window's top is y less its height.
    int y = area.height();
    for (QMdiSubWindow* window : m_mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (!window->isMinimized())
            continue;
        const QSize size = window->size();
        // In an area 500 wide, windows of 200 stand at 0 and 200; the third would end at 600 and
        // starts the row above. Requiring x > 0 keeps a window wider than the area from leaving an
        // empty row.
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            y -= size.height();
        }
        window->move(x, y - size.height());
        x += size.width();
    }
}

void CMainFrame::OnPlcSheet()
{
    RunPlcSheet(m_app.GetProjectData(), m_app.PlcSetup(), m_app.GetCurrentPanel(), m_app.GetProgramDir(), this);
}

bool CMainFrame::IsCompileAvailable() const
{
    // A run is not started inside itself.
    const auto* window = dynamic_cast<const CompileWindow*>(m_compileDlg.data());
    return m_compileWindowFactory && !(window && window->IsCompiling());
}

void CMainFrame::OnCompile()
{
    if (!IsCompileAvailable())
        return;
    // An open compile window is used again, even when minimised. The guarded pointer is null once
    // the window is gone, and the factory then makes a new one.
    if (m_compileDlg) {
        m_compileDlg->showNormal();
        m_compileDlg->activateWindow();
    } else {
        m_compileDlg = m_compileWindowFactory(this);
    }
    if (auto* window = dynamic_cast<CompileWindow*>(m_compileDlg.data()))
        window->StartCompile();
    UpdateCommands();
}

void CMainFrame::OnProjectTools()
{
    // Only one tools sheet exists at a time; a second command brings the open one to the front.
    if (m_toolsSheet) {
        m_toolsSheet->showNormal();
        m_toolsSheet->activateWindow();
        return;
    }
    // The sheet deletes itself when it closes and tells the frame first.
    auto* sheet = new CMdlessSheet(this, [this] { ClearToolsSheet(); });
    m_toolsSheet = sheet;
    sheet->show();
}

bool CMainFrame::HasSettingsPages(int id) const
{
    const SettingsPages* pages = InstalledSettingsPages();
    if (!pages || !m_app.IsProjectOpen())
        return false;
    // The two mask information commands need one page, and the all-mask commands need the pages
    // for all masks; either is offered only with a project open.
    return id == MaskInfo || id == TreeMaskInfo ? pages->HasMaskInfoPage() : pages->HasAllMaskPages();
}

// The command object owns the course of the editing and calls runSheet to show the records. The
// sheet lives only inside that call and reports true for OK, so no page is left when the call
// returns.
void CMainFrame::EditAllMaskSettings(const std::string& preselected, int firstPage)
{
    SettingsPages* pages = InstalledSettingsPages();
    if (!pages || !pages->HasAllMaskPages() || !m_app.IsProjectOpen())
        return;
    AllMaskSettingsCommand command(m_app.GetMaskDocuments(), m_app.GetProjectData(), m_app.m_strProjectDir);
    const auto runSheet = [this, pages, firstPage](AllMaskSettingsCommand::Records& records,
                                                   const std::string& name) {
        // text numbers: 33139
        CMyPropSheet sheet(TextId(33139), this, firstPage);
        sheet.setObjectName(QStringLiteral("allMaskSettings"));
        pages->AddAllMaskPages(sheet, records, name);
        return sheet.exec() == QDialog::Accepted;
    };
    command.Run(preselected, runSheet, this);
}

void CMainFrame::OnAllMaskSettings()
{
    // This command object only finds the mask to preselect; EditAllMaskSettings makes its own for
    // the editing. When no preselection can be made, no sheet opens.
    AllMaskSettingsCommand command(m_app.GetMaskDocuments(), m_app.GetProjectData(), m_app.m_strProjectDir);
    std::string preselected;
    if (command.PreselectActiveMask(&preselected))
        EditAllMaskSettings(preselected, 0);
}

// A mask without a window is opened in one first, as the user would open it; false when
// it could not be opened.
bool CMainFrame::OpenTreeMaskInWindow(const CMaskData& entry)
{
    // Set when the document was loaded just for this call and so has no window. An already open
    // mask needs nothing more.
    bool openedHere = false;
    MaskDocument* document = m_app.GetMaskDocuments().GetMaskDocument(entry, m_app.m_strProjectDir, &openedHere);
    if (!document)
        return false;
    if (!openedHere)
        return true;
    // The windowless document is given up before the mask is opened again by its path; a result of
    // 0 from the application means it opened.
    document->Close();
    return m_app.OpenMaskByName(platform::StoredNamePath(m_app.m_strProjectDir, entry.m_fileName), true) == 0;
}

void CMainFrame::OnTreeAllMaskSettings()
{
    const CMaskData* selected = m_maskTreeBar ? m_maskTreeBar->SelectedMask() : nullptr;
    if (!selected)
        return;
    // Copied because opening the mask may refill the tree, which would leave the pointer without
    // its entry.
    const CMaskData entry = *selected;
    if (OpenTreeMaskInWindow(entry))
        EditAllMaskSettings(entry.m_fileName, 0);
}

// The entry is copied first: a command may refill the tree, and the selection with it.
void CMainFrame::OnTreeMaskCommand(int id)
{
    const CMaskData* selected = m_maskTreeBar ? m_maskTreeBar->SelectedMask() : nullptr;
    if (!selected)
        return;
    const CMaskData entry = *selected;
    CMaskTreeCommands commands(m_app);
    switch (id) {
    case TreeOpenMask:
        commands.Open(entry);
        break;
    case TreeCloseMask:
        commands.CloseWithoutSaving(entry);
        break;
    case TreeSaveMask:
        commands.Save(entry);
        break;
    case TreeSaveMaskAs:
        commands.SaveAs(entry);
        break;
    case TreePrintMask:
        commands.Print(entry);
        break;
    default:
        break;
    }
}

void CMainFrame::OnMaskInfo()
{
    if (MaskDocument* document = m_app.GetMaskDocuments().ActiveDocument())
        ShowMaskInformation(*document);
}

void CMainFrame::ShowMaskInformation(MaskDocument& document)
{
    SettingsPages* pages = InstalledSettingsPages();
    if (!pages || !pages->HasMaskInfoPage())
        return;
    // The name is checked against the project first, since the information cannot be shown for
    // every mask.
    const std::string name = document.GetMaskFileName();
    if (!CanShowMaskInformation(m_app.GetProjectData(), name))
        return;
    // The sheet is modal and local, so the document has to stay open only until exec returns.
    CInfoSheet sheet(QString::fromStdString(MaskInformationCaption(name)), this);
    sheet.setObjectName(QStringLiteral("maskInformation"));
    sheet.m_bHasHelp = true;
    // The caption names the mask; the topic is the one of the mask information page.
    sheet.m_nHelpContext = 0x20000 + 1546;
    pages->AddMaskInfoPage(sheet, document);
    sheet.exec();
}

// As the tree's all-mask settings: a mask without a window is opened in one first.
void CMainFrame::OnTreeMaskInfo()
{
    const CMaskData* selected = m_maskTreeBar ? m_maskTreeBar->SelectedMask() : nullptr;
    if (!selected)
        return;
    const CMaskData entry = *selected;
    if (!OpenTreeMaskInWindow(entry))
        return;
    // The copy may have been taken while the mask was closed; the list's entry says it is open.
    CMaskData* opened = nullptr;
    // Finds the current entry by name, because OpenTreeMaskInWindow may have changed the one
    // copied above.
    if (!m_app.GetProjectData().FindMaskByName(entry.m_fileName, &opened) || !opened)
        return;
    bool openedHere = false;
    MaskDocument* document = m_app.GetMaskDocuments().GetMaskDocument(*opened, m_app.m_strProjectDir, &openedHere);
    // openedHere means the mask still has no window of its own. The document loaded for the
    // question is then closed again and nothing is shown.
    if (!document || openedHere) {
        if (document)
            document->Close();
        return;
    }
    ShowMaskInformation(*document);
}

void CMainFrame::OnAppAbout()
{
    CAboutDlg dialog(GetAboutLines(m_app.Funcs(), m_app.PlcSetup(), m_app.GetCurrentPanel(nullptr)), this);
    dialog.exec();
}

void CMainFrame::OnPrinterSetup()
{
    platform::CurrentReportDialogs().ShowPrinterSetupDialog(m_app.GetReportPrinter().Printer());
}

void CMainFrame::ShowReleaseNotes()
{
    OpenHelpPage(m_app.GetReleaseNotesFile());
}

void CMainFrame::OpenHelpPage(const std::string& path)
{
    m_app.ShowHelpFile(path);
}

void CMainFrame::OnRuntimeHelp()
{
    // The German library gets the German runtime help, every other the English one.
    const bool german = m_app.GetUiLibraryName().rfind("VanGer", 0) == 0;
    const std::string name = german ? "NVK.html" : "NVKGB.html";
    OpenHelpPage(m_app.GetProgramDir() + "runtime/" + name);
}

void CMainFrame::OnHelpFinder()
{
    constexpr unsigned kHelpFinder = 11;
    m_app.WinHelp(0, kHelpFinder);
}

void CMainFrame::ShowMaskTreePopup(const QPoint& globalPosition)
{
    // The popup shares its actions with the menus, so they are set for the selected mask before it
    // appears.
    UpdateCommands();
    m_maskTreePopup->popup(globalPosition);
}

void CMainFrame::OpenMaskFromTree(const QByteArray& maskName)
{
    // An empty path means that the stored name gave no file; the message then names the mask and
    // nothing is opened.
    const std::string path = platform::StoredNamePath(m_app.m_strProjectDir, maskName.toStdString());
    if (path.empty())
        MessageBoxById(107, maskName.toStdString(), MessageStyle::IconError);
    else
        m_app.OpenMaskByName(path, true);
    UpdateCommands();
}

// True means that the caller may go on: the project was unmodified, the user answered No, or Yes
// was followed by a successful save. Cancel and a failed save give false.
bool CMainFrame::AskToSaveProject()
{
    if (!m_app.IsProjectModified())
        return true;
    const int answer =
        MessageBoxById(33028, m_app.m_strProjectFile, MessageStyle::YesNoCancel | MessageStyle::IconQuestion);
    if (answer == MessageResult::Cancel)
        return false;
    return answer != MessageResult::Yes || m_app.OnProjectSave();
}

bool CMainFrame::PrepareCompiledProject()
{
    // A failed save stops the command, so nothing runs on older files than the user thinks.
    if (!AskToSaveProject() || !m_app.SaveAllModified())
        return false;
    // Without an installed check the state is 0, which goes straight on. States 1 and 2 stop the
    // command, and 4 compiles first.
    const int buildState = m_buildStateCheck ? m_buildStateCheck() : 0;
    if (buildState == 1 || buildState == 2)
        return false;
    if (buildState == 4)
        OnCommand(Compile);
    return true;
}

void CMainFrame::OnStartInspector()
{
    if (!PrepareCompiledProject())
        return;
    // The directory must end with a separator, as the file name is appended directly.
    const std::string projectPath = m_app.m_strProjectDir + m_app.m_strProjectFile;
    // Done before the new program starts, so that the request is not meant for the one being
    // started.
    PostCloseToInspectors(projectPath);
    const int result = StartDetachedProgram(InspectorProgram(m_app.GetProgramDir()),
                                            {InspectorArgument(m_app.m_strProjectDir, m_app.m_strProjectFile)},
                                            InspectorWorkingDir(m_app.m_strProjectDir, m_app.m_strProjectFile));
    // Values up to 32 are error numbers, as with ShellExecute, and are turned into a message text.
    if (result <= 32)
        platform::ShowMessage(StartErrorText(result), MessageStyle::Ok | MessageStyle::IconError);
}

// The questions come in a fixed order, the project first and then the masks, and false at either
// keeps the window open. The project and the modeless windows are closed only after both have
// passed, so a cancelled closing leaves them in place.
bool CMainFrame::CloseFrame()
{
    if (m_app.IsProjectOpen() && m_app.IsProjectModified()) {
        const int answer =
            MessageBoxById(33028, m_app.m_strProjectFile, MessageStyle::YesNoCancel | MessageStyle::IconQuestion);
        // No skips the save and goes on with closing.
        if (answer == MessageResult::Cancel)
            return false;
        // A project that could not be saved keeps the program open.
        if (answer == MessageResult::Yes && !m_app.SaveCloseProject(false, true, false))
            return false;
    }
    // Written while the bars still stand as the user left them, before anything is closed.
    SaveBarState();
    // The masks are asked for next; a mask that could not be saved keeps the program open.
    if (!m_app.SaveAllModified())
        return false;
    m_app.SaveCloseProject(true, false, false);
    CloseModelessWindows();
    return true;
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Once CloseFrame has succeeded, a further close event is accepted at once and does not ask or
    // save again.
    if (m_closing) {
        event->accept();
        return;
    }
    // The window stays while an operation runs under its progress window.
    if (CWorkProgressDlg::IsAnyActive()) {
        event->ignore();
        return;
    }
    if (!CloseFrame()) {
        event->ignore();
        return;
    }
    // Set only after success, so a refused closing asks again next time.
    m_closing = true;
    event->accept();
}
