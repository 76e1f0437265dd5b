/*
 * Edits the Y range, scale and grid of a curve diagram in member copies, which reach the record
 * only in OnOK. Load has to come first, since it supplies the record that OnInitDialog reads.
 * OnActivated then looks up the block anew each time, and the block's archive flag decides whether
 * the limits can be edited at all. Clicks change the members first and then refresh the controls
 * through SetTagChoice, ShowMembers and UpdateEnabled. Leaving the page and applying the sheet
 * both pass through Validate, which can refuse.
 */
#include "designer/objects/ui/GraphYAxisPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

#include "designer/app/TagChoice.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/PaletteColorButton.h"
#include "designer/app/ui/ResText.h"
#include "designer/app/ui/TagProperties.h"
#include "designer/model/GraphBlock.h"
#include "designer/model/ProjectData.h"
#include "designer/model/VfCurveDiagram.h"
#include "designer/objects/CurveDiagramSheetRules.h"
#include "designer/objects/ui/CurveTagCombos.h"
#include "designer/objects/ui/NumberSpinField.h"

using namespace CurveSheet;

namespace {

const std::vector<CurveTagSource> kLimitTags = {{0, true, true, false}};

}  // namespace

CGraphYAxisPage::CGraphYAxisPage(QWidget* parent)
    : CCurveSheetPage(45122, parent),
      m_scaleDistance(new CNumberSpinField(this)),
      m_gridDistance(new CNumberSpinField(this)),
      m_scaleColor(new CPaletteColorButton(this)),
      m_gridColor(new CPaletteColorButton(this)),
      m_scaleShown(new QCheckBox(ResText(45116), this)),
      m_gridShown(new QCheckBox(ResText(45117), this))
{
    m_max = MakeLimit("c1250", "c1235", "c1904");
    m_min = MakeLimit("c1279", "c1073", "c1835");
    m_scaleDistance->setObjectName(QStringLiteral("c1091"));
    m_gridDistance->setObjectName(QStringLiteral("c1093"));
    m_scaleShown->setObjectName(QStringLiteral("c1195"));
    m_gridShown->setObjectName(QStringLiteral("c1198"));
    m_limitLabels[0] = new QLabel(ResText(1249), this);
    m_limitLabels[1] = new QLabel(ResText(1278), this);
    m_scaleLabels[0] = new QLabel(ResText(45118), this);
    m_scaleLabels[1] = new QLabel(ResText(45121), this);
    m_gridLabels[0] = new QLabel(ResText(45119), this);
    m_gridLabels[1] = new QLabel(ResText(45121), this);

    auto* layout = new QGridLayout(this);
    int row = 0;
    // Each limit takes two rows: the radios stand on rows 0 and 2, the value, combo and browse
    // button on rows 1 and 3. The check box of the scale therefore lands on row 4.
    for (int i = 0; i < 2; ++i) {
        Limit& limit = i == 0 ? m_max : m_min;
        layout->addWidget(m_limitLabels[i], row, 0);
        layout->addWidget(limit.constant, row, 1);
        layout->addWidget(limit.fromTag, row, 2);
        ++row;
        layout->addWidget(limit.label, row, 0);
        layout->addWidget(limit.value, row, 1);
        layout->addWidget(limit.tags, row, 2);
        layout->addWidget(limit.browse, row, 3);
        ++row;
    }
    layout->addWidget(m_scaleShown, row++, 0, 1, 3);
    layout->addWidget(m_scaleLabels[0], row, 0);
    layout->addWidget(m_scaleDistance, row++, 1);
    layout->addWidget(m_scaleLabels[1], row, 0);
    layout->addWidget(m_scaleColor, row++, 1);
    layout->addWidget(m_gridShown, row++, 0, 1, 3);
    layout->addWidget(m_gridLabels[0], row, 0);
    layout->addWidget(m_gridDistance, row++, 1);
    layout->addWidget(m_gridLabels[1], row, 0);
    layout->addWidget(m_gridColor, row++, 1);
    // The row counter is now 10, one below the last control; this empty row takes the spare
    // height, so the controls stay together at the top.
    layout->setRowStretch(row, 1);

    m_scaleDistance->SetRange(1, kYDistanceMax);
    m_gridDistance->SetRange(1, kYDistanceMax);
    // The clicked signal comes from the user only, not from setChecked, so ShowMembers can set the
    // boxes without running these handlers.
    connect(m_scaleShown, &QCheckBox::clicked, this, [this](bool on) {
        m_nYScaleShown = on;
        UpdateEnabled();
    });
    connect(m_gridShown, &QCheckBox::clicked, this, [this](bool on) {
        m_nYGridShown = on;
        UpdateEnabled();
    });
    connect(m_scaleColor, &QAbstractButton::clicked, this, [this] { m_scaleColor->PickColor(&m_nYScaleColor, nullptr); });
    connect(m_gridColor, &QAbstractButton::clicked, this, [this] { m_gridColor->PickColor(&m_nYGridColor, nullptr); });
    // Unlike textEdited, textChanged also fires when the page sets the text itself. The same
    // m_nUpdate is passed to GetEditNumber here and to SetEditNumber wherever the page writes a
    // field.
    connect(m_scaleDistance->Edit(), &QLineEdit::textChanged, this, [this] {
        GetEditNumber(m_scaleDistance->Edit(), m_nUpdate, 1, kYDistanceMax, m_nYScaleDistance, 1);
    });
    connect(m_gridDistance->Edit(), &QLineEdit::textChanged, this, [this] {
        GetEditNumber(m_gridDistance->Edit(), m_nUpdate, 1, kYDistanceMax, m_nYGridDistance, 1);
    });
    connect(m_max.value->Edit(), &QLineEdit::textChanged, this,
            [this] { GetEditNumber(m_max.value->Edit(), m_nUpdate, 0, kYLimitMax, m_nYMax, 1); });
    connect(m_min.value->Edit(), &QLineEdit::textChanged, this,
            [this] { GetEditNumber(m_min.value->Edit(), m_nUpdate, 0, kYLimitMax, m_nYMin, 1); });
    // The activated signal is sent for a choice by the user only, so refilling or preselecting a
    // combo in SetTagChoice does not overwrite the stored tag name.
    connect(m_max.tags, &QComboBox::activated, this, [this] { m_strMaxTag = SelectedCurveTag(*m_max.tags); });
    connect(m_min.tags, &QComboBox::activated, this, [this] { m_strMinTag = SelectedCurveTag(*m_min.tags); });
    connect(m_max.browse, &QToolButton::clicked, this, [this] { Browse(true); });
    connect(m_min.browse, &QToolButton::clicked, this, [this] { Browse(false); });
}

