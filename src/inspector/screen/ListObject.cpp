/*
 * Loads the rows of the program's lists, keeps their cursors and draws them as a scrolling page.
 * SetList and Load choose a source by kind; AllocItems resets a cursor and sizes the rows before
 * they are filled. DoListFunction checks a move and leaves it pending in the cursor, and Execute
 * turns it into a new selection and page position, draws what changed and clears it. Naming lists
 * can have a cursor for each index, while the other kinds share m_common. Hooks replace the
 * default sources of styles, areas and sounds where they are set.
 */
#include "inspector/screen/ListObject.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "inspector/core/Project.h"
#include "inspector/core/RuntimeHelpers.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/SystemMessages.h"
#include "inspector/core/TagImage.h"
#include "inspector/core/TrendArchiveManager.h"
#include "inspector/core/TrendArchiveWiring.h"
#include "inspector/core/UserManager.h"
#include "inspector/screen/GraphicInterface.h"
#include "inspector/screen/MaskManager.h"

namespace {

// The list style bytes of the project header.
constexpr size_t kStyleTextColor = 56;
constexpr size_t kStyleBackColor = 57;
constexpr size_t kStyleFont = 58;
constexpr size_t kStyleByte3 = 59;
constexpr size_t kStyleByte4 = 60;

constexpr int kRefusedHertz = 500;
constexpr int kRefusedMs = 100;
constexpr int kColumnPadding = 8;
constexpr int kMarkColumn = 0;
constexpr int kNumberColumn = 1;
constexpr int kTextColumn = 2;

bool IsRecipeKind(uint16_t kind)
{
    return kind == listkind::RecipeRecords || kind == listkind::RecipeNaming;
}

// Zero and negative values give 1, so an empty list, which asks for the digits of -1, still gets a
// number column one digit wide.
int Digits(int value)
{
    int digits = 1;
    for (; value >= 10; value /= 10)
        ++digits;
    return digits;
}

// Cursor fields are 16-bit. A plain cast would turn row 40000 into -25536; clamping gives 32767.
int16_t ClampRow(int row)
{
    return static_cast<int16_t>(std::clamp(row, -32768, 32767));
}

}  // namespace

std::string ListItem::Name() const
{
    // Stops at the first zero byte or at the end of the array, so a name that fills the whole
    // field is read within its bounds.
    const auto end = std::find(name.begin(), name.end(), '\0');
    return std::string(name.begin(), end);
}

void ListItem::SetName(const std::string& text)
{
    // Zeroing first keeps the tail of a longer old name from showing behind a shorter new one. The
    // copy then stops one byte short of kNameSize, which leaves room for the terminator.
    name.fill(0);
    std::memcpy(name.data(), text.data(), std::min(text.size(), kNameSize - 1));
}

void ListCursor::Invalidate()
{
    // With a row count of -1, DoListFunction refuses the forward and backward moves until a fill
    // sets the cursor up.
    activeRow = selectedRow = rowCount = pagePosition = markedRow = -1;
    pendingFunction = 0xFFFFFFFF;
}

CListObject::CListObject()
{
    // Row 0 is a real row, and DrawRow swaps the colours of the marked one; -1 matches no row.
    m_common.markedRow = -1;
}

CListObject::~CListObject() = default;

CGraphicInterface* CListObject::Graphic() const
{
    // An interface given to this object takes precedence over the global one.
    return m_graphic ? m_graphic : g_graphic;
}

// ---- rows and cursors -----------------------------------------------------------------

int CListObject::SetList(uint16_t kind, int16_t index)
{
    // Choosing the list already chosen keeps its rows and cursor as they are. Fresh contents need
    // Load(true).
    if (kind == m_kind && index == m_index)
        return 1;
    m_kind = kind;
    m_index = index;
    return Load(true);
}

