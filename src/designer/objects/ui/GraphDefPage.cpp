/*
 * Edits which archive block a curve diagram shows and which of that block's tags each curve draws,
 * with its colour and options. Load copies the record's curves into a padded working list, the
 * curve handlers change those copies, and OnOK moves them back into the record. The two lists
 * mirror this state: a tag line carries the curve using it and a curve line the tag it shows, and
 * Assign, Remove, SetCurveTag and Release keep both sides in step. m_nCurrent picks the curve that
 * the colour and option controls edit. Load has to run before OnInitDialog, which fills the lists
 * from the copies.
 */
#include "designer/objects/ui/GraphDefPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "designer/app/TagChoice.h"
#include "designer/objects/WorkingStates.h"
#include "designer/app/ui/PaletteColorButton.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/CurveHelpers.h"
#include "designer/model/GraphBlock.h"
#include "designer/model/ProjectData.h"
#include "designer/model/VfCurveDiagram.h"
#include "designer/model/VfRecordFrame.h"
#include "designer/objects/CurveDiagramSheetRules.h"
#include "designer/objects/ui/CurveArchiveSheet.h"
#include "designer/tags/ui/TagSheetContext.h"
#include "platform/Files.h"

using namespace CurveSheet;

namespace {

// The item data of the lines: the tag name and, in the tag list, the curve using it.
constexpr int kNameRole = Qt::UserRole;
// Holds the curve's index, or -1 for a free tag. Curve 0 is a valid user, so tests compare with >=
// 0.
constexpr int kUsedByRole = Qt::UserRole + 1;
// The dot checks in the order of the option bits 0 to 8.
constexpr int kDotControls[9] = {1721, 1722, 1723, 1724, 1728, 1729, 1725, 1726, 1727};

// An absent line gives an empty name, which SetCurveTag relies on when Remove passes it line -1.
std::string LineName(const QListWidgetItem* item)
{
    return item ? FromProjectText(item->data(kNameRole).toString()) : std::string();
}

// For tag lines only, where SetTagLine sets this role. A curve line has no such value, and an
// unset one converts to 0, which would read as used by curve 0.
bool LineUsed(const QListWidgetItem* item)
{
    return item && item->data(kUsedByRole).toInt() >= 0;
}

// The next line of the list, back to 0 past the last, selected.
void StepSelection(QListWidget& list)
{
    // The modulo below would divide by zero on an empty list.
    if (list.count() == 0)
        return;
    // With 32 lines, row 31 gives 32 % 32 = 0; with nothing selected, row -1 also gives 0.
    list.setCurrentRow((list.currentRow() + 1) % list.count());
}

}  // namespace

