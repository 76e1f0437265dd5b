/*
 * Offers two ways to apply a palette as radio buttons and records the one clicked. Neither is
 * preselected and the OK button starts disabled, so pressing it implies a choice of 0 or 1.
 */
#include "designer/app/ui/PaletteApplyDlg.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "designer/app/ui/ResText.h"

CPaletteApplyDlg::CPaletteApplyDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(ResText(44854));
    auto* layout = new QVBoxLayout(this);
    m_pChoices[kNearestColors] = new QRadioButton(ResText(44855), this);
    m_pChoices[kKeepIndexes] = new QRadioButton(ResText(44856), this);
    for (int choice : {kNearestColors, kKeepIndexes}) {
        layout->addWidget(m_pChoices[choice]);
        // The lambda copies choice, because the loop variable is gone by the time a button is
        // clicked.
        connect(m_pChoices[choice], &QRadioButton::clicked, this, [this, choice] { OnChoice(choice); });
    }
    m_pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_pButtons->button(QDialogButtonBox::Ok)->setEnabled(false);
    connect(m_pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(m_pButtons);
}

QRadioButton* CPaletteApplyDlg::ChoiceButton(int choice) const
{
    // Checked first because choice indexes a two-element array; -1, for example, gives nullptr.
    return choice == kNearestColors || choice == kKeepIndexes ? m_pChoices[choice] : nullptr;
}

void CPaletteApplyDlg::OnChoice(int choice)
{
    m_nChoice = choice;
    m_pButtons->button(QDialogButtonBox::Ok)->setEnabled(true);
}
