/*
 * Lists conflicting texts in a resizable dialog and lets the user accept or reject. The
 * constructor builds label, tree and buttons in a vertical layout and fills the tree last through
 * OnInitDialog. The answer is the dialog's ordinary accept or reject result.
 */
#include "designer/app/ui/TextConflictDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "designer/app/ui/ResText.h"
#include "designer/app/ui/TextImportLists.h"

// The vector is moved in, but it holds plain pointers: the texts stay with the caller and must be
// alive while the tree is filled.
CTextConflictDlg::CTextConflictDlg(std::vector<const COneText*> conflicts, const QString& title,
                                   const QString& kindName, QWidget* parent)
    : QDialog(parent), m_conflicts(std::move(conflicts)), m_kindName(kindName)
{
    setWindowTitle(title);
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    m_label = new QLabel(ResText(21514), this);
    m_label->setObjectName(QStringLiteral("1014"));
    m_label->setWordWrap(true);
    layout->addWidget(m_label);
    m_list = NewTextTree(this);
    m_list->setObjectName(QStringLiteral("1095"));
    // The stretch of 1 gives the list the extra height when the dialog grows.
    layout->addWidget(m_list, 1);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(ResText(419), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    buttons->addButton(ResText(1594), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(520, 360);
    // Comes after the tree is created, because filling dereferences m_list.
    OnInitDialog();
}

void CTextConflictDlg::OnInitDialog()
{
    FillTextTree(*m_list, m_conflicts, m_kindName);
}
