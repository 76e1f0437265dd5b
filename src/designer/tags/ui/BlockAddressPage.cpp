/*
 * Lets the user edit the address a data block has on each connection, one row at a time. Choosing
 * another block or row first runs StoreRow for the row on show, then ShowBlock or ShowRow loads
 * the next one and refreshes the controls and an open syntax window. m_nShownRow and m_strRowBlock
 * name the row the address field belongs to, and StoreRow writes back by them. m_bWriting marks
 * the page's own writes into the field, so that its handlers neither check nor store them.
 */
#include "designer/tags/ui/BlockAddressPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "designer/app/ui/ResText.h"
#include "designer/model/OneBlockInfo.h"
#include "designer/model/OneLink.h"
#include "designer/model/OnePlc.h"
#include "designer/model/ProjectData.h"
#include "designer/tags/DataBlockSheetRules.h"
#include "designer/tags/ui/AssignTagsPage.h"

namespace {

// Distance in pixels from the top of the syntax button down to the top of the syntax window.
constexpr int kWindowOffset = 18;

// Keeps the order of the lines, because a row number in the syntax window is handed on as the line
// index of SyntaxInsertText.
QStringList ToTexts(const std::vector<std::string>& lines)
{
    QStringList texts;
    for (const std::string& line : lines)
        texts << ProjectText(line);
    return texts;
}

}  // namespace

CBlockAddressPage::CBlockAddressPage(CMyPropSheet& sheet, TagSheetContext context, const CPlcSetup* plcSetup,
                                     CAssignTagsPage& tagPage)
    : m_sheet(sheet), m_context(std::move(context)), m_plcSetup(plcSetup), m_tagPage(tagPage)
{
    auto* layout = new QGridLayout(this);
    m_blocks = new QComboBox(this);
    m_connections = new QListWidget(this);
    m_hasAddress = new QCheckBox(ResText(44455), this);
    m_address = new QLineEdit(this);
    m_check = new QLabel(this);
    m_plcName = new QLabel(this);
    m_kindName = new QLabel(this);
    m_selected = new QComboBox(this);
    m_syntaxButton = new QPushButton(ResText(44456), this);
    m_syntaxButton->setCheckable(true);
    m_insert = new QPushButton(ResText(44457), this);
    // An auto-default button in a dialog could be pressed by Return while the user is typing an
    // address.
    for (QPushButton* button : {m_syntaxButton, m_insert})
        button->setAutoDefault(false);
    const int connections = CountBlockConnections(m_context.project);
    for (int i = 0; i < connections; ++i)
        if (const COnePlc* plc =
                FindConnectionPlc(m_plcSetup, *m_context.project.m_projInfo.m_links[static_cast<size_t>(i)]))
            // The entry keeps its connection: unknown PLCs have no entry, so indexes differ.
            m_selected->addItem(QStringLiteral("%1: %2").arg(i).arg(ProjectText(plc->m_name)), i);
    layout->addWidget(new QLabel(ResText(1640), this), 0, 0);
    layout->addWidget(m_blocks, 0, 1);
    layout->addWidget(m_kindName, 0, 2);
    layout->addWidget(m_connections, 1, 0, 1, 3);
    layout->addWidget(m_hasAddress, 2, 0);
    layout->addWidget(m_plcName, 2, 1);
    layout->addWidget(m_address, 3, 0, 1, 2);
    layout->addWidget(m_syntaxButton, 3, 2);
    layout->addWidget(m_check, 4, 0, 1, 2);
    layout->addWidget(m_insert, 4, 2);
    layout->addWidget(new QLabel(ResText(44458), this), 5, 0);
    layout->addWidget(m_selected, 5, 1);
    // A system block hides the choice; the controls around it stay put.
    KeepPlaceWhenHidden(m_selected);

    // Qt raises activated for a user's choice only, so FillBlocks can rebuild the combo without
    // running this.
    connect(m_blocks, &QComboBox::activated, this, [this] {
        StoreRow();
        ShowBlock();
        CheckAddress(true);
    });
    // A refused address keeps the user on its row: the list has already moved by now, so it is set
    // back to m_nShownRow with signals blocked, or the handler would run a second time.
    connect(m_connections, &QListWidget::currentRowChanged, this, [this](int row) {
        if (m_bWriting || row == m_nShownRow)
            return;
        if (!StoreRow()) {
            const QSignalBlocker blocker(m_connections);
            m_connections->setCurrentRow(m_nShownRow);
            return;
        }
        ShowRow(row);
    });
    connect(m_hasAddress, &QCheckBox::clicked, this, &CBlockAddressPage::OnHasAddressClicked);
    connect(m_selected, &QComboBox::activated, this, &CBlockAddressPage::OnSelectedConnectionChosen);
    connect(m_syntaxButton, &QPushButton::clicked, this, &CBlockAddressPage::OnSyntaxButton);
    // Without a syntax window, or with no line chosen in it, the first line is inserted: -1
    // becomes 0.
    connect(m_insert, &QPushButton::clicked, this, [this] {
        const int selected = m_syntaxWindow ? m_syntaxWindow->List()->currentRow() : -1;
        InsertSyntaxText(std::max(selected, 0));
    });
    // Each keystroke gets a silent check that stores nothing; the project takes the text only when
    // editing ends.
    connect(m_address, &QLineEdit::textChanged, this, [this] {
        if (!m_bWriting)
            CheckAddress(false);
    });
    connect(m_address, &QLineEdit::editingFinished, this, [this] {
        if (!m_bWriting)
            StoreRow();
    });
    // Moving the focus to the combo also ends the editing, and the editingFinished handler then
    // stores the row.
    HandleReturnKey(m_address, [this] { m_blocks->setFocus(); });
}

