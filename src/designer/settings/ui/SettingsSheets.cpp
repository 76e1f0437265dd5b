#include "designer/settings/ui/SettingsSheets.h"

#include <memory>

#include <QApplication>

#include "designer/app/FrameCommands.h"
#include "designer/app/MaskDocuments.h"
#include "designer/app/ui/MdlessSheet.h"
#include "designer/app/ui/InfoSheet.h"
#include "designer/app/ui/ResText.h"
#include "designer/app/ui/WorkProgressDlg.h"
#include "designer/model/ProjectData.h"
#include "designer/settings/ui/FormEntryDlg.h"
#include "designer/settings/ui/InfoBlockPage.h"
#include "designer/settings/ui/InfoTagPage.h"
#include "designer/settings/ui/MaskFilesDlg.h"
#include "designer/settings/ui/OptimizePrjPage.h"
#include "designer/settings/ui/OptimizeTextPage.h"
#include "designer/settings/ui/PrintFormSheet.h"
#include "designer/settings/ui/ProjectNotesDlg.h"
#include "designer/settings/ui/PswGeneralPage.h"
#include "designer/settings/ui/PswLevelPage.h"
#include "designer/settings/ui/PswUserPage.h"
#include "designer/settings/ui/SettingsMaskPages.h"
#include "designer/tags/ui/TextListDlg.h"

namespace {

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
    // Project information, print forms and the password sheet.
    if (commandId == FrameCommand::ProjectInfo || commandId == FrameCommand::PrintForms
        || commandId == FrameCommand::Passwords || commandId == FrameCommand::ProjectNotes
        || commandId == FrameCommand::MaskFiles)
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

void CSettingsSheets::RunPanelSettings()
{
    if (m_next)
        m_next->RunPanelSettings();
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
                                ResText(46665), COptimizePrjPage::kHelpContext});
    CMdlessSheet::RegisterPage({[](CMdlessSheet&) -> QWidget* {
                                    CVantrelApp* app = CVantrelApp::Get();
                                    return app ? new COptimizeTextPage(*app) : nullptr;
                                },
                                ResText(46666), COptimizeTextPage::kHelpContext});
}