// Creates the controls of one limit as children of the page, so Qt deletes them with it and the
// returned struct can be copied freely as a set of plain pointers.
CGraphYAxisPage::Limit CGraphYAxisPage::MakeLimit(const char* valueName, const char* comboName, const char* browseName)
{
    Limit limit;
    limit.constant = new QRadioButton(ResText(45123), this);
    limit.fromTag = new QRadioButton(ResText(45124), this);
    limit.value = new CNumberSpinField(this);
    limit.value->setObjectName(QString::fromLatin1(valueName));
    limit.value->SetRange(0, kYLimitMax);
    limit.label = new QLabel(ResText(45123), this);
    limit.tags = new QComboBox(this);
    limit.tags->setObjectName(QString::fromLatin1(comboName));
    limit.browse = new QToolButton(this);
    limit.browse->setObjectName(QString::fromLatin1(browseName));
    limit.browse->setText(QStringLiteral("..."));
    // Each limit needs its own group: radio buttons with the same parent exclude one another by
    // default, so without it a choice for the maximum would clear the one for the minimum. The ids
    // 0 and 1 are the very values kept in m_nMaxChoice and m_nMinChoice.
    auto* group = new QButtonGroup(this);
    group->addButton(limit.constant, 0);
    group->addButton(limit.fromTag, 1);
    // The maximum is recognised by the object name of its value field. If that name changes in the
    // constructor it must change here too, or both limits would act as the minimum.
    const bool maximum = QLatin1String(valueName) == QLatin1String("c1250");
    limit.constant->setObjectName(QString::fromLatin1(maximum ? "c1852" : "c1856"));
    limit.fromTag->setObjectName(QString::fromLatin1(maximum ? "c1853" : "c1857"));
    connect(group, &QButtonGroup::idClicked, this, [this, maximum](int id) { ChoiceClicked(maximum, id); });
    return limit;
}

// Keeps the pointer to the block name, not a copy, so the string must outlive the page's use of it
// and a later change is seen at the next activation. The two switches are read here and not in
// OnInitDialog, so their lent addresses give the record's values even before this page is first
// shown.
void CGraphYAxisPage::Load(CVfCurveDiagram* record, const std::string* blockName)
{
    m_pRecord = record;
    m_pBlockName = blockName;
    m_nYScaleShown = (record->m_axisByte & kYScaleShown) != 0;
    m_nYGridShown = (record->m_axisByte & kYGridShown) != 0;
}

