/*
 * Runs a modal sheet of two pages that are handed the same local working copy of the project's
 * forms. While the sheet is open, the edits gather in that copy. The project gets them only after
 * the sheet ends with OK and the copy differs.
 */
#include "designer/settings/ui/PrintFormSheet.h"

#include "designer/app/ui/InfoSheet.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/ProjectData.h"

bool RunPrintFormSheet(const PrintFormSheetRun& run, QWidget* parent)
{
    CProjectData& project = *run.project;
    PrintFormRules::WorkingCopy copy{PrintFormRules::CopyForms(project.m_printForms)};
    // The sheet opens on the first form's own number, or on -1 when the project has no forms.
    copy.current = copy.forms.empty() ? -1 : copy.forms.front()->m_formNumber;
    CInfoSheet sheet(TextId(403), parent);
    sheet.setObjectName(QStringLiteral("printForms"));
    sheet.m_bHasHelp = true;
    // The first place prints, the second keeps the copy, the third discards it.
    sheet.m_nOkCaptionId = TextId(33150);
    sheet.m_nCancelCaptionId = TextId(419);
    sheet.m_nApplyCaptionId = TextId(1594);
    auto* general = new CPrintFormGeneralPage(copy, project, run.funcs, run.printer);
    general->SetTitleChooser(run.chooseTitle);
    auto* entries = new CPrintFormEntriesPage(copy, project);
    entries->SetLineEditor(run.editLine);
    sheet.AddPage(general, ResText(46612));
    sheet.AddPage(entries, ResText(46621));
    if (run.ready)
        run.ready(sheet);
    // OK without a change changes nothing, and the project stays unmodified.
    if (sheet.exec() != QDialog::Accepted || PrintFormRules::SameForms(copy.forms, project.m_printForms))
        return false;
    // The list is moved out here, so the comparison above has to come first.
    PrintFormRules::ReplaceProjectForms(project, std::move(copy.forms));
    return true;
}
