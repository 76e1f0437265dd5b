#include "designer/settings/ui/MaskSetAllPage.h"

#include "designer/settings/MaskSetRules.h"
#include "designer/settings/ui/MaskSetDlg.h"

// text numbers: 46723, 33110, 1576, 961, 965, 966, 441
CMaskSetAllPage::CMaskSetAllPage(const MaskSetEnvironment& environment, QWidget* parent)
    : CMaskListPage(environment, {"maskSettingsPage", "maskSettingsList", "editMaskSettings"},
                    {46723, 33110, 1576, 961, 965, 966, 441}, {150, 60, 105, 90, 125, 50, 50}, parent)
{
}

std::string CMaskSetAllPage::Cell(const CMaskSettingsEntry& record, int column) const
{
    return MaskSetRules::MaskSetCell(record, column, m_environment.printFormats);
}

bool CMaskSetAllPage::RunDialog(const std::vector<CMaskSettingsEntry*>& records)
{
    CMaskSetDlg dialog(records, m_environment, this);
    return dialog.exec() == QDialog::Accepted;
}