int CListObject::Load(bool reload)
{
    // Dropping the old rows first matters, because a list that is still open ends the call just
    // below without being filled again.
    if (reload)
        FreeItems();
    if (IsOpen())
        return 1;
    switch (m_kind) {
    case listkind::Users:
        FillUsers();
        break;
    case listkind::ArchiveLoad:
    case listkind::ArchiveDelete:
        FillArchiveFiles();
        break;
    case listkind::RecipeRecords:
    case listkind::RecipeNaming:
    case listkind::RecipeFiles:
    case listkind::RecipeMarked:
        // The recipe rows come from outside. The hook gives no result that is looked at; whether
        // it worked is judged by IsOpen after the switch.
        if (m_hooks.fill)
            m_hooks.fill(m_kind, m_index);
        break;
    default:
        return 0;
    }
    if (!IsOpen())
        return 0;
    // Filling may reset the cursor, so the rows kept by SaveCursor are put back only now, and only
    // for the index they were saved for. The saved index then becomes -1, so one save serves one
    // load.
    if (m_kind == listkind::RecipeNaming && m_savedIndex == m_index && m_savedIndex >= 0) {
        if (ListCursor* cursor = CursorOf(m_kind, m_index)) {
            cursor->selectedRow = m_savedSelectedRow;
            cursor->markedRow = m_savedMarkedRow;
            cursor->pagePosition = m_savedPagePosition;
        }
        m_savedIndex = -1;
        // The selection has just changed, so the text handed to the entry field has to follow it.
        GetSelectedItemText();
    }
    return 1;
}

bool CListObject::FillUsers()
{
    std::vector<SUserListRow> rows;
    if (g_userManager == nullptr || !g_userManager->FillUserList(rows))
        return false;
    // The rows must be sized before the loop, which writes to m_items by index.
    if (!AllocItems(listkind::Users, m_index, static_cast<int>(rows.size()), 0))
        return false;
    for (size_t i = 0; i < rows.size(); ++i) {
        m_items[i].SetName(rows[i].name);
        m_items[i].value = rows[i].level;
    }
    return true;
}

bool CListObject::FillArchiveFiles()
{
    CTrendArchiveManager* archives = TrendArchives();
    if (archives == nullptr)
        return false;
    const std::vector<CTrendArchiveManager::SArchiveRow> rows = archives->FillArchiveFileList(m_index);
    // An empty result returns before AllocItems, so the cursor keeps the values it had.
    if (rows.empty() || !AllocItems(m_kind, m_index, static_cast<int>(rows.size()), 0))
        return false;
    for (size_t i = 0; i < rows.size(); ++i) {
        m_items[i].SetName(rows[i].name);
        m_items[i].value = rows[i].dataOffset;
    }
    GetSelectedItemText();
    return true;
}

void CListObject::ReportNoMemory(uint16_t kind) const
{
    const char* function = "Load Recipe List";
    if (kind == listkind::RecipeFiles)
        function = "Load Rcp Filelist";
    else if (kind == listkind::Users)
        function = "Load User List";
    else if (kind == listkind::ArchiveLoad || kind == listkind::ArchiveDelete)
        function = "Load Graph Archive List";
    // Recipe lists other than the file list fall through to the text set at the start.
    ReportSystemMessage(sysmsg::NoMemory, function);
}

bool CListObject::AllocItems(uint16_t kind, int16_t index, int count, int initialRow)
{
    // The row counts of the cursors are 16-bit.
    if (count < 0 || count > 32767) {
        ReportNoMemory(kind);
        FreeItems();
        return false;
    }
    // The cursor is set before the rows exist. If the allocation then fails, it still holds the
    // count while m_items is empty, so code that reads rows must check the size of m_items and not
    // rely on the row count alone.
    SetupCursor(kind, index, count, initialRow);
    try {
        m_items.assign(static_cast<size_t>(count), ListItem{});
    } catch (const std::bad_alloc&) {
        // The rows are released first, which gives memory back before the message is built.
        FreeItems();
        ReportNoMemory(kind);
        return false;
    }
    return true;
}