// The window is closed while the page is still complete, so a closing notice sent meanwhile still
// reaches OnSyntaxHelpClosing.
CBlockAddressPage::~CBlockAddressPage()
{
    CloseSyntaxWindow();
}

// Goes by name and not by combo index: FillBlocks leaves out blocks without a name, so the two
// indexes can differ. The result is null when the combo is empty, and callers have to test for it.
COneBlockInfo* CBlockAddressPage::ShownBlock() const
{
    return BlockNamed(FromProjectText(m_blocks->currentText()));
}

COneBlockInfo* CBlockAddressPage::BlockNamed(const std::string& name) const
{
    COneBlockInfo* block = nullptr;
    FindNamedItem(m_context.project.m_blocks, name, -1, [](const COneBlockInfo& b) { return b.m_name; },
                  [](const COneBlockInfo& b) { return b.m_type; }, &block);
    return block;
}

int CBlockAddressPage::ShownConnection() const
{
    return m_nShownRow;
}

void CBlockAddressPage::OnSetActive()
{
    m_check->setText(ResText(856));
    FillBlocks();
}

// Returning false tells the sheet that the address was refused. The shown block is handed to the
// tag page only after a successful store; the -1 of an empty combo becomes 0.
bool CBlockAddressPage::OnKillActive()
{
    CloseSyntaxWindow();
    if (!StoreRow())
        return false;
    m_tagPage.m_nSelectedBlock = std::max(m_blocks->currentIndex(), 0);
    return true;
}

// Only the window goes; rows stored earlier were written straight into the project, and the page
// does not take them back.
void CBlockAddressPage::OnCancel()
{
    CloseSyntaxWindow();
}

void CBlockAddressPage::FillBlocks()
{
    {
        const QSignalBlocker blocker(m_blocks);
        m_blocks->clear();
        for (const auto& block : m_context.project.m_blocks)
            if (!block->m_name.empty())
                m_blocks->addItem(ProjectText(block->m_name));
        // The remembered index may be past the end by now: with 3 entries, 5 becomes 2. With no
        // entries the result is -1, which selects nothing.
        m_blocks->setCurrentIndex(std::min(m_tagPage.m_nSelectedBlock, m_blocks->count() - 1));
    }
    ShowBlock();
}