CGraphDefPage::CGraphDefPage(QWidget* parent)
    : CCurveSheetPage(45107, parent),
      m_blocks(new QComboBox(this)),
      m_tags(new QListWidget(this)),
      m_curveList(new QListWidget(this)),
      m_color(new CPaletteColorButton(this)),
      m_line(new QCheckBox(ResText(45110), this)),
      m_step(new QCheckBox(ResText(45111), this)),
      m_usedCount(new QLabel(this)),
      m_assign(new QPushButton(ResText(44408), this)),
      m_remove(new QPushButton(ResText(939), this))
{
    m_blocks->setObjectName(QStringLiteral("c1421"));
    m_tags->setObjectName(QStringLiteral("c1121"));
    m_curveList->setObjectName(QStringLiteral("c1705"));
    m_color->setObjectName(QStringLiteral("c1155"));
    m_line->setObjectName(QStringLiteral("c1703"));
    m_step->setObjectName(QStringLiteral("c1706"));
    m_usedCount->setObjectName(QStringLiteral("c1692"));
    m_assign->setObjectName(QStringLiteral("c1356"));
    m_remove->setObjectName(QStringLiteral("c1704"));
    auto* archives = new QPushButton(ResText(41060), this);
    archives->setObjectName(QStringLiteral("c1012"));
    auto* dots = new QGridLayout;
    // The bits fill the 3 by 3 grid row by row: bit 5 lands in row 1, column 2.
    for (int bit = 0; bit < 9; ++bit) {
        m_dots[bit] = new QCheckBox(this);
        m_dots[bit]->setObjectName(QStringLiteral("c%1").arg(kDotControls[bit]));
        dots->addWidget(m_dots[bit], bit / 3, bit % 3);
        connect(m_dots[bit], &QCheckBox::clicked, this, &CGraphDefPage::DotChecks);
    }
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(ResText(45108), this), 0, 0);
    layout->addWidget(m_blocks, 0, 1);
    layout->addWidget(archives, 0, 2);
    layout->addWidget(m_tags, 1, 0, 6, 1);
    layout->addWidget(m_assign, 1, 1);
    layout->addWidget(m_remove, 2, 1);
    layout->addWidget(new QLabel(ResText(45112), this), 3, 1);
    layout->addWidget(m_usedCount, 4, 1);
    layout->addWidget(m_curveList, 1, 2, 6, 1);
    layout->addWidget(new QLabel(ResText(45121), this), 7, 0);
    layout->addWidget(m_color, 7, 1);
    layout->addWidget(new QLabel(ResText(45109), this), 8, 0);
    layout->addLayout(dots, 8, 1);
    layout->addWidget(m_line, 9, 0, 1, 2);
    layout->addWidget(m_step, 10, 0, 1, 2);

    // activated is sent for a choice by the user, not for setCurrentIndex, so filling the combo in
    // code does not clear the curves' tags.
    connect(m_blocks, &QComboBox::activated, this, [this] { FillLists(true); });
    connect(m_curveList, &QListWidget::currentRowChanged, this, [this] { ShowCurve(); });
    connect(m_curveList, &QListWidget::itemDoubleClicked, this, [this] { Remove(); });
    connect(m_tags, &QListWidget::currentRowChanged, this, [this] { UpdateEnabled(); });
    connect(m_tags, &QListWidget::itemDoubleClicked, this, [this] { Assign(); });
    connect(m_assign, &QPushButton::clicked, this, &CGraphDefPage::Assign);
    connect(m_remove, &QPushButton::clicked, this, &CGraphDefPage::Remove);
    // clicked, unlike toggled, is not sent by setChecked, so ShowCurve can load the checks without
    // writing them back to the curve.
    connect(m_line, &QCheckBox::clicked, this, [this] { LineChecks(true); });
    connect(m_step, &QCheckBox::clicked, this, [this] { LineChecks(false); });
    connect(archives, &QPushButton::clicked, this, &CGraphDefPage::RunArchiveSheet);
    connect(m_color, &QAbstractButton::clicked, this, [this] {
        // The curve is looked up at click time, and its colour changes only when PickColor returns
        // true.
        if (CStateVfObject* curve = Curve(m_nCurrent)) {
            int index = curve->m_foreColor;
            if (m_color->PickColor(&index, nullptr))
                curve->m_foreColor = index;
        }
    });
}

void CGraphDefPage::Load(CVfCurveDiagram* record)
{
    m_pRecord = record;
    m_strBlockName = record->m_archiveName;
    CopyStates(m_curves, record->m_states);
    // The count is taken from the record and the snapshot after the padding. OnOK needs both to
    // tell added curves from stored ones and untouched ones from edited ones.
    m_nStoredCurves = record->m_states.size();
    PadCurveDefinitions(m_curves);
    m_padded = WorkingStates::CopyOf(m_curves, 0);
}

CStateVfObject* CGraphDefPage::Curve(int index) const
{
    // Null for an index outside the working list, which is any index once OnOK or OnCancel has
    // emptied it.
    if (index < 0 || index >= static_cast<int>(m_curves.size()))
        return nullptr;
    return m_curves[static_cast<size_t>(index)].get();
}

void CGraphDefPage::OnInitDialog()
{
    m_nCurrent = 0;
    // FillBlockCombo selects its entry from m_pBlock, so the lookup has to come first.
    m_pBlock = FindGraphBlock(GetTagChoiceProject().m_graphBlocks, m_strBlockName, -1);
    FillBlockCombo();
    RefreshUsedCount();
    m_curveList->setCurrentRow(0);
    // Without a block the curve list is empty and selecting row 0 sends no signal, so ShowCurve is
    // also called directly.
    ShowCurve();
    UpdateEnabled();
}

void CGraphDefPage::FillBlockCombo()
{
    m_blocks->clear();
    for (const auto& block : GetTagChoiceProject().m_graphBlocks)
        m_blocks->addItem(ProjectText(block->m_name));
    // A combo box makes its first added entry current by itself, so -1 must be set outright when
    // there is no block. FillLists then leaves both lists empty and m_strBlockName as it was.
    m_blocks->setCurrentIndex(m_pBlock ? m_blocks->findText(ProjectText(m_pBlock->m_name)) : -1);
    FillLists(false);
}