// There are three outcomes. A naming list with an index inside the table gives its own cursor, or
// null if InitCursor hasn't made one; everything else, including a naming index outside the table,
// gives the shared cursor. Callers must handle null.
ListCursor* CListObject::CursorOf(uint16_t kind, int16_t index)
{
    if (kind == listkind::RecipeNaming && index >= 0 && index < kCursorTableSize)
        return m_cursors[static_cast<size_t>(index)].get();
    return &m_common;
}

ListCursor* CListObject::CurrentCursor()
{
    return CursorOf(m_kind, m_index);
}

const ListCursor* CListObject::CurrentCursor() const
{
    // The cast only allows the lookup to be shared; CursorOf changes nothing, and the result is
    // const again.
    return const_cast<CListObject*>(this)->CursorOf(m_kind, m_index);
}

// A naming list's own cursor is overwritten only while it is fresh. One already in use keeps its
// selection when the list is filled again, and the new values go to the shared cursor instead.
void CListObject::SetupCursor(uint16_t kind, int16_t index, int count, int initialRow)
{
    ListCursor* cursor = &m_common;
    if (kind == listkind::RecipeNaming) {
        ListCursor* own = CursorOf(kind, index);
        if (own != nullptr && own != &m_common && own->IsFresh())
            cursor = own;
    }
    *cursor = ListCursor{ClampRow(initialRow), ClampRow(initialRow), ClampRow(count), 0, -1, 0};
}

// Makes a naming cursor on first use and marks it invalid. For other kinds, and for an index
// outside the table, it invalidates the shared cursor, which needs no allocation.
bool CListObject::InitCursor(uint16_t kind, int16_t index)
{
    if (kind != listkind::RecipeNaming || index < 0 || index >= kCursorTableSize) {
        m_common.Invalidate();
        return true;
    }
    std::unique_ptr<ListCursor>& cursor = m_cursors[static_cast<size_t>(index)];
    if (!cursor) {
        // The nothrow form gives null instead of an exception, so the failure can be reported and
        // returned as false.
        cursor.reset(new (std::nothrow) ListCursor());
        if (!cursor) {
            ReportSystemMessage(sysmsg::NoMemory, "Load Cursor Data");
            return false;
        }
    }
    cursor->Invalidate();
    return true;
}

// True in exactly the case where CursorOf returns null.
bool CListObject::IsCursorMissing(uint16_t kind, int16_t index) const
{
    return kind == listkind::RecipeNaming && index >= 0 && index < kCursorTableSize &&
           !m_cursors[static_cast<size_t>(index)];
}

// Afterwards naming lists have no cursor until InitCursor makes one again, and the getters give
// their fallback values meanwhile. The shared cursor is only reset, with no row marked.
void CListObject::FreeCursors()
{
    for (auto& cursor : m_cursors)
        cursor.reset();
    m_common = ListCursor{};
    m_common.markedRow = -1;
}

int CListObject::GetRowCount() const
{
    const ListCursor* cursor = CurrentCursor();
    // Without a cursor the list counts as empty. The fallbacks differ between the getters: 0 for
    // the count, the selected row and the page position, -1 for the active and the marked row.
    return cursor ? cursor->rowCount : 0;
}

void CListObject::SetRowCount(uint16_t kind, int16_t index, int count)
{
    // The setters take the kind and index of a list that needn't be the current one. Kinds that
    // share m_common also share the effect, and a missing cursor makes the call do nothing.
    if (ListCursor* cursor = CursorOf(kind, index))
        cursor->rowCount = ClampRow(count);
}

int CListObject::GetActiveRow() const
{
    const ListCursor* cursor = CurrentCursor();
    return cursor ? cursor->activeRow : -1;
}

void CListObject::SetActiveRow(uint16_t kind, int16_t index, int row)
{
    if (ListCursor* cursor = CursorOf(kind, index))
        cursor->activeRow = ClampRow(row);
}

int CListObject::GetSelectedRow() const
{
    const ListCursor* cursor = CurrentCursor();
    return cursor ? cursor->selectedRow : 0;
}