void CGraphYAxisPage::OnInitDialog()
{
    // The numbering of the record's fields is crossed: m_color2 belongs to the scale and m_color4
    // to the grid, but m_spacingY1 to the grid and m_spacingY2 to the scale. OnOK must use the
    // same pairs.
    m_nYScaleColor = m_pRecord->m_color2;
    m_nYGridColor = m_pRecord->m_color4;
    m_nYGridDistance = m_pRecord->m_spacingY1;
    m_nYScaleDistance = m_pRecord->m_spacingY2;
    m_nYMin = m_pRecord->m_optionWord2;
    m_nYMax = m_pRecord->m_optionWord4;
    m_strMinTag = m_pRecord->m_text1;
    m_strMaxTag = m_pRecord->m_text3;
    m_nLimitFlags = m_pRecord->m_optionByte;
    SetEditNumber(m_max.value->Edit(), m_nYMax, m_nUpdate, false, false);
    SetEditNumber(m_min.value->Edit(), m_nYMin, m_nUpdate, false, false);
    SetEditNumber(m_gridDistance->Edit(), m_nYGridDistance, m_nUpdate, false, false);
    SetEditNumber(m_scaleDistance->Edit(), m_nYScaleDistance, m_nUpdate, false, false);
    m_scaleColor->SetColorIndex(m_nYScaleColor);
    m_gridColor->SetColorIndex(m_nYGridColor);
}

void CGraphYAxisPage::OnActivated()
{
    const std::string name = m_pBlockName ? *m_pBlockName : std::string();
    m_pBlock = FindGraphBlock(GetTagChoiceProject().m_graphBlocks, name, -1);
    // A block that is not found counts as one without an archive, which leaves the limit controls
    // disabled.
    m_bArchive = m_pBlock && m_pBlock->GetOptionBit1();
    if (m_bArchive) {
        m_nMinChoice = (m_nLimitFlags & kMinFromTag) != 0;
        m_nMaxChoice = (m_nLimitFlags & kMaxFromTag) != 0;
    }
    // Runs before ShowMembers because it can replace the limits, and the fields should show the
    // final numbers.
    SetTagChoice(false);
    SetTagChoice(true);
    ShowMembers();
    UpdateEnabled();
}

// Brings one limit in line with its choice. With a tag, the combo is refilled and the stored name
// selected; with a constant, the outcome depends on the kind of block.
void CGraphYAxisPage::SetTagChoice(bool maximum)
{
    Limit& limit = maximum ? m_max : m_min;
    const int choice = maximum ? m_nMaxChoice : m_nMinChoice;
    if (choice == 1) {
        FillCurveTagCombo(*limit.tags, kLimitTags);
        SelectCurveTag(*limit.tags, maximum ? m_strMaxTag : m_strMinTag);
        return;
    }
    // An archive block keeps its constant. For other blocks the limit cannot be edited, so it is
    // opened fully: the minimum becomes 0, the maximum kYLimitMax, and OnOK stores these.
    if (m_bArchive)
        return;
    (maximum ? m_nYMax : m_nYMin) = maximum ? kYLimitMax : 0;
    ShowMembers();
}

void CGraphYAxisPage::ChoiceClicked(bool maximum, int choice)
{
    (maximum ? m_nMaxChoice : m_nMinChoice) = choice;
    const int bit = maximum ? kMaxFromTag : kMinFromTag;
    // Changes the bit of the clicked limit only. If kMinFromTag is set and the maximum is switched
    // to a tag, both bits are set; switching it back to a constant clears kMaxFromTag and leaves
    // kMinFromTag and all other bits as they were.
    m_nLimitFlags = choice == 1 ? m_nLimitFlags | bit : m_nLimitFlags & ~bit;
    SetTagChoice(maximum);
    UpdateEnabled();
}

void CGraphYAxisPage::Browse(bool maximum)
{
    // A reference, so the name returned by the dialog goes straight into the member that
    // SetTagChoice selects from.
    std::string& name = maximum ? m_strMaxTag : m_strMinTag;
    name = EditTagProperties(GetListEntryName(name, true), 0, this);
    // Both limits draw on the same tag source, so the other combo is refilled too if it is in use.
    SetTagChoice(false);
    SetTagChoice(true);
}