void CGraphDefPage::SetCurveLine(int curve, const std::string& shownName)
{
    const QString text = QString::fromStdString(FormatResString(33158, {curve, shownName}));
    QListWidgetItem* item = m_curveList->item(curve);
    // The line is missing only while FillLists builds the list. Later calls rewrite it in place,
    // which keeps the selection.
    if (!item) {
        item = new QListWidgetItem;
        m_curveList->insertItem(curve, item);
    }
    item->setText(text);
    item->setData(kNameRole, ProjectText(shownName));
}

void CGraphDefPage::SetTagLine(int line, const std::string& name, int usedBy)
{
    QListWidgetItem* item = m_tags->item(line);
    if (!item) {
        item = new QListWidgetItem;
        m_tags->insertItem(line, item);
    }
    // A used tag shows a text made from its curve's number instead of its name. The name stays in
    // kNameRole, from where Release puts it back.
    item->setText(usedBy >= 0 ? QString::fromStdString(FormatResString(155, {usedBy})) : ProjectText(name));
    item->setData(kNameRole, ProjectText(name));
    item->setData(kUsedByRole, usedBy);
}

void CGraphDefPage::FillLists(bool clear)
{
    m_tags->clear();
    m_curveList->clear();
    if (m_blocks->currentIndex() < 0)
        return;
    m_strBlockName = FromProjectText(m_blocks->currentText());
    m_pBlock = FindGraphBlock(GetTagChoiceProject().m_graphBlocks, m_strBlockName, -1);
    if (!m_pBlock)
        return;
    // Clearing comes before both loops, because the curve lines and CurveUsingTag read the names
    // it removes.
    if (clear)
        ClearCurveTags(m_curves);
    // Curve(n) is used without a null check, so the padding in Load must supply kCurveCount
    // curves. Only the line takes the result of CurveTagShown; the curve keeps its stored name.
    for (int n = 0; n < kCurveCount; ++n)
        SetCurveLine(n, CurveTagShown(m_pBlock, Curve(n)->m_name));
    RefreshUsedCount();
    // The block's empty names go first, so its lines match its names one to one.
    RemoveEmptyBlockTagNames(*m_pBlock);
    for (size_t i = 0; i < m_pBlock->m_tagNames.size(); ++i) {
        const std::string& name = m_pBlock->m_tagNames[i];
        SetTagLine(static_cast<int>(i), name, CurveUsingTag(m_curves, name));
    }
    UpdateEnabled();
}

void CGraphDefPage::RefreshUsedCount()
{
    // Counts over the working curves, so callers change a curve's name first and refresh
    // afterwards. m_pBlock is null here when the block name matched nothing.
    m_nUsedTags = CountCurvesInBlock(*m_pRecord, m_pBlock, &m_curves);
    m_usedCount->setText(QString::number(m_nUsedTags));
}

void CGraphDefPage::ShowCurve()
{
    // The row is -1 while the list is empty or has no selection; m_nCurrent then keeps the last
    // curve.
    if (m_curveList->currentRow() >= 0)
        m_nCurrent = m_curveList->currentRow();
    if (const CStateVfObject* curve = Curve(m_nCurrent)) {
        m_color->SetColorIndex(curve->m_foreColor);
        m_line->setChecked(curve->m_font & kLineOption);
        m_step->setChecked(curve->m_font & kStepOption);
        for (int bit = 0; bit < 9; ++bit)
            m_dots[bit]->setChecked(curve->m_font & (1 << bit));
    }
    UpdateEnabled();
}

// Pairs the selected free tag with the selected curve and moves both lists on, so repeated calls
// give consecutive tags to consecutive curves.
void CGraphDefPage::Assign()
{
    QListWidgetItem* tag = m_tags->currentItem();
    if (!tag || LineUsed(tag))
        return;
    // A selected tag means FillLists ran past its curve loop, so row 0 exists.
    if (m_curveList->currentRow() < 0)
        m_curveList->setCurrentRow(0);
    const int curve = m_curveList->currentRow();
    // Release reads the curve's old name from its line, so it must run before SetCurveTag
    // overwrites that line. If curve 3 draws tag B and gets tag A, B's line becomes free first,
    // then A's line shows curve 3.
    Release(curve, true);
    SetCurveTag(curve, m_tags->currentRow());
}

void CGraphDefPage::Remove()
{
    const int curve = m_curveList->currentRow();
    if (curve < 0 || !Curve(curve) || Curve(curve)->m_name.empty())
        return;
    Release(curve, true);
    // Line -1 has no item, so the name is empty and SetCurveTag returns before its own selection
    // steps. The curve list is therefore stepped here, while the tag list stays where it is.
    SetCurveTag(curve, -1);
    StepSelection(*m_curveList);
    UpdateEnabled();
    ShowCurve();
}