void CListObject::SetSelectedRow(uint16_t kind, int16_t index, int row)
{
    if (ListCursor* cursor = CursorOf(kind, index))
        cursor->selectedRow = ClampRow(row);
}

int CListObject::GetMarkedRow() const
{
    const ListCursor* cursor = CurrentCursor();
    return cursor ? cursor->markedRow : -1;
}

void CListObject::SetMarkedRow(uint16_t kind, int16_t index, int row)
{
    if (ListCursor* cursor = CursorOf(kind, index))
        cursor->markedRow = ClampRow(row);
}

int CListObject::GetPagePosition() const
{
    const ListCursor* cursor = CurrentCursor();
    return cursor ? cursor->pagePosition : 0;
}

uint32_t CListObject::GetPendingFunction() const
{
    const ListCursor* cursor = CurrentCursor();
    return cursor ? cursor->pendingFunction : 0;
}

void CListObject::SaveCursor(int16_t index, uint16_t functionCode)
{
    const ListCursor* cursor = CursorOf(listkind::RecipeNaming, index);
    // An index outside the table leads to the shared cursor, which isn't saved; an earlier save
    // then stays in place.
    if (cursor == nullptr || cursor == &m_common)
        return;
    m_savedIndex = index;
    m_savedSelectedRow = cursor->selectedRow;
    m_savedPagePosition = cursor->pagePosition;
    // Only the copy and the list moves keep a marked row; every other function drops it.
    const bool keepsMark = functionCode == 2052 || (functionCode >= 2056 && functionCode <= 2061);
    m_savedMarkedRow = keepsMark ? cursor->markedRow : int16_t{-1};
}

void CListObject::FreeItems()
{
    m_items.clear();
    // clear() alone keeps the memory reserved; this asks the library to give it back.
    m_items.shrink_to_fit();
}

void CListObject::ResetItemFlags()
{
    for (ListItem& item : m_items) {
        // Only the two change flags are cleared; the other bits of the row stay.
        item.flags &= static_cast<uint8_t>(~(ListItem::kFlagChanged | ListItem::kFlagMarkChanged));
        if (item.name[0] == '\0')
            item.flags |= ListItem::kFlagEmptyName;
    }
}

// The pointer leads into m_items, so it is valid only until the rows are freed or assigned again.
// A row outside the loaded ones gives null.
ListItem* CListObject::Item(int row)
{
    return row >= 0 && row < static_cast<int>(m_items.size()) ? &m_items[static_cast<size_t>(row)] : nullptr;
}

void CListObject::GetSelectedItemText()
{
    const ListItem* item = Item(GetSelectedRow());
    // A selection outside the loaded rows leaves the entered text as it was.
    if (item != nullptr && m_hooks.setEnteredText)
        m_hooks.setEnteredText(item->Name());
}

// ---- list functions -------------------------------------------------------------------

void CListObject::Beep() const
{
    // The hook replaces the interface's tone, so only one of them sounds.
    if (m_hooks.beep)
        m_hooks.beep(kRefusedHertz, kRefusedMs);
    else if (CGraphicInterface* graphic = Graphic())
        graphic->Beep(kRefusedHertz, kRefusedMs);
}

