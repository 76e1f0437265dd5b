#include "designer/settings/ui/SettingsSheets.h"

#include <memory>

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>

#include "designer/app/FrameCommands.h"
#include "designer/app/MaskDocuments.h"
#include "designer/app/ui/MdlessSheet.h"
#include "designer/app/ui/InfoSheet.h"
#include "designer/app/ui/ResText.h"
#include "designer/app/ui/WorkProgressDlg.h"
#include "designer/model/ProjectData.h"
#include "designer/settings/EditorSettings.h"
#include "designer/settings/ui/DefColorsPage.h"
#include "designer/settings/ui/DefDirectoriesPage.h"
#include "designer/settings/ui/EnvironmentPage.h"
#include "designer/settings/ui/ErrorPage.h"
#include "designer/settings/ui/FormEntryDlg.h"
#include "designer/settings/ui/InfoBlockPage.h"
#include "designer/settings/ui/InfoTagPage.h"
#include "designer/settings/ui/KeyboardPage.h"
#include "designer/settings/ui/MaskFilesDlg.h"
#include "designer/settings/ui/OptimizePrjPage.h"
#include "designer/settings/ui/OptimizeTextPage.h"
#include "designer/settings/ui/OptionToolsPage.h"
#include "designer/settings/ui/PaletteDlg.h"
#include "designer/settings/ui/PrintFormSheet.h"
#include "designer/settings/ui/PrjCompSetPage.h"
#include "designer/settings/ui/PrjEnhancedSet.h"
#include "designer/settings/ui/PrjSysMsgPage.h"
#include "designer/settings/ui/ProjSetMasks.h"
#include "designer/settings/ui/ProjectPrintDlg.h"
#include "designer/settings/ui/ProjectNotesDlg.h"
#include "designer/settings/ui/PswGeneralPage.h"
#include "designer/settings/ui/PswLevelPage.h"
#include "designer/settings/ui/PswUserPage.h"
#include "designer/settings/ui/SettingsDlg.h"
#include "designer/settings/ui/SettingsMaskPages.h"
#include "designer/settings/ui/SysColPage.h"
#include "designer/settings/ui/TouchPage.h"
#include "designer/tags/ui/TextListDlg.h"

namespace {

// The sheet's frame around its row of tabs.
constexpr int kTabRowMargin = 40;

std::unique_ptr<CSettingsSheets>& Installed()
{
    static std::unique_ptr<CSettingsSheets> s_sheets;
    return s_sheets;
}

// The mask pages: the settings for all masks, the screen savers and the mask information.
std::unique_ptr<CSettingsMaskPages>& InstalledMaskPages()
{
    static std::unique_ptr<CSettingsMaskPages> s_pages;
    return s_pages;
}

}  // namespace

bool CSettingsSheets::IsAvailable(int commandId) const
{
    // Project information, panel settings, print forms, the password sheet, the options,
    // the editor settings, the palette sheet, the project notes, the mask files and the
    // project documentation.
    if (commandId == FrameCommand::ProjectInfo || commandId == FrameCommand::PanelSettings
        || commandId == FrameCommand::PrintForms || commandId == FrameCommand::Passwords
        || commandId == FrameCommand::Options || commandId == FrameCommand::EditorSettings
        || commandId == FrameCommand::EditorSettingsButton || commandId == FrameCommand::PaletteSheet
        || commandId == FrameCommand::ProjectNotes || commandId == FrameCommand::MaskFiles
        || commandId == FrameCommand::ProjectDocumentation)
        return true;
    return m_next && m_next->IsAvailable(commandId);
}

void CSettingsSheets::RunProjectNotes()
{
    CProjectNotesDlg dialog(m_app.GetProjectData().m_projInfo.m_notes, [this] { m_app.SetProjectModified(true); },
                            QApplication::activeWindow());
    dialog.exec();
}

void CSettingsSheets::RunMaskFiles()
{
    CMaskFilesDlg dialog(m_app, QApplication::activeWindow());
    dialog.exec();
}

