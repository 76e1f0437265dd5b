/*
 * Shows the archive functions of the current block as lines, with a used mark, a function name and
 * a mask name, and edits the line that is selected. The block is fetched from the blocks page on
 * each activation, and changes are written straight into it. m_nLine ties the parts together:
 * ShowArchiveFunction and BuildLine set it, and the check box and mask combo act on that line.
 * After a change the line is rebuilt from the block, so the tree shows what was stored.
 */
#include "designer/objects/ui/GrBlockConfPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "designer/app/TagChoice.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/Funcs.h"
#include "designer/model/GraphBlock.h"
#include "designer/model/MaskData.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OneFunc.h"
#include "designer/model/PanelQueries.h"
#include "designer/model/ProjectData.h"
#include "designer/objects/CurveArchiveSheetRules.h"
#include "designer/objects/ui/GraphBlockPage.h"
#include "designer/tags/ui/TagSheetContext.h"

using namespace CurveArchive;

namespace {

constexpr int kArchiveMaskMode = 1;

// The catalogue's name of the function, "???" without one.
std::string FunctionName(int function)
{
    const CFuncs* funcs = GetModelContext().GetFuncs();
    // Function number 0 and a missing catalogue both skip the lookup and end in the placeholder.
    const COneFunc* found = funcs && function ? funcs->FindFunction(kArchiveFunctionCategory, function) : nullptr;
    return found ? found->m_name : std::string("???");
}

}  // namespace

CGrBlockConfPage::CGrBlockConfPage(CGraphBlockPage& blocks, QWidget* parent)
    : CCurveSheetPage(822, parent),
      m_masks(new QComboBox(this)),
      m_functions(new QTreeWidget(this)),
      m_used(new QCheckBox(ResText(45149), this)),
      m_functionName(new QLabel(this)),
      m_functionLabel(new QLabel(ResText(875), this)),
      m_blocks(blocks)
{
    m_masks->setObjectName(QStringLiteral("c1768"));
    m_functions->setObjectName(QStringLiteral("c1773"));
    m_used->setObjectName(QStringLiteral("c1774"));
    m_functionName->setObjectName(QStringLiteral("c1775"));
    m_functions->setColumnCount(3);
    m_functions->setHeaderHidden(true);
    m_functions->setRootIsDecorated(false);
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_functions, 0, 0, 1, 2);
    layout->addWidget(m_functionLabel, 1, 0);
    layout->addWidget(m_functionName, 1, 1);
    layout->addWidget(m_used, 2, 0, 1, 2);
    layout->addWidget(new QLabel(ResText(442), this), 3, 0);
    layout->addWidget(m_masks, 3, 1);
    connect(m_used, &QCheckBox::clicked, this, &CGrBlockConfPage::UsedChange);
    connect(m_masks, &QComboBox::activated, this, &CGrBlockConfPage::MaskChange);
    connect(m_functions, &QTreeWidget::currentItemChanged, this, &CGrBlockConfPage::LineChange);
}

void CGrBlockConfPage::OnInitDialog()
{
    m_masks->clear();
    // Empty slots in the project's mask list are skipped, and only masks of mode 1 are offered.
    for (const auto& mask : GetTagChoiceProject().m_masks)
        if (mask && mask->m_mode == kArchiveMaskMode)
            m_masks->addItem(ProjectText(mask->m_fileName));
}

void CGrBlockConfPage::OnActivated()
{
    // The selection on the blocks page may have moved since the last visit, so the pointer is
    // renewed before anything is drawn.
    m_pBlock = m_blocks.CurrentBlock();
    if (m_pBlock) {
        for (int line = 0; line < kArchiveFunctionLines; ++line)
            BuildLine(line);
        // BuildLine makes the line it builds current, so after the loop the last line is selected;
        // this call returns to the first and loads its controls.
        ShowArchiveFunction(0);
    }
    UpdateEnabled();
}