bool CListObject::DoListFunction(int function)
{
    ListCursor* cursor = CurrentCursor();
    if (cursor == nullptr)
        return false;
    const int count = cursor->rowCount;
    const int selected = cursor->selectedRow;
    const bool forward = function == listfn::Down || function == listfn::PageDown || function == listfn::Last;
    const bool backward = function == listfn::Up || function == listfn::PageUp || function == listfn::First;
    // Refuses a move that has nowhere to go. With 10 rows and row 9 selected, Down, PageDown and
    // Last all beep; with row 0 selected, Up, PageUp and First do.
    if ((forward && (count <= 0 || selected >= count - 1)) || (backward && (count <= 0 || selected <= 0))) {
        Beep();
        return false;
    }
    // Stored before anything runs, because Execute takes the function from the cursor and not from
    // an argument.
    cursor->pendingFunction = static_cast<uint32_t>(function);
    if (m_kind == listkind::RecipeNaming) {
        // The recipe object runs the function when it draws its list.
        if (m_hooks.noteRecipeChange)
            m_hooks.noteRecipeChange(m_index);
        else if (g_tagImage != nullptr)
            g_tagImage->NoteChange(CTagImage::kRecipeChanged, static_cast<uint16_t>(m_index), false);
        return true;
    }
    // While the recipe object isn't shown, or without the hook that tells, the function stays
    // pending for a later Execute, and the call still counts as accepted.
    if (m_kind == listkind::RecipeRecords && !(m_hooks.recipeObjectShown && m_hooks.recipeObjectShown(m_index)))
        return true;
    Execute(false);
    return true;
}

// Turns a function into a signed step from the selected row. With 10 rows, row 4 selected and row
// 7 active, First gives -4, Last gives 10 - 4 - 1 = 5 and Active gives 3. Any other code gives 0,
// which Execute takes as a plain redraw.
int CListObject::RowDelta(uint32_t function, int rowsPerPage) const
{
    const ListCursor* cursor = CurrentCursor();
    const int selected = cursor ? cursor->selectedRow : 0;
    switch (function) {
    case listfn::Down: return 1;
    case listfn::Up: return -1;
    case listfn::PageDown: return rowsPerPage;
    case listfn::PageUp: return -rowsPerPage;
    case listfn::First: return -selected;
    case listfn::Last: return (cursor ? cursor->rowCount : 0) - selected - 1;
    case listfn::Active: return (cursor ? cursor->activeRow : 0) - selected;
    default: return 0;
    }
}

void CListObject::Execute(bool clearArea)
{
    ListCursor* cursor = CurrentCursor();
    if (cursor == nullptr)
        return;
    SListLayout layout;
    // The move is worked out even if nothing can be drawn, so the cursor and the entered text
    // still follow.
    const bool drawable = ComputeLayout(layout);
    // At least 1, so that position limits such as page - 1 don't become negative when the area
    // holds no full row.
    const int page = std::max(layout.rowsPerPage, 1);
    const int delta = RowDelta(cursor->pendingFunction, layout.rowsPerPage);
    const int count = cursor->rowCount;
    int selected = cursor->selectedRow;
    int position = cursor->pagePosition;
    bool wholePage = false;
    // For a step of 0 only the page position may change. With 20 rows, 8 to a page, row 17
    // selected and position 0, the position becomes 17 - 12 = 5, so the page shows rows 12 to 19
    // instead of starting at 17.
    if (delta == 0) {
        // A selection on the last page shows that page full.
        if (position == 0 && selected >= count - page)
            position = std::max(0, selected - std::max(0, count - page));
        wholePage = true;
    } else if (delta < 0) {
        if (selected + delta < 0) {
            selected = 0;
            position = 0;
            wholePage = true;
        } else if (position + delta < 0) {
            selected += delta;
            position = 0;
            wholePage = true;
        }
    } else {
        if (selected + delta >= count) {
            selected = count - 1;
            position = std::min(page, count) - 1;
            wholePage = true;
        } else if (position + delta > page - 1) {
            selected += delta;
            position = page - 1;
            wholePage = true;
        }
    }
    if (wholePage) {
        cursor->selectedRow = ClampRow(selected);
        cursor->pagePosition = ClampRow(position);
        if (drawable)
            DrawPage(layout, clearArea);
    } else {
        // The selection stays on the visible page, so two lines are enough. The old row is redrawn
        // without its frame before the cursor moves, because its row and line are read from the
        // cursor.
        if (drawable)
            DrawRow(layout, cursor->selectedRow, cursor->pagePosition, false);
        cursor->selectedRow = ClampRow(cursor->selectedRow + delta);
        cursor->pagePosition = ClampRow(cursor->pagePosition + delta);
        if (drawable)
            DrawRow(layout, cursor->selectedRow, cursor->pagePosition, true);
    }
    // Cleared so that the next Execute redraws instead of repeating the move.
    cursor->pendingFunction = 0;
    GetSelectedItemText();
}

