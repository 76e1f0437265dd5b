/*
 * Lets the user edit one data block of the project at a time, with each accepted edit written
 * straight to the project. The block box holds the selection: every handler looks the block up by
 * the name shown there, calls a rule function that changes the project or refuses, marks the page
 * as changed on success and refills the controls. Refilling also corrects a control whose choice
 * was refused. Activating the page first brings the system blocks in step with the connections,
 * and leaving it stores a cycle value still being typed. Changes of kind, renames and deletions
 * can first pass a check of where the block is used.
 */
#include "designer/tags/ui/AssignTagsPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "designer/app/DataBlockChecks.h"
#include "designer/app/ui/NameEntryDlg.h"
#include "designer/app/ui/ResText.h"
#include "designer/model/DataBlockHelpers.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OneBlockInfo.h"
#include "designer/model/OneLink.h"
#include "designer/model/OnePlc.h"
#include "designer/model/ProjectData.h"
#include "designer/tags/DataBlockSheetRules.h"

namespace {

constexpr int kTypedCycle = kTypedCycleChoice;

QString CycleText(int index)
{
    if (index == 0)
        return ResText(44448);
    if (index == 1)
        return ResText(183);
    if (index == kTypedCycle)
        return ResText(390);
    // Whole minutes come from integer division, so 120 reads "2 min"; a choice of 90 seconds would
    // read "1 min".
    const int seconds = CycleSecondsOf(index);
    if (seconds < 60)
        return QStringLiteral("%1 s").arg(seconds);
    return QStringLiteral("%1 min").arg(seconds / 60);
}

QString KindName(int kind)
{
    return ResText(static_cast<unsigned>(1298 + kind));  // text numbers: 1298-1315
}

// The slot must be below the size of m_tagNames, as it is not checked here. A free slot outside
// the tag kinds shows its own index in two digits: slot 3 gives "> 03 <".
QString SlotText(const COneBlockInfo& block, int slot)
{
    const std::string& name = block.m_tagNames[static_cast<size_t>(slot)];
    if (!IsFreeSlot(name))
        return ProjectText(name);
    if (IsTagKind(block.m_type))
        return QString::fromLatin1(kFreeSlotText);
    return QStringLiteral("> %1 <").arg(slot, 2, 10, QLatin1Char('0'));
}

}  // namespace