// Loads the block named by the combo. It does not store the row shown before, so a caller with a
// pending edit has to run StoreRow first.
void CBlockAddressPage::ShowBlock()
{
    COneBlockInfo* block = ShownBlock();
    // Shown on its first connection; no change of the user's.
    if (block && block->CountAssignedLinks() == 0 && CountBlockConnections(m_context.project) > 0)
        block->m_links[0] = 0;
    {
        const QSignalBlocker blocker(m_selected);
        int selected = -1;
        // findData turns the connection number into a combo index: if connection 1 has an unknown
        // PLC, connection 2 sits at index 1. A number without an entry gives -1 and leaves the
        // combo blank.
        if (block && block->IsLinkSelected(-1, &selected))
            m_selected->setCurrentIndex(m_selected->findData(selected));
        else
            m_selected->setCurrentIndex(-1);
    }
    // With the row forgotten, a StoreRow that comes before ShowRow finds no block and leaves the
    // project alone.
    m_nShownRow = -1;
    m_strRowBlock.clear();
    FillRows();
    int shown = 0;
    // The loop runs on after a hit, so the last assigned connection is shown: with addresses on 0
    // and 3 it is row 3.
    if (block)
        for (int i = 0; i < CountBlockConnections(m_context.project); ++i)
            if (block->m_links[static_cast<size_t>(i)] != COneBlockInfo::kNoLink)
                shown = i;
    ShowRow(shown);
}

// Rebuilds every line as mark, address and connection, parted by tabs. Connection 1 with address
// DB10 on a PLC called Press reads "X", "DB10", "1:Press". Row numbers equal connection numbers,
// which ShowRow and StoreRow rely on, so connections with an unknown PLC keep a line too.
void CBlockAddressPage::FillRows()
{
    const COneBlockInfo* block = ShownBlock();
    // Clearing the list moves its current row; unblocked, that would start a store in the middle
    // of the rebuild.
    const QSignalBlocker blocker(m_connections);
    const int current = m_connections->currentRow();
    m_connections->clear();
    for (int i = 0; i < CountBlockConnections(m_context.project); ++i) {
        const COnePlc* plc = FindConnectionPlc(m_plcSetup, *m_context.project.m_projInfo.m_links[static_cast<size_t>(i)]);
        const bool has = block && block->m_links[static_cast<size_t>(i)] != COneBlockInfo::kNoLink;
        m_connections->addItem(QStringLiteral("%1\t%2\t%3:%4")
                                   .arg(has ? QStringLiteral("X") : QString())
                                   .arg(block ? ProjectText(block->m_startAddresses[static_cast<size_t>(i)]) : QString())
                                   .arg(i)
                                   .arg(plc ? ProjectText(plc->m_name) : QString()));
    }
    m_connections->setCurrentRow(current);
}

// Makes the connection the edited row and loads its fields from the project, replacing whatever
// the address field held. Without a block, or with a number out of range, the page ends up with no
// edited row and the address field disabled.
void CBlockAddressPage::ShowRow(int connection)
{
    const COneBlockInfo* block = ShownBlock();
    const int connections = CountBlockConnections(m_context.project);
    if (!block || connection < 0 || connection >= connections) {
        m_nShownRow = -1;
        m_strRowBlock.clear();
        UpdateControls();
        return;
    }
    m_nShownRow = connection;
    m_strRowBlock = block->m_name;
    const bool has = block->m_links[static_cast<size_t>(connection)] != COneBlockInfo::kNoLink;
    const COnePlc* plc = FindConnectionPlc(m_plcSetup, *m_context.project.m_projInfo.m_links[static_cast<size_t>(connection)]);
    m_plcName->setText(has && plc ? ProjectText(plc->m_name) : QString());
    m_bWriting = true;
    m_address->setText(ProjectText(block->m_startAddresses[static_cast<size_t>(connection)]));
    m_bWriting = false;
    // The type is clamped so that the number stays inside the text range: type 3 gives 1301, and
    // anything above 17 gives 1315.
    m_kindName->setText(ResText(static_cast<unsigned>(1298 + std::clamp(block->m_type, 0, 17))));  // text numbers: 1298-1315
    // setChecked raises no clicked signal, so loading a row does not run OnHasAddressClicked.
    m_hasAddress->setChecked(has);
    {
        const QSignalBlocker blocker(m_connections);
        m_connections->setCurrentRow(connection);
    }
    // The syntaxes depend on both the PLC and the block type, so an open window is refilled for
    // the new row.
    if (m_syntaxWindow)
        FillSyntaxWindow();
    UpdateControls();
}