void CGraphYAxisPage::ShowMembers()
{
    m_max.constant->setChecked(m_nMaxChoice == 0);
    m_max.fromTag->setChecked(m_nMaxChoice == 1);
    m_min.constant->setChecked(m_nMinChoice == 0);
    m_min.fromTag->setChecked(m_nMinChoice == 1);
    m_scaleShown->setChecked(m_nYScaleShown);
    m_gridShown->setChecked(m_nYGridShown);
    // A field that already shows the number is left alone, so its cursor and selection are not
    // disturbed.
    if (m_max.value->Edit()->text() != QString::number(m_nYMax))
        SetEditNumber(m_max.value->Edit(), m_nYMax, m_nUpdate, false, false);
    if (m_min.value->Edit()->text() != QString::number(m_nYMin))
        SetEditNumber(m_min.value->Edit(), m_nYMin, m_nUpdate, false, false);
}

// Two separate rules apply to the limits: the archive flag decides whether their controls are
// enabled, the choice decides which are visible. The value with its label and the combo with its
// browse button thus replace each other.
void CGraphYAxisPage::UpdateEnabled()
{
    for (int i = 0; i < 2; ++i) {
        // Index 0 is the maximum, in step with the order of m_limitLabels set in the constructor.
        Limit& limit = i == 0 ? m_max : m_min;
        const int choice = i == 0 ? m_nMaxChoice : m_nMinChoice;
        for (QWidget* w : std::initializer_list<QWidget*>{m_limitLabels[i], limit.constant, limit.fromTag,
                                                          limit.value, limit.label, limit.tags, limit.browse})
            w->setEnabled(m_bArchive);
        limit.value->setVisible(choice == 0);
        limit.label->setVisible(choice == 0);
        limit.tags->setVisible(choice == 1);
        limit.browse->setVisible(choice == 1);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{m_scaleDistance, m_scaleColor, m_scaleLabels[0], m_scaleLabels[1]})
        w->setEnabled(m_nYScaleShown);
    for (QWidget* w : std::initializer_list<QWidget*>{m_gridDistance, m_gridColor, m_gridLabels[0], m_gridLabels[1]})
        w->setEnabled(m_nYGridShown);
}

// Checks the range and, if it is refused, puts the user on the minimum field with its text
// selected before showing the message.
bool CGraphYAxisPage::Validate()
{
    if (CurveYRangeValid(m_bArchive, m_nMinChoice, m_nMaxChoice, m_nYMin, m_nYMax))
        return true;
    // When the whole sheet is applied another page may be in front; this one has to be shown
    // first, or the focus would go to a field nobody sees.
    if (CMyPropSheet* sheet = Sheet(); sheet && sheet->GetActivePage() != this)
        for (int i = 0; i < sheet->GetPageCount(); ++i)
            if (sheet->GetPage(i) == this)
                sheet->SetActivePage(i);
    m_min.value->Edit()->setFocus();
    m_min.value->Edit()->selectAll();
    MessageBoxById(911, std::string(), platform::MessageStyle::IconError);
    return false;
}

bool CGraphYAxisPage::OnKillActive()
{
    // A page not yet initialised has taken no limits from the record, so there is nothing to check
    // and it can be left.
    return !IsInitialised() || Validate();
}

bool CGraphYAxisPage::OnApply()
{
    return Validate();
}

// Counts on OnInitDialog having filled the members, as it writes all of them back.
void CGraphYAxisPage::OnOK()
{
    m_pRecord->m_optionWord2 = m_nYMin;
    m_pRecord->m_optionWord4 = m_nYMax;
    m_pRecord->m_text1 = m_strMinTag;
    m_pRecord->m_text3 = m_strMaxTag;
    m_pRecord->m_optionByte = m_nLimitFlags;
    m_pRecord->m_color2 = m_nYScaleColor;
    m_pRecord->m_color4 = m_nYGridColor;
    m_pRecord->m_spacingY1 = m_nYGridDistance;
    m_pRecord->m_spacingY2 = m_nYScaleDistance;
    // The byte is read from the record now, not remembered from Load, and only the two Y bits are
    // replaced. Whatever other bits it holds by this time are kept.
    int flags = m_pRecord->m_axisByte & ~(kYScaleShown | kYGridShown);
    flags |= (m_nYScaleShown ? kYScaleShown : 0) | (m_nYGridShown ? kYGridShown : 0);
    m_pRecord->m_axisByte = flags;
}