// The sheet and the PLC setup are kept by reference and pointer and not owned, so both have to
// outlive the page.
CAssignTagsPage::CAssignTagsPage(CMyPropSheet& sheet, TagSheetContext context, const CPlcSetup* plcSetup)
    : m_sheet(sheet), m_context(std::move(context)), m_plcSetup(plcSetup)
{
    auto* layout = new QGridLayout(this);
    m_blocks = new QComboBox(this);
    m_kind = new QComboBox(this);
    m_slotCounts = new QComboBox(this);
    m_cycle = new QComboBox(this);
    // Choice 0 gets no row, so rows and choices differ by one: choice 1 sits in row 0. The choice
    // is therefore stored as item data, and handlers read that instead of the row.
    for (int index = 1; index <= kTypedCycle; ++index)
        m_cycle->addItem(CycleText(index), index);
    m_cycleValue = new QLineEdit(this);
    m_cycleValue->setMaxLength(5);
    m_connections = new QListWidget(this);
    m_address = new QLabel(this);
    m_offered = new QListWidget(this);
    m_slots = new QListWidget(this);
    m_assign = new QPushButton(ResText(44449), this);
    m_remove = new QPushButton(ResText(44450), this);
    m_new = new QPushButton(ResText(44451), this);
    m_delete = new QPushButton(ResText(44411), this);
    m_rename = new QPushButton(ResText(44410), this);
    // In a dialog Qt makes push buttons auto-default, and Return in an edit field could then press
    // one of them.
    for (QPushButton* button : {m_assign, m_remove, m_new, m_delete, m_rename})
        button->setAutoDefault(false);
    layout->addWidget(new QLabel(ResText(1640), this), 0, 0);
    layout->addWidget(m_blocks, 0, 1);
    layout->addWidget(m_new, 0, 2);
    layout->addWidget(m_rename, 0, 3);
    layout->addWidget(m_delete, 0, 4);
    layout->addWidget(new QLabel(ResText(44452), this), 1, 0);
    layout->addWidget(m_kind, 1, 1);
    layout->addWidget(new QLabel(ResText(44453), this), 1, 2);
    layout->addWidget(m_slotCounts, 1, 3);
    layout->addWidget(new QLabel(ResText(44454), this), 2, 0);
    layout->addWidget(m_cycle, 2, 1);
    layout->addWidget(m_cycleValue, 2, 2);
    auto* textOptions = new QHBoxLayout;
    m_textOptions = AddRadioGroup(this, textOptions, {TextId(44462), TextId(44463)});
    m_textCycled = new QCheckBox(ResText(44464), this);
    textOptions->addWidget(m_textCycled);
    layout->addLayout(textOptions, 2, 3, 1, 2);
    layout->addWidget(m_connections, 3, 0, 1, 5);
    layout->addWidget(m_address, 4, 0, 1, 5);
    layout->addWidget(new QLabel(ResText(1295), this), 5, 0);
    layout->addWidget(new QLabel(ResText(1257), this), 5, 3);
    layout->addWidget(m_offered, 6, 0, 2, 2);
    layout->addWidget(m_assign, 6, 2);
    layout->addWidget(m_remove, 7, 2);
    layout->addWidget(m_slots, 6, 3, 2, 2);
    // The kind list is as wide as the longest name of every kind, system blocks' included,
    // so that choosing another block never moves the buttons beside it.
    for (int kind = 0; kind <= kSystemPlcToPlc; ++kind)
        m_kind->addItem(KindName(kind));
    m_kind->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The width has to be read while all the names are still in the box, before clear() takes them
    // out.
    m_kind->setMinimumWidth(m_kind->sizeHint().width());
    m_kind->clear();
    // The lists and options a block kind hides leave their room, so the buttons stay put.
    for (QAbstractButton* button : m_textOptions->buttons())
        KeepPlaceWhenHidden(button);
    KeepPlaceWhenHidden(m_textCycled);
    KeepPlaceWhenHidden(m_offered);

    // activated comes from a user's choice and not from setCurrentIndex, so refilling the boxes
    // does not run these handlers again.
    connect(m_blocks, &QComboBox::activated, this, &CAssignTagsPage::ShowBlock);
    connect(m_kind, &QComboBox::activated, this, &CAssignTagsPage::OnKindChosen);
    connect(m_slotCounts, &QComboBox::activated, this, &CAssignTagsPage::OnSlotCountChosen);
    connect(m_cycle, &QComboBox::activated, this, &CAssignTagsPage::OnCycleChosen);
    connect(m_cycleValue, &QLineEdit::editingFinished, this, &CAssignTagsPage::StoreCycleValue);
    connect(m_textOptions, &QButtonGroup::idClicked, this, &CAssignTagsPage::OnTextOptionsChanged);
    connect(m_textCycled, &QCheckBox::clicked, this, &CAssignTagsPage::OnTextOptionsChanged);
    // Moving the focus away makes the line edit emit editingFinished if its text changed, which
    // leads to StoreCycleValue.
    HandleReturnKey(m_cycleValue, [this] { m_blocks->setFocus(); });
    connect(m_assign, &QPushButton::clicked, this, &CAssignTagsPage::OnAssign);
    connect(m_remove, &QPushButton::clicked, this, &CAssignTagsPage::OnRemove);
    connect(m_offered, &QListWidget::itemDoubleClicked, this, &CAssignTagsPage::OnAssign);
    connect(m_slots, &QListWidget::itemDoubleClicked, this, &CAssignTagsPage::OnRemove);
    connect(m_new, &QPushButton::clicked, this, &CAssignTagsPage::OnNewClicked);
    connect(m_rename, &QPushButton::clicked, this, &CAssignTagsPage::OnRenameClicked);
    connect(m_delete, &QPushButton::clicked, this, &CAssignTagsPage::DeleteBlock);
    // currentRowChanged also fires when code clears a list or moves its row, so ShowSlotAddress
    // runs in the middle of a refill and has to cope with a missing row or connection.
    connect(m_slots, &QListWidget::currentRowChanged, this, &CAssignTagsPage::ShowSlotAddress);
    connect(m_connections, &QListWidget::currentRowChanged, this, &CAssignTagsPage::ShowSlotAddress);
}