// Compares the fields with the project and writes only a difference. True also means that there
// was nothing to store; false comes only from a refused address, and callers that can hold the
// user on the row do so then.
bool CBlockAddressPage::StoreRow()
{
    // The row belongs to the block it was shown for, which the block combo may no longer name.
    COneBlockInfo* block = m_strRowBlock.empty() ? nullptr : BlockNamed(m_strRowBlock);
    const int connection = ShownConnection();
    if (!block || connection < 0)
        return true;
    const size_t slot = static_cast<size_t>(connection);
    const std::string text = FromProjectText(m_address->text());
    const bool has = m_hasAddress->isChecked();
    const bool stored = block->m_links[slot] != COneBlockInfo::kNoLink;
    // An unchanged row must not count as a modification, since this also runs whenever the user
    // merely leaves the field.
    if (has == stored && text == block->m_startAddresses[slot])
        return true;
    if (!has) {
        // A removal that is turned down does not hold the user on the row: the result is still
        // true, and m_bModified is set only if the address really went.
        const bool cleared = SetBlockAddress(m_context.project, m_plcSetup, *block, connection, false, text);
        m_bModified |= cleared;
        FillRows();
        return true;
    }
    if (!SetBlockAddress(m_context.project, m_plcSetup, *block, connection, true, text))
        return false;
    m_bModified = true;
    FillRows();
    const QSignalBlocker blocker(m_selected);
    int selected = -1;
    // The combo is set from the block again after the store, so that both name the same
    // connection.
    if (block->IsLinkSelected(-1, &selected))
        m_selected->setCurrentIndex(m_selected->findData(selected));
    return true;
}

// Only shows the verdict and changes nothing in the project. The beep is for checks after a block
// change or a fill of the syntax window; typing and inserting stay silent.
void CBlockAddressPage::CheckAddress(bool sound)
{
    const COneBlockInfo* block = ShownBlock();
    if (!block)
        return;
    const unsigned text = CheckBlockAddress(m_context.project, m_plcSetup, *block, ShownConnection(),
                                            FromProjectText(m_address->text()));
    if (text == TextId(856)) {
        m_check->setText(ResText(856));
        return;
    }
    if (sound)
        QApplication::beep();
    // A result of 0 has no text to load, so a placeholder is shown.
    m_check->setText(text ? ResText(text) : QStringLiteral("???"));  // text numbers: 857-862, 888, 891
}

void CBlockAddressPage::UpdateControls()
{
    const COneBlockInfo* block = ShownBlock();
    const bool system = block && block->IsSystemBlock();
    m_hasAddress->setEnabled(block && !system);
    m_selected->setVisible(block && !system);
    // The choice is open for direction class 1 only; for classes 0 and 2 OnHasAddressClicked keeps
    // a single connection and selects it itself.
    m_selected->setEnabled(block && !system && block->GetDirectionClass() == 1);
    // Address and insert button work only on an assigned connection; the user has to tick the box
    // first.
    const bool has = block && m_nShownRow >= 0 &&
                     block->m_links[static_cast<size_t>(m_nShownRow)] != COneBlockInfo::kNoLink;
    m_address->setEnabled(has);
    m_insert->setEnabled(has);
}