void CListObject::DrawSelectedRow()
{
    SListLayout layout;
    if (ComputeLayout(layout) && Item(GetSelectedRow()) != nullptr)
        DrawRow(layout, GetSelectedRow(), GetPagePosition(), true);
}

// ---- layout and drawing ---------------------------------------------------------------

STextStyle CListObject::SystemStyle() const
{
    // The hook comes first, then the project header; without either, the style keeps its defaults.
    if (m_hooks.systemStyle)
        return m_hooks.systemStyle();
    STextStyle style;
    if (g_project != nullptr) {
        const auto& header = g_project->Header();
        style.textColor = header[kStyleTextColor];
        style.backColor = header[kStyleBackColor];
        style.font = header[kStyleFont];
        style.byte3 = header[kStyleByte3];
        style.byte4 = header[kStyleByte4];
    }
    return style;
}

STextStyle CListObject::RowStyle(int row) const
{
    // Only recipe lists can have a style for each row; the other kinds use the system style
    // throughout.
    if (IsRecipeKind(m_kind) && m_hooks.rowStyle)
        return m_hooks.rowStyle(m_index, row);
    return SystemStyle();
}

void CListObject::GetFirstRowRect(PanelRect& rect, int rowHeight)
{
    if (rect.x2 - rect.x1 > 1) {
        ++rect.x1;
        --rect.x2;
    }
    ++rect.y1;
    rect.y2 = static_cast<int16_t>(rect.y1 + rowHeight - 1);
}

PanelRect CListObject::ColumnRect(int left, int right, const PanelRect& templ)
{
    // The right edge is capped at that of the area, so a wide column can't draw beyond the list.
    return PanelRect{static_cast<int16_t>(left), templ.y1, static_cast<int16_t>(std::min<int>(right, templ.x2)),
                     templ.y2};
}

bool CListObject::ComputeLayout(SListLayout& layout) const
{
    CGraphicInterface* graphic = Graphic();
    if (graphic == nullptr || !graphic->IsReady())
        return false;
    layout.style = RowStyle(0);
    // The font must be selected before the height and widths below are measured, since they are
    // those of the selected font.
    if (g_maskManager != nullptr)
        g_maskManager->Painter().SelectStyleFont(layout.style);
    else
        graphic->SelectFont(layout.style.font);
    layout.area = m_hooks.listArea ? m_hooks.listArea(m_kind, m_index) : m_listArea;
    // Both corners belong to the area, so equal ones still make a pixel; only a reversed area is
    // refused.
    if (layout.area.x2 < layout.area.x1 || layout.area.y2 < layout.area.y1)
        return false;
    if (IsRecipeKind(m_kind) && m_hooks.columnFlags) {
        // Bit 0 shows the mark, bit 1 the number and bit 2 the text, so flags of 5 show the mark
        // and the text.
        const uint8_t flags = m_hooks.columnFlags(m_index);
        for (int c = 0; c < 3; ++c)
            layout.columns[c] = (flags & (1u << c)) != 0;
    } else if (m_kind == listkind::Users) {
        layout.columns[kMarkColumn] = false;
    } else if (m_kind == listkind::ArchiveLoad || m_kind == listkind::ArchiveDelete) {
        layout.columns[kMarkColumn] = layout.columns[kNumberColumn] = false;
    }
    const int count = GetRowCount();
    // Rows are numbered from 0, so the highest number is count - 1: 100 rows need only two digits.
    const std::string numberText =
        IsRecipeKind(m_kind) || m_kind == listkind::Users ? std::string(static_cast<size_t>(Digits(count - 1)), '0')
                                                           : std::string("00");
    // A font without height still gives rows of one pixel, never a division by zero.
    layout.rowHeight = std::max(1, graphic->GetFontHeight() * 5 / 4);
    const int areaHeight = layout.area.y2 - layout.area.y1 + 1;
    // Two pixels are kept free because the rows begin one below the top edge. An area 160 high
    // with rows of 20 holds 158 / 20 = 7 full rows.
    layout.rowsPerPage = std::max(0, (areaHeight - 2) / layout.rowHeight);
    int last = -1;
    for (int c = 0; c < 3; ++c)
        if (layout.columns[c])
            last = c;
    int left = layout.area.x1;
    for (int c = 0; c < 3; ++c) {
        if (!layout.columns[c])
            continue;
        int width = 0;
        if (c == kMarkColumn)
            width = graphic->GetTextWidth("0") + kColumnPadding;
        else if (c == kNumberColumn)
            width = graphic->GetTextWidth(numberText) + kColumnPadding;
        // The last visible column takes the rest of the area, which is why the text column needs
        // no width of its own. Others follow without a gap: left 10 and width 16 end at 25, and
        // the next starts at 26.
        const int right = c == last ? layout.area.x2 : left + width - 1;
        layout.rects[c] = ColumnRect(left, right, layout.area);
        GetFirstRowRect(layout.rects[c], layout.rowHeight);
        left = right + 1;
    }
    // False if no column is shown. FrameRect relies on at least one.
    return last >= 0;
}

