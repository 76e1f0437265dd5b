/*
 * Manages the project's graph blocks and the tags recorded in each, working on copies that
 * OnInitDialog makes and Commit hands back. m_pBlock points into m_blocks; SelectBlock finds it by
 * the name in the combo, and Refresh builds both tag lists from it. After that AddTag and
 * RemoveTag change the list rows and the block's names side by side. Delete and rename first need
 * the use lists from SearchUsesOnce and the consent of the block check, and end in MarkClosing.
 * The mask page comes and goes with the kind of block that is selected.
 */
#include "designer/objects/ui/GraphBlockPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "designer/app/DataBlockChecks.h"
#include "designer/app/MaskDocuments.h"
#include "designer/app/NameEntryRules.h"
#include "designer/app/TagChoice.h"
#include "designer/app/TagReferences.h"
#include "designer/app/VantrelApp.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/NameEntryDlg.h"
#include "designer/app/ui/QtChoiceBoxes.h"
#include "designer/app/ui/ResText.h"
#include "designer/app/ui/WorkProgressDlg.h"
#include "designer/model/GraphBlock.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/OwnedCopies.h"
#include "designer/model/ProjectData.h"
#include "designer/objects/CurveArchiveSheetRules.h"
#include "designer/objects/ui/CurveTagCombos.h"
#include "designer/objects/ui/GrBlockConfPage.h"
#include "designer/objects/ui/NumberSpinField.h"
#include "designer/tags/ui/TagSheetContext.h"
#include "platform/Files.h"

using namespace CurveArchive;

namespace {

// The position, counted from 0, at which the mask page must be found before it is removed.
constexpr int kMaskPageIndex = 3;
// The block check's modes: rename or delete, with the listing shown.
constexpr int kRenameListing = 5;
constexpr int kDeleteListing = 6;
const std::vector<CurveTagSource> kRecordedTags = {{2, true, true, false}, {0, true, true, false}};

// The entry moves from one list to the end of the other.
void MoveEntry(QListWidget& from, int row, QListWidget& to)
{
    // takeItem releases the item without deleting it and addItem makes the other list its owner,
    // so the same item lives on.
    QListWidgetItem* item = from.takeItem(row);
    to.addItem(item);
}

// The selection stays at the row (or the last one) of the list.
void KeepSelection(QListWidget& list, int row)
{
    // Removing row 4 of five leaves four, and min(4, 3) selects row 3, the new last one. An empty
    // list gets -1, no selection.
    list.setCurrentRow(list.count() == 0 ? -1 : std::min(row, list.count() - 1));
}

}  // namespace