void CGrBlockConfPage::BuildLine(int line)
{
    if (!m_pBlock)
        return;
    const ArchiveFunctionLine f = ArchiveFunctionOfLine(line);
    const bool used = ArchiveFunctionUsed(*m_pBlock, line);
    std::string mask;
    if (used)
        GetTagChoiceProject().GetMaskNameByNumber(&mask, ArchiveFunctionMask(*m_pBlock, line));
    QTreeWidgetItem* item = m_functions->topLevelItem(line);
    if (!item) {
        item = new QTreeWidgetItem;
        m_functions->insertTopLevelItem(line, item);
    }
    item->setText(0, used ? QStringLiteral("X") : QStringLiteral(" "));
    item->setText(1, ProjectText(FunctionName(f.function)));
    item->setText(2, ProjectText(mask));
    // Each column as wide as its longest text, so no function or mask name is cut off.
    for (int column = 0; column < m_functions->columnCount(); ++column)
        m_functions->resizeColumnToContents(column);
    // Setting the current item would otherwise emit currentItemChanged and run LineChange in the
    // middle of the rebuild.
    const QSignalBlocker blocker(m_functions);
    m_functions->setCurrentItem(item);
    m_nLine = line;
}

void CGrBlockConfPage::ShowArchiveFunction(int line)
{
    const ArchiveFunctionLine f = ArchiveFunctionOfLine(line);
    // m_nUsed can be true only with a block present, which is why the mask lookup below uses
    // m_pBlock without a test of its own.
    m_nUsed = m_pBlock && ArchiveFunctionUsed(*m_pBlock, line);
    // setChecked does not emit clicked, so showing a line does not run UsedChange and write to the
    // block.
    m_used->setChecked(m_nUsed);
    m_functionName->setText(ProjectText(FunctionName(f.function)));
    std::string mask;
    if (m_nUsed)
        GetTagChoiceProject().GetMaskNameByNumber(&mask, ArchiveFunctionMask(*m_pBlock, line));
    // An unused line has no mask name and clears the combo. So does a mask the combo does not
    // list, such as one of another mode, because findText then returns -1.
    m_masks->setCurrentIndex(mask.empty() ? -1 : m_masks->findText(ProjectText(mask)));
    if (QTreeWidgetItem* item = m_functions->topLevelItem(line)) {
        const QSignalBlocker blocker(m_functions);
        m_functions->setCurrentItem(item);
    }
    m_nLine = line;
}

void CGrBlockConfPage::LineChange()
{
    const int line = m_functions->indexOfTopLevelItem(m_functions->currentItem());
    ShowArchiveFunction(line);
    UpdateEnabled();
}

void CGrBlockConfPage::UsedChange(bool used)
{
    if (!m_pBlock)
        return;
    m_nUsed = used;
    // The flag has to be stored before BuildLine, which reads it back from the block. After
    // unticking, the line loses its "X" and its mask name.
    SetArchiveFunctionUsed(*m_pBlock, m_nLine, used);
    BuildLine(m_nLine);
    UpdateEnabled();
}

void CGrBlockConfPage::MaskChange()
{
    if (!m_pBlock || m_masks->currentIndex() < 0)
        return;
    int id = 0;
    int number = 0;
    // The combo holds names while the block holds mask numbers, so the name is translated first.
    // If no mask of that name is found, the block and the line stay unchanged.
    if (GetTagChoiceProject().FindMaskNumberByName(FromProjectText(m_masks->currentText()), &id, &number,
                                                   false)) {
        SetArchiveFunctionMask(*m_pBlock, m_nLine, number);
        BuildLine(m_nLine);
    }
}

void CGrBlockConfPage::UpdateEnabled()
{
    // Editing needs three things at once: a block, its archive bit, and a panel of the storage
    // hardware kind. If one is missing, the lines can still be shown but not operated.
    const bool enabled = m_pBlock && m_pBlock->GetOptionBit1() && GetPanelHardwareKind() == kStorageHardwareKind;
    for (QWidget* w : std::initializer_list<QWidget*>{m_functionName, m_functionLabel, m_used, m_masks, m_functions})
        w->setEnabled(enabled);
}
