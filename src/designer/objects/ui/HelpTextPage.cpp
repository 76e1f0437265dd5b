/*
 * Shows the help texts in a list and writes the number of the chosen row through a pointer, which
 * SetHelpTextRef can aim at another page's member. The list is filled on the first activation, and
 * each activation selects the current number again. Changes the page makes to the list itself are
 * bracketed by m_bUpdating, so OnRowChanged does not take them for a choice.
 */
#include "designer/objects/ui/HelpTextPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>

#include "designer/app/ui/ResText.h"
#include "designer/model/Funcs.h"
#include "designer/objects/HelpButtonSheetRules.h"
#include "designer/tags/ui/TextDefineDlg.h"
#include "designer/tags/ui/TextListCtrl.h"

namespace {
// The help texts are text list 1.
constexpr int kHelpTextKind = 1;
}  // namespace

CHelpTextPage::CHelpTextPage(TextEditContext context, QWidget* parent) : QWidget(parent), m_context(std::move(context))
{
    // Static because the list control is given a reference, which must not end with the
    // constructor.
    static const CFuncs kNoFuncs;
    setWindowTitle(ResText(45039));
    m_list = new CTextListCtrl(m_context.funcs ? *m_context.funcs : kNoFuncs, this);
    m_showEmpty = new QCheckBox(ResText(44307), this);
    m_define = new QPushButton(ResText(44311), this);
    m_noText = new QPushButton(ResText(45040), this);
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_list, 0, 0, 1, 3);
    grid->addWidget(m_showEmpty, 1, 0);
    grid->addWidget(m_define, 1, 1);
    grid->addWidget(m_noText, 1, 2);
    // From here on the pointer is never null; a null passed to SetHelpTextRef also falls back to
    // the page's own number.
    m_pHelpText = &m_ownHelpText;

    connect(m_list, &CTextListCtrl::rowChanged, this, &CHelpTextPage::OnRowChanged);
    connect(m_showEmpty, &QCheckBox::clicked, this, &CHelpTextPage::OnShowEmpty);
    connect(m_define, &QPushButton::clicked, this, &CHelpTextPage::OnDefineTexts);
    connect(m_noText, &QPushButton::clicked, this, &CHelpTextPage::OnNoHelpText);
}

CHelpTextPage::~CHelpTextPage() = default;

void CHelpTextPage::SetHelpTextRef(int* number, int inSheet)
{
    m_pHelpText = number ? number : &m_ownHelpText;
    m_nInSheet = inSheet;
}

void CHelpTextPage::FillTextList(bool rebuildColumns)
{
    m_bUpdating = true;
    const TextList* texts = m_context.lists ? &(*m_context.lists)[kHelpTextKind] : nullptr;
    m_list->FillTexts(rebuildColumns, m_nIncludeEmpty != 0, texts, ResText(122), -1, -1, -1, false, true);
    m_bUpdating = false;
}

// Runs at the first activation, not in the constructor, because window() finds the sheet only once
// the page has been placed in it. Outside an object's sheet there is nothing to confirm, so OK is
// hidden and Cancel gets another caption.
void CHelpTextPage::Initialise()
{
    m_bInitialised = true;
    m_nIncludeEmpty = 0;
    m_showEmpty->setChecked(false);
    FillTextList(true);
    auto* sheet = qobject_cast<CMyPropSheet*>(window());
    if (!m_nInSheet && sheet) {
        if (QPushButton* ok = sheet->GetButton(CMyPropSheet::Place::Ok))
            ok->hide();
        if (QPushButton* cancel = sheet->GetButton(CMyPropSheet::Place::Cancel))
            cancel->setText(ResText(33045));
    }
}

void CHelpTextPage::SelectCurrentText()
{
    m_bUpdating = true;
    m_list->SelectText(&m_nRow, nullptr, nullptr, *m_pHelpText);
    m_bUpdating = false;
}

void CHelpTextPage::OnSetActive()
{
    if (!m_bInitialised)
        Initialise();
    SelectCurrentText();
}

void CHelpTextPage::OnRowChanged()
{
    int number = 0;
    // The flag is tested first, so during an update neither the stored number nor m_nRow is
    // touched.
    if (!m_bUpdating && m_list->OnItemChanged(&m_nRow, nullptr, &number))
        *m_pHelpText = number;
}

void CHelpTextPage::OnShowEmpty()
{
    m_nIncludeEmpty = m_showEmpty->isChecked() ? 1 : 0;
    FillTextList(false);
    SelectCurrentText();
}

void CHelpTextPage::OnDefineTexts()
{
    CTextDefineDlg dialog(this, m_context);
    // The dialog works on local copies, so the number it hands back is not adopted. What becomes
    // of the old choice is decided below by HelpTextAfterDefinition, from the texts as they are
    // after the dialog.
    int number = *m_pHelpText;
    int includeEmpty = 1;
    dialog.EditTexts(kHelpTextKind, &number, &includeEmpty);
    // The list shows the empty texts too from now on, and the box says so.
    m_nIncludeEmpty = 1;
    m_showEmpty->setChecked(true);
    FillTextList(false);
    const TextList* texts = m_context.lists ? &(*m_context.lists)[kHelpTextKind] : nullptr;
    *m_pHelpText = texts ? HelpButtonSheetRules::HelpTextAfterDefinition(*texts, *m_pHelpText)
                         : HelpButtonSheetRules::kNoHelpText;
    if (*m_pHelpText == HelpButtonSheetRules::kNoHelpText)
        OnNoHelpText();
    else
        SelectCurrentText();
}

// Also serves OnDefineTexts when no number remains. The number is set before the row is
// deselected, and the flag keeps that deselection from writing another one.
void CHelpTextPage::OnNoHelpText()
{
    *m_pHelpText = HelpButtonSheetRules::kNoHelpText;
    m_bUpdating = true;
    m_list->DeselectRow(-1);
    m_bUpdating = false;
    m_nRow = -1;
}