void CAssignTagsPage::Changed()
{
    m_bModified = true;
}

// The block is looked up again on each call, so no pointer is kept across a removal. The result is
// nullptr when nothing matches. After a name changes in the project, the box must be refilled
// before the next call, as it still shows the old name.
COneBlockInfo* CAssignTagsPage::ShownBlock() const
{
    COneBlockInfo* block = nullptr;
    const std::string name = FromProjectText(m_blocks->currentText());
    FindNamedItem(m_context.project.m_blocks, name, -1, [](const COneBlockInfo& b) { return b.m_name; },
                  [](const COneBlockInfo& b) { return b.m_type; }, &block);
    return block;
}

void CAssignTagsPage::OnSetActive()
{
    // The blocks follow the connections as they are shown; that alone is no change of the
    // user's (the sheet puts them back when nothing else changed), so the project is not
    // marked modified by it, not even while the sheet is open.
    const bool modified = GetModelContext().IsProjectModified();
    // This goes before the box is filled, so that system blocks just added or dropped are already
    // reflected in its rows.
    SyncSystemBlocks(m_context.project, m_plcSetup);
    FillBlockCombo(m_strName);
    GetModelContext().SetProjectModified(modified);
}

bool CAssignTagsPage::OnKillActive()
{
    // A refused cycle value returns false before the two members below are updated, so they keep
    // what they held. The max() turns the -1 of an empty box into 0.
    if (!StoreCycleValue())
        return false;
    m_nSelectedBlock = std::max(m_blocks->currentIndex(), 0);
    m_strName = FromProjectText(m_blocks->currentText());
    return true;
}

void CAssignTagsPage::OnCancel()
{
    // The result is ignored: a refused cycle value does not hold up the cancel, and the shown
    // block is still remembered when the value is accepted.
    OnKillActive();
}

void CAssignTagsPage::FillBlockCombo(const std::string& select)
{
    {
        const QSignalBlocker blocker(m_blocks);
        m_blocks->clear();
        // Unnamed blocks get no row, so a row of the box is not an index into m_blocks;
        // DeleteBlock looks the index up by name for this reason.
        for (const auto& block : m_context.project.m_blocks)
            if (!block->m_name.empty())
                m_blocks->addItem(ProjectText(block->m_name));
        const int found = m_blocks->findText(ProjectText(select), Qt::MatchExactly);
        // An unknown or empty name falls back to the first row. With no rows at all the box stays
        // at -1, and ShownBlock is asked for an empty name.
        m_blocks->setCurrentIndex(found >= 0 ? found : 0);
    }
    ShowBlock();
}