void CGraphDefPage::SetCurveTag(int curve, int tagLine)
{
    const std::string name = LineName(m_tags->item(tagLine));
    SetCurveLine(curve, name);
    if (CStateVfObject* definition = Curve(curve))
        definition->m_name = name;
    if (name.empty())
        return;
    RefreshUsedCount();
    SetTagLine(tagLine, name, curve);
    StepSelection(*m_tags);
    StepSelection(*m_curveList);
    // Stepping a list of one line changes no row and sends no signal, so the controls are also
    // refreshed directly.
    UpdateEnabled();
    ShowCurve();
}

void CGraphDefPage::Release(int curve, bool restore)
{
    // The name must be read before the line is blanked, as the search for its tag line needs it.
    const std::string name = LineName(m_curveList->item(curve));
    SetCurveLine(curve, std::string());
    if (CStateVfObject* definition = Curve(curve))
        definition->m_name.clear();
    if (name.empty())
        return;
    RefreshUsedCount();
    // Without restore the tag line would stay marked as used.
    if (!restore)
        return;
    for (int line = 0; line < m_tags->count(); ++line) {
        const std::string lineName = LineName(m_tags->item(line));
        // The curve's spelling may differ in case from the block's. The line gets its own lineName
        // back, which keeps the block's spelling.
        if (LineUsed(m_tags->item(line)) && platform::NamesEqualIgnoringCase(lineName, name)) {
            SetTagLine(line, lineName, -1);
            break;
        }
    }
}

void CGraphDefPage::LineChecks(bool lineJustSet)
{
    CStateVfObject* curve = Curve(m_nCurrent);
    if (!curve)
        return;
    bool line = m_line->isChecked();
    bool step = m_step->isChecked();
    // Either flag may come back changed, so both are written to the checks before they are stored.
    ExcludeLineChecks(line, step, lineJustSet);
    m_line->setChecked(line);
    m_step->setChecked(step);
    curve->m_font = CurveOptionsWithLines(curve->m_font, line, step);
}

void CGraphDefPage::DotChecks()
{
    CStateVfObject* curve = Curve(m_nCurrent);
    if (!curve)
        return;
    // Check n adds 1 << n: checks 0 and 4 give 1 + 16 = 17. The old m_font goes into the merge
    // too, because the line and step options share that field.
    int dots = 0;
    for (int bit = 0; bit < 9; ++bit)
        dots |= m_dots[bit]->isChecked() ? 1 << bit : 0;
    curve->m_font = CurveOptionsWithDots(curve->m_font, dots);
}

void CGraphDefPage::RunArchiveSheet()
{
    // A copy of the name is needed, because m_pBlock may no longer be read once the sheet has run.
    // If no block has that name afterwards, the combo ends up without a selection.
    const std::string preselected = m_pBlock ? m_pBlock->m_name : std::string();
    RunCurveArchiveSheet(preselected, this, false);
    // The sheet replaced the project's blocks; the old one is gone.
    m_pBlock = FindGraphBlock(GetTagChoiceProject().m_graphBlocks, preselected, -1);
    FillBlockCombo();
}

void CGraphDefPage::UpdateEnabled()
{
    const QListWidgetItem* tag = m_tags->currentItem();
    // The same condition as the guard in Assign, so the button is enabled just when a click would
    // have an effect.
    m_assign->setEnabled(tag && !LineUsed(tag));
    const bool curveSelected = m_curveList->currentRow() >= 0;
    m_color->setEnabled(curveSelected);
    m_line->setEnabled(curveSelected);
    m_step->setEnabled(curveSelected);
    for (QCheckBox* dot : m_dots)
        dot->setEnabled(curveSelected);
    // With a row selected, m_nCurrent is that row, as ShowCurve sets it before calling here.
    const CStateVfObject* curve = Curve(m_nCurrent);
    m_remove->setEnabled(curveSelected && curve && !curve->m_name.empty());
}

void CGraphDefPage::OnOK()
{
    m_pRecord->m_archiveName = m_strBlockName;
    m_pRecord->m_states = std::move(m_curves);
    // The move leaves the list in no promised state, so it is emptied outright; WorkListPtr hands
    // out its address.
    m_curves.clear();
    // Trims the record's list, so it has to follow the move.
    WorkingStates::DropUntouchedPadding(m_pRecord->m_states, m_padded, m_nStoredCurves);
}

void CGraphDefPage::OnCancel()
{
    // Dropping the copies is enough for the curves, as only OnOK puts them into the record.
    m_curves.clear();
}
