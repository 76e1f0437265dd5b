/*
 * Joins the block, options and storage pages in one sheet and decides what happens to the edited
 * blocks when it closes. The block page is handed to the other two, so m_blocks must stay declared
 * before them.
 */
#include "designer/objects/ui/CurveArchiveSheet.h"

#include <QPushButton>

#include "designer/app/ui/CurveArchiveCommand.h"

CCurveArchiveSheet::CCurveArchiveSheet(const std::string& preselected, bool frameCommand, QWidget* parent)
    : CMyPropSheet(914, parent), m_options(m_blocks), m_storage(m_blocks), m_bFrameCommand(frameCommand)
{
    m_blocks.m_strPreselected = preselected;
    if (!frameCommand) {
        m_nHelpCaptionId = -1;
        m_nApplyCaptionId = TextId(44300);
    }
    for (QWidget* page : std::initializer_list<QWidget*>{&m_blocks, &m_options, &m_storage})
        AddPage(page, page->windowTitle());
}

void CCurveArchiveSheet::OnInitDialog()
{
    CMyPropSheet::OnInitDialog();
    // No page marks itself modified, so Apply never becomes available.
    if (!m_bFrameCommand)
        GetButton(Place::Apply)->setEnabled(false);
}

int CCurveArchiveSheet::Run()
{
    const int result = exec();
    // The masks already follow a rename or delete, so the blocks must be committed even though the
    // sheet was not accepted; otherwise masks and blocks would disagree.
    if (result != QDialog::Accepted && m_blocks.IsClosing())
        m_blocks.Commit();
    return result;
}

int RunCurveArchiveSheet(const std::string& preselected, QWidget* parent, bool frameCommand)
{
    CCurveArchiveSheet sheet(preselected, frameCommand, parent);
    return sheet.Run();
}

void InstallCurveArchiveCommand()
{
    InstallCurveArchiveSheet([](QWidget* parent) { RunCurveArchiveSheet(std::string(), parent, true); });
}
