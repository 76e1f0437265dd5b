/*
 * Edits one comparison of a tag with a constant, directly in the block copy that the caller passed
 * in. Three accessors return references to the tag name, comparison and value of either group 1 or
 * group 2, so the handlers need no knowledge of which condition is open. The chosen tag sets the
 * limits of the constant, so each change of tag goes through Range before the constant is read or
 * stored. The constant and the comparison reach the copy while the user works, whereas accept
 * settles the tag name from m_pTag.
 */
#include "designer/objects/ui/GrBlockCondDlg.h"

#include <algorithm>

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "designer/app/InputClasses.h"
#include "designer/app/TagChoice.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/ResText.h"
#include "designer/app/ui/TagProperties.h"
#include "designer/model/GraphBlock.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/ProjectData.h"
#include "designer/objects/CurveArchiveSheetRules.h"
#include "designer/objects/ui/CurveTagCombos.h"
#include "designer/objects/ui/NumberSpinField.h"
#include "designer/tags/ui/TagSheetContext.h"

namespace {

const std::vector<CurveTagSource> kConditionTags = {
    {0, true, true, false}, {2, true, true, false}, {1, true, false, true}};
constexpr int kCompareBits = 0xF;
// The radios in the order of the comparisons 0 to 4.
constexpr int kCompareControls[5] = {1866, 1859, 1860, 1864, 1865};
const char* const kCompareTexts[5] = {"==", "<", "<=", ">", ">="};

}  // namespace

CGrBlockCondDlg::CGrBlockCondDlg(CGraphBlock& copy, int which, QWidget* parent)
    : QDialog(parent), m_constant(new CNumberSpinField(this)), m_tags(new QComboBox(this)), m_copy(copy),
      m_nWhich(which)
{
    // text numbers: 45140, 45141
    setWindowTitle(ResText(which == 0 ? 45140 : 45141));
    m_constant->setObjectName(QStringLiteral("c1867"));
    m_constant->Edit()->SetInputClass(InputClass::SignedDecimal);
    m_tags->setObjectName(QStringLiteral("c1309"));
    auto* browse = new QToolButton(this);
    browse->setObjectName(QStringLiteral("c1771"));
    browse->setText(QStringLiteral("..."));
    auto* compares = new QButtonGroup(this);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(ResText(794), this), 0, 0);
    layout->addWidget(m_tags, 0, 1, 1, 4);
    layout->addWidget(browse, 0, 5);
    for (int i = 0; i < 5; ++i) {
        m_compares[i] = new QRadioButton(QString::fromLatin1(kCompareTexts[i]), this);
        m_compares[i]->setObjectName(QStringLiteral("c%1").arg(kCompareControls[i]));
        compares->addButton(m_compares[i], i);
        layout->addWidget(m_compares[i], 1, 1 + i);
    }
    layout->addWidget(new QLabel(ResText(45123), this), 2, 0);
    layout->addWidget(m_constant, 2, 1, 1, 2);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(ResText(419), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("okButton"));
    buttons->addButton(ResText(1594), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("cancelButton"));
    layout->addWidget(buttons, 3, 0, 1, 6);
    connect(buttons, &QDialogButtonBox::accepted, this, &CGrBlockCondDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CGrBlockCondDlg::reject);
    connect(compares, &QButtonGroup::idClicked, this, &CGrBlockCondDlg::Comparison);
    connect(m_tags, &QComboBox::activated, this, &CGrBlockCondDlg::TagChosen);
    connect(browse, &QToolButton::clicked, this, &CGrBlockCondDlg::Browse);
    connect(m_constant->Edit(), &QLineEdit::textChanged, this, &CGrBlockCondDlg::Constant);

    // The constant has to be loaded before FillTags, because Range, which that calls, clamps
    // m_nConstant to the tag's limits and shows it.
    m_nConstant = ValueWord();
    m_nReserved = which == 0 ? copy.m_group1Extra : copy.m_group2Extra;
    FillTags(TagName());
    SetEditNumber(m_constant->Edit(), m_nConstant, m_nUpdate, false, false);
    // The mask is applied to the copy itself, not just to the displayed value: a word of 0x13
    // becomes 3, which checks the ">" button.
    CompareWord() &= kCompareBits;
    m_nCompare = CompareWord();
    // A masked value of 5 to 15 has no radio button, so none is checked and the word stays as it
    // is until the user picks a comparison.
    if (m_nCompare >= 0 && m_nCompare < 5)
        m_compares[m_nCompare]->setChecked(true);
}