void CAssignTagsPage::ShowBlock()
{
    COneBlockInfo* block = ShownBlock();
    if (block) {
        // A block without any connection is tied to connection 0 as soon as it is shown, provided
        // the project has one. This must happen before FillConnections, which skips unlinked
        // entries. It does not call Changed(), since showing a block is no edit of the user's.
        if (block->CountAssignedLinks() == 0 && CountBlockConnections(m_context.project) > 0)
            block->m_links[0] = 0;
        const QSignalBlocker blocker(m_kind);
        m_kind->clear();
        for (const int kind : OfferedKinds(*block))
            m_kind->addItem(KindName(kind), kind);
        m_kind->setCurrentIndex(m_kind->findData(block->m_type));
        // Blocks of direction class 1 other than type 13 carry no cycle, so a leftover choice is
        // reset before the box reads it. Choice 0 has no row and is shown as choice 1.
        if (block->GetDirectionClass() == 1 && block->m_intervalChoice != 0 && block->m_type != 13)
            block->m_intervalChoice = 0;
        const QSignalBlocker cycleBlocker(m_cycle);
        m_cycle->setCurrentIndex(m_cycle->findData(std::max(block->m_intervalChoice, 1)));
        m_cycleValue->setText(QString::number(block->m_intervalValue));
        CheckRadio(m_textOptions, (block->m_options & COneBlockInfo::kOptionType13) ? 1 : 0);
        const QSignalBlocker cycledBlocker(m_textCycled);
        m_textCycled->setChecked(block->m_intervalChoice != 0);
    }
    // The order counts: FillSlotCounts can fit the number of slots before FillSlots lists them,
    // and UpdateControls comes last because it reads the stored cycle choice and the check box set
    // above.
    FillConnections();
    FillSlotCounts();
    FillSlots();
    FillOffered();
    UpdateControls();
}

void CAssignTagsPage::FillConnections()
{
    m_connections->clear();
    const COneBlockInfo* block = ShownBlock();
    if (!block)
        return;
    const int connections = CountBlockConnections(m_context.project);
    for (int i = 0; i < connections; ++i) {
        // Skipped connections make rows and connection numbers drift apart. With connections 0 and
        // 2 linked, row 1 belongs to connection 2, so the number is stored in the row for
        // ShowSlotAddress to use as its index.
        if (block->m_links[static_cast<size_t>(i)] == COneBlockInfo::kNoLink)
            continue;
        const COnePlc* plc = FindConnectionPlc(m_plcSetup, *m_context.project.m_projInfo.m_links[static_cast<size_t>(i)]);
        const std::string& address = block->m_startAddresses[static_cast<size_t>(i)];
        auto* row = new QListWidgetItem(QStringLiteral("%1:%2\t%3")
                                            .arg(i)
                                            .arg(plc ? ProjectText(plc->m_name) : QString())
                                            .arg(address.empty() ? ResText(33092) : ProjectText(address)),
                                        m_connections);
        row->setData(Qt::UserRole, i);
    }
    m_connections->setCurrentRow(0);
}

void CAssignTagsPage::FillSlotCounts()
{
    const QSignalBlocker blocker(m_slotCounts);
    m_slotCounts->clear();
    COneBlockInfo* block = ShownBlock();
    if (!block)
        return;
    const std::vector<int> counts = OfferedSlotCounts(m_context.project, m_plcSetup, *block);
    // The slots are fitted before the current size is looked up below; a size missing from the
    // offered counts gives findData -1 and leaves the box without a selection.
    FitSlotsToOffered(m_context.project, *block, counts);
    for (const int count : counts)
        m_slotCounts->addItem(QString::number(count), count);
    m_slotCounts->setCurrentIndex(m_slotCounts->findData(static_cast<int>(block->m_tagNames.size())));
}

void CAssignTagsPage::FillSlots()
{
    // The selected row survives the refill as far as the list allows: row 7 becomes row 3 when
    // four slots remain, and an empty list gives -1.
    const int row = std::max(m_slots->currentRow(), 0);
    m_slots->clear();
    const COneBlockInfo* block = ShownBlock();
    if (!block)
        return;
    for (int slot = 0; slot < static_cast<int>(block->m_tagNames.size()); ++slot)
        m_slots->addItem(SlotText(*block, slot));
    m_slots->setCurrentRow(std::min(row, m_slots->count() - 1));
}

void CAssignTagsPage::FillOffered()
{
    const int row = m_offered->currentRow();
    m_offered->clear();
    if (const COneBlockInfo* block = ShownBlock())
        for (const std::string& name : OfferedTags(m_context.project, *block))
            m_offered->addItem(ProjectText(name));
    // Unlike the slot list, this one does not fall back to its last row. If row 5 was selected and
    // five names remain, nothing is selected and OnAssign asks for a choice; with no earlier
    // selection the first name is taken.
    m_offered->setCurrentRow(row < m_offered->count() ? std::max(row, 0) : -1);
}