void CSettingsSheets::RebuildTagUsage(std::vector<std::string>* removedTags)
{
    CWorkProgressDlg progress;
    progress.Create(QApplication::activeWindow());
    m_app.GetMaskDocuments().SearchTagUsage(&progress, nullptr, nullptr, removedTags);
    progress.DestroyWindow();
}

void CSettingsSheets::RunProjectInfo()
{
    CInfoSheet sheet(TextId(33160), QApplication::activeWindow());
    sheet.setObjectName(QStringLiteral("projectInformation"));
    sheet.m_bHasHelp = true;
    CProjectData& project = m_app.GetProjectData();
    sheet.AddPage(new CInfoTagPage(project, m_app.GetPlcSetup(), &m_app.GetReportPrinter()), ResText(46610));
    sheet.AddPage(new CInfoBlockPage(project, m_app.GetPlcSetup(), &m_app.GetReportPrinter()), ResText(46611));
    sheet.exec();
}

bool CSettingsSheets::RunPrintForms()
{
    CProjectData& project = m_app.GetProjectData();
    PrintFormSheetRun run{&project, m_app.GetFuncs(), &m_app.GetReportPrinter(), {}, {}, {}};
    QWidget* parent = QApplication::activeWindow();
    run.chooseTitle = [parent](int* number) {
        CTextListDlg dialog(parent);
        dialog.m_nNumber = *number;
        dialog.m_nMode = 800;
        dialog.Open();
        if (dialog.exec() != QDialog::Accepted)
            return false;
        *number = dialog.m_nNumber;
        return true;
    };
    run.editLine = [parent, &project](COneFormEntry& line, const QString& lineNumber) {
        CFormEntryDlg dialog(line, lineNumber, project, TextEditContext::Application(), parent);
        return dialog.exec() == QDialog::Accepted;
    };
    return RunPrintFormSheet(run, parent);
}

// The panel settings sheet: eight pages that write into the project as they go. Its print
// and page setup buttons act on the panel settings report from every page.
void CSettingsSheets::RunPanelSettings()
{
    CInfoSheet sheet(33159, QApplication::activeWindow());
    sheet.setObjectName(QStringLiteral("panelSettings"));
    sheet.m_bHasHelp = true;
    PanelSettingsContext context{&m_app.GetProjectData(), &m_app.m_languages,      m_app.GetFuncs(),
                                 m_app.GetEditLanguage(), [this] { m_app.SetProjectModified(true); },
                                 &m_app.GetReportPrinter()};
    sheet.AddPage(new CErrorPage(context), ResText(46401));
    sheet.AddPage(new CTouchPage(context), ResText(46402));
    sheet.AddPage(new CKeyboardPage(context), ResText(46403));
    sheet.AddPage(new CSysColPage(context), ResText(46404));
    sheet.AddPage(new CProjSetMasks(context), ResText(46405));
    sheet.AddPage(new CPrjCompSetPage(context), ResText(46406));
    sheet.AddPage(new CPrjEnhancedSet(context, [this] { m_app.AdjustTextColumnOrder(); }), ResText(46407));
    sheet.AddPage(new CPrjSysMsgPage(context), ResText(46408));
    // Wide enough for all eight tabs, in every language.
    if (auto* tabs = sheet.findChild<QTabWidget*>())
        sheet.setMinimumWidth(tabs->tabBar()->sizeHint().width() + kTabRowMargin);
    sheet.exec();
}

// The password sheet: the system page, the access level page and the user page. Its
// print and page setup buttons act on the password report from every page.
void CSettingsSheets::RunPasswords()
{
    CInfoSheet sheet(480, QApplication::activeWindow());
    sheet.m_bHasHelp = true;
    PasswordPageContext context{&m_app.GetProjectData(), [this] { m_app.SetProjectModified(true); },
                                &m_app.GetReportPrinter()};
    auto* levels = new CPswLevelPage(context);
    auto* users = new CPswUserPage(context);
    sheet.AddPage(new CPswGeneralPage(context), ResText(46503));
    sheet.AddPage(levels, ResText(46504));
    sheet.AddPage(users, ResText(46505));
    sheet.exec();
    // Escape ends the sheet whatever the active page answers: no entry it made is left
    // without a password.
    levels->DropPasswordsNotTyped();
    users->DropUsersWithoutPassword();
}