std::string& CGrBlockCondDlg::TagName()
{
    return m_nWhich == 0 ? m_copy.m_group1Tag : m_copy.m_group2Tag;
}

int32_t& CGrBlockCondDlg::CompareWord()
{
    return m_nWhich == 0 ? m_copy.m_group1Selector : m_copy.m_group2Selector;
}

int32_t& CGrBlockCondDlg::ValueWord()
{
    return m_nWhich == 0 ? m_copy.m_group1Value : m_copy.m_group2Value;
}

void CGrBlockCondDlg::FillTags(std::string name)
{
    // An empty name is replaced by the first entry, and a name that finds no tag falls back to the
    // first entry as well. The fallback changes only the combo and m_pTag here; the copy's tag
    // name is not written in this method.
    FillCurveTagCombo(*m_tags, kConditionTags);
    if (name.empty() && m_tags->count() > 0)
        name = GetListEntryName(FromProjectText(m_tags->itemText(0)), true);
    SelectCurveTag(*m_tags, name);
    m_pTag = m_tags->currentIndex() >= 0 ? GetTagChoiceProject().FindTagByName(name) : nullptr;
    if (!m_pTag && m_tags->count() > 0) {
        m_tags->setCurrentIndex(0);
        m_pTag = GetTagChoiceProject().FindTagByName(SelectedCurveTag(*m_tags));
    }
    Range(m_pTag);
}

void CGrBlockCondDlg::Range(const COneTagInfo* tag)
{
    // Without a tag the previous limits stay in force, which at the start are 0 to 1.
    if (tag)
        ConditionRange(*tag, &m_nMinimum, &m_nMaximum);
    m_constant->SetRange(m_nMinimum, m_nMaximum);
    // std::clamp requires that the upper bound is not below the lower one. With a minimum of 10
    // and a maximum of 5 the upper bound is raised to 10, and the constant becomes 10.
    m_nConstant = std::clamp(m_nConstant, m_nMinimum, std::max(m_nMinimum, m_nMaximum));
    SetEditNumber(m_constant->Edit(), m_nConstant, m_nUpdate, false, false);
}

void CGrBlockCondDlg::Constant()
{
    // Runs on each text change; the copy takes the number only when GetEditNumber reports success,
    // so a rejected text leaves the stored value in place.
    if (GetEditNumber(m_constant->Edit(), m_nUpdate, m_nMinimum, m_nMaximum, m_nConstant, 3))
        ValueWord() = m_nConstant;
}

void CGrBlockCondDlg::TagChosen()
{
    if (m_tags->currentIndex() < 0 && m_tags->count() > 0)
        m_tags->setCurrentIndex(0);
    const std::string name = SelectedCurveTag(*m_tags);
    m_pTag = GetTagChoiceProject().FindTagByName(name);
    if (m_pTag) {
        // The limits of the new tag must be set first, since the edit is then read against them
        // and the result goes into the copy.
        Range(m_pTag);
        GetEditNumber(m_constant->Edit(), m_nUpdate, m_nMinimum, m_nMaximum, m_nConstant, 0);
        ValueWord() = m_nConstant;
    } else {
        MessageBoxById(109, name, platform::MessageStyle::IconWarning);
        m_tags->setCurrentIndex(-1);
    }
    // A name that finds no tag empties the stored name, so the copy does not keep the tag chosen
    // before.
    TagName() = m_pTag ? m_pTag->m_name : std::string();
}

void CGrBlockCondDlg::Comparison(int compare)
{
    m_nCompare = compare;
    // Only the low four bits are exchanged: going from "<" to ">=" turns 1 into (1 & ~0xF) | 4,
    // which is 4.
    CompareWord() = (CompareWord() & ~kCompareBits) | (compare & kCompareBits);
}

void CGrBlockCondDlg::Browse()
{
    // The name the tag sheet ended on is stored first, then the combo is refilled from it.
    // FillTags also looks m_pTag up again, so the pointer follows any change made in the sheet.
    TagName() = EditTagProperties(GetListEntryName(TagName(), true), 0, this);
    FillTags(TagName());
}

void CGrBlockCondDlg::accept()
{
    // Writing the name from m_pTag carries over an entry that FillTags picked as a fallback, which
    // no handler has stored yet.
    TagName() = m_pTag ? m_pTag->m_name : std::string();
    QDialog::accept();
}