PanelRect CListObject::LineRect(const SListLayout& layout, int column, int line) const
{
    PanelRect rect = layout.rects[column];
    const int offset = line * layout.rowHeight;
    rect.y1 = static_cast<int16_t>(rect.y1 + offset);
    rect.y2 = static_cast<int16_t>(rect.y2 + offset);
    return rect;
}

// Spans from the first visible column to the last, including the gaps between them.
PanelRect CListObject::FrameRect(const SListLayout& layout, int line) const
{
    int first = 0;
    while (first < 2 && !layout.columns[first])
        ++first;
    int last = 2;
    while (last > 0 && !layout.columns[last])
        --last;
    const PanelRect left = LineRect(layout, first, line);
    const PanelRect right = LineRect(layout, last, line);
    return PanelRect{left.x1, left.y1, right.x2, right.y2};
}

void CListObject::ClearLine(const SListLayout& layout, int line)
{
    // The columns are inset by a pixel on each side, so their fills miss the pixels between
    // them that the cursor frame crosses: the whole line first takes the colour of the
    // cleared area, and a moved cursor leaves nothing of its old frame.
    CGraphicInterface& graphic = *Graphic();
    // The draw mode persists between calls; one left at exclusive-or would mix the fill with the
    // old pixels.
    graphic.SetDrawMode(DrawMode::Copy);
    graphic.SetColor(layout.style.backColor);
    graphic.SetFillColor(layout.style.backColor);
    graphic.FillRectR(FrameRect(layout, line));
}

void CListObject::DrawPage(const SListLayout& layout, bool clear)
{
    CGraphicInterface& graphic = *Graphic();
    if (clear) {
        graphic.SetColor(layout.style.backColor);
        graphic.SetFillColor(layout.style.backColor);
        graphic.FillRectR(layout.area);
    }
    const int selected = GetSelectedRow();
    const int position = GetPagePosition();
    const int count = GetRowCount();
    for (int line = 0; line < layout.rowsPerPage; ++line) {
        // The selected row sits in the line of the page position, so row 17 at position 5 puts row
        // 12 in the top line.
        const int row = selected - position + line;
        // The row count alone isn't enough, because the cursor can count rows that aren't loaded;
        // these lines are drawn empty.
        if (row >= 0 && row < count && row < static_cast<int>(m_items.size()))
            DrawRow(layout, row, line, line == position);
        else
            DrawEmptyLine(layout, line, line == position);
    }
}

