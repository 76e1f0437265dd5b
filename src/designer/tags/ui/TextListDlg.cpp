/*
 * Lets the user pick one standard text, or none, from a list. Open fills the list and selects the
 * caller's number; after that a row change, the no-text button or a visit to the definition dialog
 * moves m_selected. Only accept copies m_selected back to m_nNumber, so a cancelled dialog leaves
 * the caller's number alone. Open has to run before exec, because row changes are ignored until a
 * fill has finished.
 */
#include "designer/tags/ui/TextListDlg.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "designer/app/VantrelApp.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/Funcs.h"
#include "designer/tags/TextDefineRules.h"
#include "designer/tags/ui/TextDefineDlg.h"
#include "designer/tags/ui/TextListCtrl.h"

namespace {
constexpr int kTemplateId = 1576;
// The help call that shows the topic of a context.
constexpr unsigned kHelpContextCommand = 1;
}

CTextListDlg::CTextListDlg(QWidget* parent, TextEditContext context)
    : CResizableDlg(kTemplateId, parent), m_context(std::move(context))
{
    SetDefaultSize(420, 360);
    // Used when the context has no catalogue; static, so a reference to it stays valid for as long
    // as the list lives.
    static const CFuncs kNoFuncs;
    m_list = new CTextListCtrl(m_context.funcs ? *m_context.funcs : kNoFuncs, this);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(ResText(419), QDialogButtonBox::AcceptRole);
    buttons->addButton(ResText(1594), QDialogButtonBox::RejectRole);
    QPushButton* noText = buttons->addButton(ResText(44310), QDialogButtonBox::ActionRole);
    QPushButton* define = buttons->addButton(ResText(44311), QDialogButtonBox::ActionRole);
    m_help = buttons->addButton(ResText(166), QDialogButtonBox::HelpRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CTextListDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(noText, &QPushButton::clicked, this, &CTextListDlg::OnNoText);
    connect(define, &QPushButton::clicked, this, &CTextListDlg::OnDefineTexts);
    connect(buttons, &QDialogButtonBox::helpRequested, this, &CTextListDlg::OnHelp);
    connect(m_list, &CTextListCtrl::rowChanged, this, &CTextListDlg::OnRowChanged);
}

void CTextListDlg::Open()
{
    // text numbers: 324, 424
    setWindowTitle(ResText(TextDefineRules::TextListTitle(m_nMode)));
    // While the flag is down OnRowChanged ignores the list, so the row changes of a refill cannot
    // overwrite the number that SelectNumber sets.
    m_filled = false;
    m_list->FillTexts(true, true, m_context.lists ? &(*m_context.lists)[0] : nullptr, ResText(121), -1, -1, -1,
                      false, true);
    SelectNumber(m_nNumber);
    m_filled = true;
}

// Ends with a row and its number, or with row -1 and number 0. A number the list does not hold
// thus becomes no text, and OK would then return 0.
void CTextListDlg::SelectNumber(int number)
{
    m_row = -1;
    m_selected = 0;
    if (m_list->SelectText(&m_row, nullptr, nullptr, number) && m_row >= 0)
        m_selected = number;
}

void CTextListDlg::OnRowChanged()
{
    if (!m_filled)
        return;
    int number = 0;
    if (m_list->OnItemChanged(&m_row, nullptr, &number))
        m_selected = number;
}

void CTextListDlg::OnNoText()
{
    // Deselecting may report a row change, so the two fields are reset after it.
    m_list->DeselectRow(-1);
    m_row = -1;
    m_selected = 0;
}

void CTextListDlg::OnDefineTexts()
{
    CTextDefineDlg dialog(this, m_context);
    int number = m_selected;
    int includeEmpty = 1;
    dialog.EditTexts(0, &number, &includeEmpty);
    m_filled = false;
    m_list->FillTexts(false, true, nullptr, QString(), -1, -1, -1, false, true);
    SelectNumber(number);
    m_filled = true;
}

void CTextListDlg::OnHelp()
{
    // A replaced opener takes the place of the application's help. Mode 800 gives the context
    // 0x20000 + 0x320 = 0x20320.
    if (m_openHelp) {
        m_openHelp(HelpContext());
        return;
    }
    if (CVantrelApp* app = CVantrelApp::Get())
        app->WinHelp(HelpContext(), kHelpContextCommand);
}

void CTextListDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        OnHelp();
        event->accept();
        return;
    }
    CResizableDlg::keyPressEvent(event);
}

void CTextListDlg::accept()
{
    m_nNumber = m_selected;
    CResizableDlg::accept();
}