void CAssignTagsPage::ShowSlotAddress()
{
    m_address->clear();
    const COneBlockInfo* block = ShownBlock();
    const QListWidgetItem* connection = m_connections->currentItem();
    const int slot = m_slots->currentRow();
    if (!block || !connection || slot < 0)
        return;
    // The start address belongs to the connection number stored in the row, not to the row itself.
    // An empty start address leaves the label blank, while an address that cannot be formatted
    // shows text 392.
    const int index = connection->data(Qt::UserRole).toInt();
    const std::string& start = block->m_startAddresses[static_cast<size_t>(index)];
    if (start.empty())
        return;
    std::string text;
    FormatLinkElementAddress(start, index, block->m_type, static_cast<int>(block->m_tagNames.size()), slot, &text);
    m_address->setText(text.empty() ? ResText(392) : ProjectText(text));
}

void CAssignTagsPage::UpdateControls()
{
    const COneBlockInfo* block = ShownBlock();
    // This is false without a block, and the conditions below test it first, so they never reach
    // through a null pointer.
    const bool named = block && !block->m_name.empty();
    const bool system = block && block->IsSystemBlock();
    const bool tagKind = block && IsTagKind(block->m_type);
    m_kind->setEnabled(named && !system);
    m_delete->setEnabled(named && !system);
    m_rename->setEnabled(named && !system);
    m_cycle->setEnabled(named && !system && block->GetDirectionClass() != 1 && !block->IsGeneralBlock() &&
                        block->m_type != 13);
    // An enabled cycle box implies a named block here, which is what makes reading its interval
    // choice valid.
    m_cycleValue->setEnabled(m_cycle->isEnabled() && block->m_intervalChoice == kTypedCycle);
    const bool textBlock = block && block->m_type == 13;
    for (QAbstractButton* button : m_textOptions->buttons())
        button->setVisible(textBlock);
    m_textCycled->setVisible(textBlock);
    // Type 13 was ruled out above and gets its cycle back here while the check box is ticked. The
    // box must show the block's state before this runs, as ShowBlock sees to.
    if (textBlock && m_textCycled->isChecked()) {
        m_cycle->setEnabled(named);
        m_cycleValue->setEnabled(named && block->m_intervalChoice == kTypedCycle);
    }
    m_offered->setVisible(tagKind);
    m_assign->setEnabled(tagKind && named);
    m_remove->setEnabled(tagKind && named);
    m_slots->setEnabled(named);
    m_slotCounts->setEnabled(named && block->m_type != kSystemDateTime && block->m_type != kSystemPlcToPlc);
}

void CAssignTagsPage::OnAssign()
{
    COneBlockInfo* block = ShownBlock();
    constexpr unsigned kWarning = platform::MessageStyle::Ok | platform::MessageStyle::IconWarning;
    if (!block)
        return;
    const int slot = m_slots->currentRow();
    if (slot < 0) {
        // The message names the list that lacks a selection by the same text as its label: 1257
        // stands over the slots, 1295 over the offered tags.
        MessageBoxById(33025, {LoadResString(1257)}, kWarning);
        return;
    }
    if (!m_offered->currentItem()) {
        MessageBoxById(33025, {LoadResString(1295)}, kWarning);
        return;
    }
    if (!AssignSlotTag(m_context.project, *block, slot, FromProjectText(m_offered->currentItem()->text())))
        return;
    Changed();
    FillSlots();
    FillOffered();
    // The selection moves on so that repeated assignments fill the slots in turn. In a block of
    // eight, slot 6 leads to slot 7, and slot 7 stays selected.
    m_slots->setCurrentRow(std::min(slot + 1, m_slots->count() - 1));
}