// Runs after Qt has already switched the box, so a refused removal has to tick it again by hand.
void CBlockAddressPage::OnHasAddressClicked(bool checked)
{
    COneBlockInfo* block = ShownBlock();
    const int connection = ShownConnection();
    if (!block || connection < 0)
        return;
    if (!checked) {
        // The only address of a block stays.
        if (!SetBlockAddress(m_context.project, m_plcSetup, *block, connection, false, "")) {
            m_hasAddress->setChecked(true);
            return;
        }
        m_bModified = true;
        // Emptying the field is part of the removal and must not be checked as typed text.
        m_bWriting = true;
        m_address->clear();
        m_bWriting = false;
        FillRows();
        ShowRow(connection);
        return;
    }
    // An assigned slot holds its own connection number, so slot 3 holds 3, and kNoLink marks a
    // free one. The link is set before there is an address, because the field is enabled only for
    // an assigned row; the text is checked and stored later.
    block->m_links[static_cast<size_t>(connection)] = static_cast<uint16_t>(connection);
    const int directionClass = block->GetDirectionClass();
    // These classes keep one connection only. Ticking 1 on a block that had 0 and 2 frees both and
    // drops their addresses. The loop covers all slots, not just the connections the project has.
    if (directionClass == 0 || directionClass == 2) {
        for (int other = 0; other < COneBlockInfo::kSlotCount; ++other)
            if (other != connection) {
                block->m_links[static_cast<size_t>(other)] = COneBlockInfo::kNoLink;
                block->m_startAddresses[static_cast<size_t>(other)].clear();
            }
        block->SetLinkSelected(connection, true);
    }
    m_bModified = true;
    FillRows();
    ShowRow(connection);
}

void CBlockAddressPage::OnSelectedConnectionChosen(int index)
{
    COneBlockInfo* block = ShownBlock();
    // The entry's data is the connection number; the index would be off as soon as an unknown PLC
    // was skipped.
    const int connection = m_selected->itemData(index).toInt();
    if (!block || m_nShownRow < 0 || connection >= CountBlockConnections(m_context.project))
        return;
    block->SetLinkSelected(connection, true);
    m_bModified = true;
    StoreRow();
}

// The button works as a switch: checked is its new state, so a second press closes the window.
void CBlockAddressPage::OnSyntaxButton(bool checked)
{
    if (!checked) {
        CloseSyntaxWindow();
        return;
    }
    m_syntaxWindow = CSyntaxHelpWnd::Create(this, this);
    const QPoint corner = m_syntaxButton->mapToGlobal(QPoint(0, kWindowOffset));
    m_syntaxWindow->move(corner);
    FillSyntaxWindow();
}

void CBlockAddressPage::FillSyntaxWindow()
{
    const COneBlockInfo* block = ShownBlock();
    if (!m_syntaxWindow || !block || m_nShownRow < 0)
        return;
    const COnePlc* plc = FindConnectionPlc(m_plcSetup, *m_context.project.m_projInfo.m_links[static_cast<size_t>(m_nShownRow)]);
    // Without a known PLC there are no syntaxes to offer; the lists are emptied so that those of
    // the previous row do not stay.
    if (!plc) {
        m_syntaxWindow->SetEntries({}, {});
        return;
    }
    m_syntaxWindow->SetEntries(ToTexts(SyntaxLines(*plc, block->m_type)), ToTexts(SyntaxDescriptions(*plc, block->m_type)));
    m_syntaxWindow->SelectSyntax(0);
    CheckAddress(true);
}

// The pointer is not reset here; OnSyntaxListClosed does that when the window reports its closing,
// which also covers a window the user closes.
void CBlockAddressPage::CloseSyntaxWindow()
{
    if (m_syntaxWindow)
        m_syntaxWindow->Close();
}

// Replaces the whole address with the chosen syntax. Only the field changes; the project gets the
// text with the next StoreRow.
void CBlockAddressPage::InsertSyntaxText(int index)
{
    const COneBlockInfo* block = ShownBlock();
    if (!block || m_nShownRow < 0)
        return;
    const COnePlc* plc = FindConnectionPlc(m_plcSetup, *m_context.project.m_projInfo.m_links[static_cast<size_t>(m_nShownRow)]);
    std::string text;
    if (!plc || !SyntaxInsertText(*plc, block->m_type, index, text))
        return;
    // The change signal is muted because the check follows once at the end.
    m_bWriting = true;
    m_address->setText(ProjectText(text));
    m_bWriting = false;
    m_address->setFocus();
    // The cursor goes behind the text without selecting it, so typing continues the address
    // instead of overwriting it.
    m_address->end(false);
    CheckAddress(false);
}

// Forgetting the pointer matters, since ShowRow and CloseSyntaxWindow take a non-null one for an
// open window.
void CBlockAddressPage::OnSyntaxListClosed()
{
    m_syntaxWindow = nullptr;
    const QSignalBlocker blocker(m_syntaxButton);
    m_syntaxButton->setChecked(false);
}