CGraphBlockPage::CGraphBlockPage(QWidget* parent)
    : CCurveSheetPage(874, parent),
      m_number(new CNumberSpinField(this)),
      m_combo(new QComboBox(this)),
      m_projectTags(new QListWidget(this)),
      m_blockTags(new QListWidget(this)),
      m_count(new QLabel(this)),
      m_add(new QPushButton(ResText(44408), this)),
      m_remove(new QPushButton(ResText(939), this)),
      m_delete(new QPushButton(ResText(44411), this)),
      m_rename(new QPushButton(ResText(940), this))
{
    auto* create = new QPushButton(ResText(700), this);
    create->setObjectName(QStringLiteral("c1123"));
    m_number->setObjectName(QStringLiteral("c1713"));
    // The number can only be stepped, not typed, so that NumberStep can pass over the numbers
    // other blocks use.
    m_number->Edit()->setReadOnly(true);
    m_combo->setObjectName(QStringLiteral("c1711"));
    m_projectTags->setObjectName(QStringLiteral("c1121"));
    m_blockTags->setObjectName(QStringLiteral("c1715"));
    m_count->setObjectName(QStringLiteral("c1717"));
    m_add->setObjectName(QStringLiteral("c1119"));
    m_remove->setObjectName(QStringLiteral("c1120"));
    m_delete->setObjectName(QStringLiteral("c1092"));
    m_rename->setObjectName(QStringLiteral("c1093"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(ResText(45108), this), 0, 0);
    layout->addWidget(m_combo, 0, 1);
    layout->addWidget(create, 0, 2);
    layout->addWidget(new QLabel(ResText(45131), this), 1, 0);
    layout->addWidget(m_number, 1, 1);
    layout->addWidget(m_delete, 1, 2);
    layout->addWidget(m_rename, 2, 2);
    layout->addWidget(new QLabel(ResText(44403), this), 3, 0);
    layout->addWidget(new QLabel(ResText(45130), this), 3, 2);
    layout->addWidget(m_count, 3, 3);
    layout->addWidget(m_projectTags, 4, 0, 3, 1);
    layout->addWidget(m_add, 4, 1);
    layout->addWidget(m_remove, 5, 1);
    layout->addWidget(m_blockTags, 4, 2, 3, 2);

    connect(m_combo, &QComboBox::activated, this, &CGraphBlockPage::SelectBlock);
    connect(create, &QPushButton::clicked, this, &CGraphBlockPage::NewBlock);
    connect(m_delete, &QPushButton::clicked, this, &CGraphBlockPage::DeleteBlock);
    connect(m_rename, &QPushButton::clicked, this, &CGraphBlockPage::RenameBlock);
    connect(m_add, &QPushButton::clicked, this, &CGraphBlockPage::AddTag);
    connect(m_remove, &QPushButton::clicked, this, &CGraphBlockPage::RemoveTag);
    // A double click also makes the row current, and AddTag works on the current row.
    connect(m_projectTags, &QListWidget::itemDoubleClicked, this, &CGraphBlockPage::AddTag);
    connect(m_blockTags, &QListWidget::itemDoubleClicked, this, &CGraphBlockPage::RemoveTag);
    // The add and remove buttons depend on a current row, so each change of row has to update
    // them.
    connect(m_projectTags, &QListWidget::currentRowChanged, this, &CGraphBlockPage::UpdateEnabled);
    connect(m_blockTags, &QListWidget::currentRowChanged, this, &CGraphBlockPage::UpdateEnabled);
    connect(m_number, &CNumberSpinField::stepped, this, &CGraphBlockPage::NumberStep);
}

// Defined here, where the page and block classes are complete types, as owning pointers need them
// to be for deletion.
CGraphBlockPage::~CGraphBlockPage() = default;

void CGraphBlockPage::OnInitDialog()
{
    // The edits go into these copies, so leaving without Commit does not pass them to the project.
    m_blocks = CopiesOf(GetTagChoiceProject().m_graphBlocks);
    m_combo->clear();
    for (const auto& block : m_blocks)
        m_combo->addItem(ProjectText(block->m_name));
    if (m_combo->count() > 0) {
        int index = -1;
        FindGraphBlock(m_blocks, m_strPreselected, -1, &index);
        // If the preselected name is not among the blocks, the first one is taken.
        m_combo->setCurrentIndex(index >= 0 ? index : 0);
    }
    // setCurrentIndex does not send activated, so the block has to be selected by hand.
    SelectBlock();
    // With no blocks SelectBlock returns early, and this call is what fills the project's tag
    // list.
    Refresh();
    UpdateEnabled();
}

// The block is looked up by the shown name, not by the combo index. If nothing is found, m_pBlock
// is null and the combo is cleared to match.
void CGraphBlockPage::SelectBlock()
{
    if (m_combo->currentIndex() < 0)
        return;
    m_pBlock = FindGraphBlock(m_blocks, FromProjectText(m_combo->currentText()), -1);
    Refresh();
    if (!m_pBlock)
        m_combo->setCurrentIndex(-1);
}

void CGraphBlockPage::Refresh()
{
    // Starts again with the full list of recordable tags; the loop below then moves the block's
    // own tags across, so a tag is not offered twice.
    FillCurveTagList(*m_projectTags, kRecordedTags);
    m_blockTags->clear();
    if (!m_pBlock) {
        ShowNumbers();
        return;
    }
    const CProjectData& project = GetTagChoiceProject();
    auto& names = m_pBlock->m_tagNames;
    // The index moves on only when a name is kept. With the second of three names gone, the third
    // drops to index 1 and is looked at next.
    for (size_t i = 0; i < names.size();) {
        COneTagInfo* tag = nullptr;
        FindTagNumberByName(project, 3, names[i], &tag);
        if (!tag) {
            // A tag gone from the project leaves the block; the next name moves up.
            names.erase(names.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // The entry must be built in the same format as the list's rows, because it is matched
        // exactly. A tag without a matching row keeps its name in the block but is not shown.
        const QString entry = ProjectText(FormatTagListEntry(tag->m_name, tag->m_dataType, false));
        const auto found = m_projectTags->findItems(entry, Qt::MatchExactly);
        if (!found.isEmpty())
            MoveEntry(*m_projectTags, m_projectTags->row(found.first()), *m_blockTags);
        ++i;
    }
    m_nNumber = m_pBlock->m_number;
    ShowNumbers();
    RefreshMaskPage();
}

void CGraphBlockPage::ShowNumbers()
{
    // Counts the shown rows, which can be fewer than the block's names when a tag had no matching
    // row.
    m_nTagCount = m_blockTags->count();
    m_count->setText(QString::number(m_nTagCount));
    m_number->Edit()->setText(m_pBlock ? QString::number(m_nNumber) : QString());
}

// Keeps the sheet in step with the block: an archive block has the mask page, other blocks or none
// do not. The page is made when first needed, and nothing happens if it already fits.
void CGraphBlockPage::RefreshMaskPage()
{
    CMyPropSheet* sheet = Sheet();
    if (!sheet)
        return;
    const bool archive = m_pBlock && m_pBlock->GetOptionBit1();
    if (!archive && m_maskPage && sheet->GetPageCount() > kMaskPageIndex &&
        sheet->GetPage(kMaskPageIndex) == m_maskPage.get()) {
        // The sheet has to let go of the page before reset destroys it, or it would hold a
        // dangling pointer.
        sheet->RemovePage(m_maskPage.get());
        m_maskPage.reset();
    } else if (archive && !m_maskPage) {
        m_maskPage = std::make_unique<CGrBlockConfPage>(*this);
        sheet->AddPage(m_maskPage.get(), m_maskPage->windowTitle());
    }
    sheet->update();
}

void CGraphBlockPage::AddTag()
{
    const int row = m_projectTags->currentRow();
    if (row < 0 || !m_pBlock)
        return;
    // The name is read before the move, since afterwards this row number belongs to the next item.
    const std::string name = GetListEntryName(FromProjectText(m_projectTags->item(row)->text()), false);
    MoveEntry(*m_projectTags, row, *m_blockTags);
    // Appended at the end as the row was, so the names keep the order of the list.
    m_pBlock->m_tagNames.push_back(name);
    KeepSelection(*m_projectTags, row);
    ShowNumbers();
    UpdateEnabled();
}

void CGraphBlockPage::RemoveTag()
{
    const int row = m_blockTags->currentRow();
    if (row < 0 || !m_pBlock)
        return;
    const std::string name = GetListEntryName(FromProjectText(m_blockTags->item(row)->text()), false);
    MoveEntry(*m_blockTags, row, *m_projectTags);
    auto& names = m_pBlock->m_tagNames;
    // Searched by name and not by row, because names without a shown row make the two positions
    // differ. Case is ignored, and one match is removed.
    const auto first = std::find_if(names.begin(), names.end(),
                                    [&](const std::string& n) { return platform::NamesEqualIgnoringCase(n, name); });
    if (first != names.end())
        names.erase(first);
    KeepSelection(*m_blockTags, row);
    ShowNumbers();
    UpdateEnabled();
}

// The name goes in as the suggestion and comes out as the answer; cancelling the dialog leaves it
// unchanged. A set m_askName replaces the dialog altogether.
bool CGraphBlockPage::AskName(int captionMode, std::string& name)
{
    if (m_askName)
        return m_askName(captionMode, name);
    CNameEntryDlg dialog(this);
    dialog.m_nCaptionMode = captionMode;
    dialog.m_strPrompt = ResText(32862);
    dialog.m_nMaxLength = kNameMax;
    dialog.m_nKind = NameEntryKind::CurveArchiveBlock;
    dialog.m_strName = ProjectText(name);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    name = dialog.GetNameBytes();
    return true;
}

void CGraphBlockPage::NewBlock()
{
    std::string name;
    // Asks until the name is free or the user cancels. The refused name stays in the variable, so
    // the dialog opens with it for correction.
    for (;;) {
        if (!AskName(805, name))
            return;
        if (!GraphBlockNameTaken(m_blocks, name))
            break;
        MessageBoxById(33023, name, platform::MessageStyle::IconWarning);
    }
    std::unique_ptr<CGraphBlock> block = MakeNewGraphBlock(m_blocks, name);
    // Without a free number the block is not made, and nothing is said.
    if (!block)
        return;
    // The block must be in m_blocks before SelectBlock runs, which finds it there by name.
    m_blocks.push_back(std::move(block));
    m_combo->addItem(ProjectText(name));
    m_combo->setCurrentIndex(m_combo->count() - 1);
    SelectBlock();
    UpdateEnabled();
}

// Makes sure the use lists are filled before a block check. The search covers the whole project,
// so m_bSearchPending limits it to one run until the flag is set again. The result is false only
// without an application object.
bool CGraphBlockPage::SearchUsesOnce()
{
    CVantrelApp* app = CVantrelApp::Get();
    if (!app)
        return false;
    if (m_bSearchPending) {
        CWorkProgressDlg progress;
        progress.Create(this);
        app->GetMaskDocuments().SearchTagUsage(&progress, nullptr, nullptr, nullptr);
        progress.DestroyWindow();
        // The walk fills the project's blocks; the copies take their lists by name.
        for (auto& block : m_blocks)
            if (const CGraphBlock* used = FindGraphBlock(app->GetProjectData().m_graphBlocks, block->m_name, -1))
                block->m_wordList = used->m_wordList;
        m_bSearchPending = false;
    }
    return true;
}

// Called once a delete or rename has gone through. The project counts as modified from then on,
// without waiting for Commit, and the sheet's Cancel button gets another caption.
void CGraphBlockPage::MarkClosing()
{
    m_bClosing = true;
    GetModelContext().SetProjectModified(true);
    if (CMyPropSheet* sheet = Sheet()) {
        sheet->m_nCancelCaptionId = TextId(33045);
        if (QPushButton* button = sheet->GetButton(CMyPropSheet::Place::Cancel))
            button->setText(ResText(33045));
    }
}

void CGraphBlockPage::DeleteBlock()
{
    if (!m_pBlock || m_combo->currentIndex() < 0)
        return;
    // The check gets an empty new name for a deletion. If it refuses, nothing has been changed
    // yet. Without an application object the block is deleted unchecked.
    if (CVantrelApp* app = CVantrelApp::Get(); app && SearchUsesOnce()) {
        ReferenceScope scope = app->GetReferenceScope();
        int mode = kDeleteListing;
        if (!RunGraphBlockCheck(scope, m_blocks, m_pBlock->m_name, std::string(), nullptr, &mode))
            return;
    }
    const int index = m_combo->currentIndex();
    m_blockTags->clear();
    m_combo->removeItem(index);
    // Matched by address, so exactly the selected block is erased. Erasing destroys it, and
    // m_pBlock is cleared right after so that it does not dangle.
    const auto owned = std::find_if(m_blocks.begin(), m_blocks.end(), [&](const auto& b) { return b.get() == m_pBlock; });
    if (owned != m_blocks.end())
        m_blocks.erase(owned);
    m_pBlock = nullptr;
    // Selects the block before the deleted one: deleting index 2 selects 1, and deleting index 0
    // selects the new first block.
    m_combo->setCurrentIndex(m_combo->count() == 0 ? -1 : std::max(index - 1, 0));
    if (m_combo->currentIndex() >= 0)
        m_pBlock = FindGraphBlock(m_blocks, FromProjectText(m_combo->currentText()), -1);
    Refresh();
    MarkClosing();
    UpdateEnabled();
}

void CGraphBlockPage::RenameBlock()
{
    if (!m_pBlock || m_combo->currentIndex() < 0)
        return;
    CVantrelApp* app = CVantrelApp::Get();
    // The result is not needed, as the function can fail only without an application object and
    // that is tested here.
    if (app)
        SearchUsesOnce();
    std::string name = m_pBlock->m_name;
    if (!AskName(806, name))
        return;
    if (app) {
        ReferenceScope scope = app->GetReferenceScope();
        int mode = kRenameListing;
        // Runs while the block still has its old name, as the check is given both the old and the
        // new one. A refusal leaves block and combo untouched.
        if (!RunGraphBlockCheck(scope, m_blocks, m_pBlock->m_name, name, nullptr, &mode))
            return;
    }
    const int index = m_combo->currentIndex();
    // The entry is replaced at its old place, so the combo keeps the order of m_blocks. The block
    // object itself stays, and m_pBlock with it.
    m_combo->removeItem(index);
    m_pBlock->m_name = name;
    m_combo->insertItem(index, ProjectText(name));
    m_combo->setCurrentIndex(index);
    MarkClosing();
    UpdateEnabled();
}

void CGraphBlockPage::NumberStep(int delta)
{
    if (!m_pBlock || delta == 0)
        return;
    // Only the direction of the step counts: a delta of 5 goes to the next free number, not five
    // further. A negative result means none was found, and the block keeps its number.
    const int number = NextFreeBlockNumber(m_blocks, m_nNumber, delta < 0);
    if (number >= 0)
        m_nNumber = number;
    m_pBlock->m_number = m_nNumber;
    ShowNumbers();
}

void CGraphBlockPage::UpdateEnabled()
{
    // Adding and removing need a current row; the other controls just need a block to exist.
    m_add->setEnabled(m_projectTags->currentRow() >= 0);
    m_remove->setEnabled(m_blockTags->currentRow() >= 0);
    const bool any = m_combo->count() > 0;
    for (QWidget* w : std::initializer_list<QWidget*>{m_delete, m_rename, m_number, m_projectTags, m_blockTags})
        w->setEnabled(any);
}

void CGraphBlockPage::Commit()
{
    CommitGraphBlocks(GetTagChoiceProject(), m_blocks);
    // With the pointer cleared, the handlers that test for a block do nothing after the commit.
    m_pBlock = nullptr;
}

void CGraphBlockPage::OnOK()
{
    Commit();
}