void CAssignTagsPage::OnRemove()
{
    COneBlockInfo* block = ShownBlock();
    // A double click on a slot arrives here even when the Remove button is disabled, so the kind
    // is tested again.
    if (!block || !IsTagKind(block->m_type))
        return;
    const int slot = m_slots->currentRow();
    if (slot < 0) {
        MessageBoxById(33025, {LoadResString(1257)}, platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
        return;
    }
    if (FreeSlot(m_context.project, *block, slot))
        Changed();
    // The lists are refilled and the row moves on even if nothing was freed, so repeated clicks
    // pass over slots that are already empty.
    FillSlots();
    FillOffered();
    m_slots->setCurrentRow(std::min(slot + 1, m_slots->count() - 1));
}

void CAssignTagsPage::OnKindChosen(int index)
{
    COneBlockInfo* block = ShownBlock();
    if (!block)
        return;
    const int kind = m_kind->itemData(index).toInt();
    const bool createdHere =
        std::find(m_createdHere.begin(), m_createdHere.end(), block->m_name) != m_createdHere.end();
    // The use check is skipped when the kind stays the same or the block's name was recorded by
    // NewBlock on this page. On refusal ShowBlock sets the box back to the stored kind.
    if (kind != block->m_type && !createdHere && !SearchUsesOnce()) {
        ShowBlock();
        return;
    }
    // The copy takes the new kind so that the slot counts it would allow are known before the real
    // block is touched; ChangeBlockKind needs them to carry out the change.
    COneBlockInfo probe(*block);
    probe.m_type = kind;
    const std::vector<int> counts = OfferedSlotCounts(m_context.project, m_plcSetup, probe);
    if (ChangeBlockKind(m_context.project, *block, kind, counts))
        Changed();
    ShowBlock();
}

// Returns true if the shown block may change its kind, which holds at once without a scope. The
// costly search of the masks runs once in the life of the page, but the check of the name runs on
// every call. RenameBlock and DeleteBlock call this for the search alone and ignore the result.
bool CAssignTagsPage::SearchUsesOnce()
{
    if (!m_context.scope)
        return true;
    ReferenceScope scope = m_context.scope();
    if (!m_bUsesSearched) {
        scope.masks.SearchTagUsage(nullptr, nullptr, nullptr, nullptr);
        m_bUsesSearched = true;
    }
    const std::string name = FromProjectText(m_blocks->currentText());
    // A block that masks or the settings use keeps its kind.
    return !CheckDataBlockUse(scope, name, nullptr, false, "", nullptr) &&
           !CollectMissingName(m_context.project, name, nullptr, false, "");
}

void CAssignTagsPage::OnSlotCountChosen(int index)
{
    COneBlockInfo* block = ShownBlock();
    if (!block)
        return;
    if (ChangeSlotCount(m_context.project, *block, m_slotCounts->itemData(index).toInt()))
        Changed();
    // Refilling after a refusal too puts the box back to the block's real number of slots.
    FillSlotCounts();
    FillSlots();
}

void CAssignTagsPage::OnCycleChosen(int index)
{
    COneBlockInfo* block = ShownBlock();
    if (!block)
        return;
    // The typed text is passed with every choice, and the ShowBlock below replaces it with the
    // value the block really holds.
    if (SetBlockCycle(*block, m_cycle->itemData(index).toInt(), m_cycleValue->text().toStdString()))
        Changed();
    ShowBlock();
}

void CAssignTagsPage::OnTextOptionsChanged()
{
    COneBlockInfo* block = ShownBlock();
    if (!block || block->m_type != 13)
        return;
    SetTextBlockOptions(*block, m_textOptions->checkedId() == 1, m_textCycled->isChecked());
    Changed();
    ShowBlock();
}

// True means that nothing stands in the way of leaving the field, which includes having nothing to
// store. False means the value was refused; the focus then returns to the field and OnKillActive
// passes the refusal on.
bool CAssignTagsPage::StoreCycleValue()
{
    COneBlockInfo* block = ShownBlock();
    if (!block || block->m_intervalChoice != kTypedCycle || !m_cycleValue->isEnabled())
        return true;
    // Unchanged text ends here, so merely passing through the field does not mark the page as
    // changed.
    if (m_cycleValue->text() == QString::number(block->m_intervalValue))
        return true;
    if (!SetBlockCycle(*block, kTypedCycle, m_cycleValue->text().toStdString())) {
        m_cycleValue->setFocus();
        return false;
    }
    Changed();
    return true;
}

bool CAssignTagsPage::NewBlock(const std::string& name)
{
    const COneBlockInfo* shown = ShownBlock();
    // A new block takes the kind of the block shown at the moment, or the default kind if there is
    // none.
    if (!AddDataBlock(m_context.project, name, shown ? shown->m_type : COneBlockInfo::kDefaultType))
        return false;
    // The name is remembered so that OnKindChosen lets this block change kind without a use check.
    m_createdHere.push_back(name);
    Changed();
    FillBlockCombo(name);
    return true;
}

bool CAssignTagsPage::RenameBlock(const std::string& name)
{
    COneBlockInfo* block = ShownBlock();
    if (!block || !CheckNewBlockName(m_context.project, name))
        return false;
    if (m_context.scope) {
        // The search has to come before RunDataBlockCheck, which works on the uses found. The mode
        // is 1 | 4 = 5 for a rename, against 2 | 4 = 6 in DeleteBlock.
        SearchUsesOnce();
        ReferenceScope scope = m_context.scope();
        int mode = 1 | 4;
        if (!RunDataBlockCheck(scope, block->m_name, name, nullptr, &mode, true, true))
            return false;
    }
    // The name changes after the check has passed, as the check needs the old and the new one. The
    // refill must follow, because ShownBlock searches by the text in the box.
    block->m_name = name;
    Changed();
    FillBlockCombo(name);
    return true;
}

void CAssignTagsPage::DeleteBlock()
{
    const COneBlockInfo* block = ShownBlock();
    if (!block || block->IsSystemBlock())
        return;
    if (m_context.scope) {
        SearchUsesOnce();
        ReferenceScope scope = m_context.scope();
        int mode = 2 | 4;
        if (!RunDataBlockCheck(scope, block->m_name, "", nullptr, &mode, true, true))
            return;
    }
    // The row is read before the refill, which selects row 0. Deleting row 2 of five then shows
    // the block that moved up into row 2, and deleting the last row 4 shows row 3.
    const int comboIndex = m_blocks->currentIndex();
    const int index = FindNamedItem(m_context.project.m_blocks, block->m_name, -1,
                                    [](const COneBlockInfo& b) { return b.m_name; },
                                    [](const COneBlockInfo& b) { return b.m_type; });
    RemoveDataBlock(m_context.project, index);
    Changed();
    FillBlockCombo("");
    const QSignalBlocker blocker(m_blocks);
    m_blocks->setCurrentIndex(std::min(comboIndex, m_blocks->count() - 1));
    // setCurrentIndex does not emit activated, so the newly selected block has to be shown by
    // hand.
    ShowBlock();
}

void CAssignTagsPage::OnNewClicked()
{
    CNameEntryDlg dialog(this);
    dialog.m_strPrompt = ResText(32861);
    dialog.m_nCaptionMode = 803;
    dialog.m_nMaxLength = static_cast<int>(kMaxBlockNameLength);
    // The name is judged in NewBlock and not in the dialog, so callers that go there directly meet
    // the same rules.
    if (dialog.exec() == QDialog::Accepted)
        NewBlock(FromProjectText(dialog.m_strName));
}

void CAssignTagsPage::OnRenameClicked()
{
    CNameEntryDlg dialog(this);
    dialog.m_strPrompt = ResText(32861);
    dialog.m_nCaptionMode = 807;
    dialog.m_nMaxLength = static_cast<int>(kMaxBlockNameLength);
    dialog.m_strName = m_blocks->currentText();
    if (dialog.exec() == QDialog::Accepted)
        RenameBlock(FromProjectText(dialog.m_strName));
}