// The designer's own settings; each page writes back only when it was shown and OK ends
// the sheet.
void CSettingsSheets::RunOptions()
{
    CMyPropSheet sheet(TextId(33197), QApplication::activeWindow());
    sheet.setObjectName(QStringLiteral("options"));
    sheet.AddPage(new CDefColorsPage(m_app), ResText(46532));
    sheet.AddPage(new CEnvironmentPage(m_app), ResText(46533));
    sheet.AddPage(new CDefDirectoriesPage(m_app), ResText(46534));
    sheet.AddPage(new COptionToolsPage(m_app), ResText(46535));
    // The pages are narrow: the sheet widens until every tab shows.
    if (auto* tabs = sheet.findChild<QTabWidget*>())
        tabs->setUsesScrollButtons(false);
    sheet.exec();
}

// The grid and snap settings of the project and the zoom of the application; Cancel
// changes none of them, and OK without a change leaves the project unmodified.
bool CSettingsSheets::RunEditorSettings()
{
    CMyPropSheet sheet(TextId(202), QApplication::activeWindow());
    sheet.setObjectName(QStringLiteral("editorSettings"));
    auto* page = new CSettingsDlg;
    CProjInfo& info = m_app.GetProjectData().m_projInfo;
    const EditorGridSettings before = EditorSettings::Read(info);
    page->m_settings = before;
    page->m_dZoom = m_app.GetZoom();
    sheet.AddPage(page, ResText(46551));
    if (sheet.exec() != QDialog::Accepted)
        return false;
    if (!(page->m_settings == before)) {
        EditorSettings::Write(page->m_settings, info);
        m_app.SetProjectModified(true);
    }
    if (page->m_dZoom != m_app.GetZoom())
        m_app.SetZoom(page->m_dZoom);
    return true;
}

void CSettingsSheets::RunPalette()
{
    CPaletteDlg sheet(m_app, QApplication::activeWindow());
    sheet.exec();
}

void CSettingsSheets::RunProjectDocumentation()
{
    CProjectPrintDlg dialog(Documentation::SourcesOf(m_app), m_app.GetReportPrinter(), QApplication::activeWindow());
    dialog.exec();
}

void CSettingsSheets::RunLanguages()
{
    if (m_next)
        m_next->RunLanguages();
}

std::string CSettingsSheets::RunDataBlockSheet(const std::string& name, bool* changed)
{
    if (m_next)
        return m_next->RunDataBlockSheet(name, changed);
    *changed = false;
    return name;
}

void InstallSettingsSheets(CVantrelApp& app)
{
    Installed() = std::make_unique<CSettingsSheets>(app, app.GetSheets());
    app.InstallSheets(Installed().get());
    InstalledMaskPages() = std::make_unique<CSettingsMaskPages>(app);
    InstallSettingsPages(InstalledMaskPages().get());
}

void RemoveSettingsSheets(CVantrelApp& app)
{
    if (InstalledMaskPages()) {
        InstallSettingsPages(nullptr);
        InstalledMaskPages().reset();
    }
    if (!Installed())
        return;
    app.InstallSheets(Installed()->Next());
    Installed().reset();
}

void RegisterProjectToolPages()
{
    CMdlessSheet::RegisterPage({[](CMdlessSheet&) -> QWidget* {
                                    CVantrelApp* app = CVantrelApp::Get();
                                    return app ? new COptimizePrjPage(*app) : nullptr;
                                },
                                TextId(46665), COptimizePrjPage::kHelpContext});
    CMdlessSheet::RegisterPage({[](CMdlessSheet&) -> QWidget* {
                                    CVantrelApp* app = CVantrelApp::Get();
                                    return app ? new COptimizeTextPage(*app) : nullptr;
                                },
                                TextId(46666), COptimizeTextPage::kHelpContext});
}