void CListObject::DrawEmptyLine(const SListLayout& layout, int line, bool selectionLine)
{
    ClearLine(layout, line);
    CGraphicInterface& graphic = *Graphic();
    // On an empty line the cursor shows as bars in the text colour, since there is no text to
    // frame.
    const int color = selectionLine ? layout.style.textColor : layout.style.backColor;
    graphic.SetColor(color);
    graphic.SetFillColor(color);
    for (int c = 0; c < 3; ++c)
        if (layout.columns[c])
            graphic.FillRectR(LineRect(layout, c, line));
}

void CListObject::DrawRow(const SListLayout& layout, int row, int line, bool framed)
{
    const ListItem* item = Item(row);
    CGraphicInterface* graphic = Graphic();
    // Rows are painted by the mask manager's painter, so without one nothing is drawn.
    if (item == nullptr || graphic == nullptr || g_maskManager == nullptr)
        return;
    ClearLine(layout, line);
    STextStyle style = RowStyle(row);
    // The marked row is shown with swapped colours. The frame below takes its colour from the same
    // style, so it changes too.
    if (row == GetMarkedRow())
        std::swap(style.textColor, style.backColor);
    CObjectPainter& painter = g_maskManager->Painter();
    painter.SelectStyleFont(style);
    const auto draw = [&painter, &style](const PanelRect& rect, const std::string& text, uint8_t alignment) {
        STextStyle aligned = style;
        aligned.alignment = alignment;
        painter.DrawObjectText(rect, aligned, text, false, SDisplayOverride{}, 1);
    };
    char text[16];
    if (layout.columns[kMarkColumn]) {
        // A mark of 0 is replaced by a space, since a zero byte would end the text before its
        // trailing space.
        std::snprintf(text, sizeof text, "%c ", item->mark != 0 ? item->mark : ' ');
        draw(LineRect(layout, kMarkColumn, line), text, 2);
    }
    if (layout.columns[kNumberColumn]) {
        std::snprintf(text, sizeof text, "%3d ", row);
        draw(LineRect(layout, kNumberColumn, line), text, 2);
    }
    if (layout.columns[kTextColumn]) {
        const PanelRect rect = LineRect(layout, kTextColumn, line);
        const int width = rect.x2 - rect.x1 + 1;
        if (m_kind == listkind::RecipeFiles || m_kind == listkind::Users) {
            // Files: name in two fifths, size in three; users: name in four fifths, level in one.
            const int split = rect.x1 + width * (m_kind == listkind::RecipeFiles ? 2 : 4) / 5;
            // With the column starting at 10 and 100 pixels wide, a file name gets 10 to 49 and
            // its size 50 to 109; a user name gets 10 to 89 and the level the rest.
            const PanelRect name{rect.x1, rect.y1, static_cast<int16_t>(split - 1), rect.y2};
            const PanelRect value{static_cast<int16_t>(split), rect.y1, rect.x2, rect.y2};
            // Stays empty for a user whose value is kNoLevel.
            std::string valueText;
            if (m_kind == listkind::RecipeFiles) {
                valueText = FormatByteCount(item->value) + " ";
            } else if (item->value != ListItem::kNoLevel) {
                std::snprintf(text, sizeof text, "%u ", item->value);
                valueText = text;
            }
            draw(name, item->Name(), 0);
            draw(value, valueText, 2);
        } else {
            // A row without a name shows an underscore, so it can be told from an empty line.
            const std::string name = item->Name();
            draw(rect, name.empty() ? std::string("_") : name, 0);
        }
    }
    // The frame comes last, because ClearLine fills the same rectangle and would wipe it out.
    if (framed) {
        const PanelRect frame = FrameRect(layout, line);
        graphic->SetDrawMode(DrawMode::Copy);
        graphic->SetColor(style.textColor);
        graphic->SetLineSize(0, 1);
        // The outline's far corner is exclusive, the rows' rectangles inclusive.
        graphic->DrawRect(frame.x1, frame.y1, frame.x2 + 1, frame.y2 + 1);
    }
}
