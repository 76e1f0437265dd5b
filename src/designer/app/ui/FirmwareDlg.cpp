/*
 * Offers the panel names of a setup in a combo box and turns the selected name into a panel when
 * OK is pressed. The setup is held by reference, so it must outlive the dialog.
 */
#include "designer/app/ui/FirmwareDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "designer/app/ui/PanelTypeDlg.h"
#include "designer/app/ui/ResText.h"

CFirmwareDlg::CFirmwareDlg(const CPlcSetup& setup, QWidget* parent) : QDialog(parent), m_setup(setup)
{
    setWindowTitle(ResText(43766));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_panelCombo = new QComboBox(this);
    m_panelCombo->setObjectName(QStringLiteral("1171"));
    form->addRow(ResText(43751), m_panelCombo);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CFirmwareDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CFirmwareDlg::reject);
    CPanelTypeDlg::FillPanelNames(*m_panelCombo, m_setup);
    // An empty list selects nothing, index -1.
    m_panelCombo->setCurrentIndex(m_panelCombo->count() > 0 ? 0 : -1);
}

void CFirmwareDlg::accept()
{
    // Looked up before the dialog ends; after Cancel the result stays nullptr.
    m_panel = CPanelTypeDlg::FindPanelBySelectedName(*m_panelCombo, m_setup);
    QDialog::accept();
}
