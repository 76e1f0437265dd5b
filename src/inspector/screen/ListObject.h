#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "inspector/screen/GraphicTypes.h"
#include "inspector/screen/ObjectStyles.h"

class CGraphicInterface;

// The kinds of list the list object holds.
namespace listkind {
inline constexpr uint16_t None = 0;
inline constexpr uint16_t RecipeRecords = 1;
inline constexpr uint16_t RecipeNaming = 2;
inline constexpr uint16_t RecipeFiles = 3;
inline constexpr uint16_t Users = 4;
inline constexpr uint16_t ArchiveLoad = 5;
inline constexpr uint16_t ArchiveDelete = 6;
inline constexpr uint16_t RecipeMarked = 7;
}  // namespace listkind

// The list functions.
namespace listfn {
inline constexpr int Down = 1;
inline constexpr int Up = 2;
inline constexpr int PageDown = 3;
inline constexpr int PageUp = 4;
inline constexpr int First = 5;
inline constexpr int Last = 6;
inline constexpr int Active = 7;
}  // namespace listfn

// One row of a list.
struct ListItem {
    static constexpr size_t kNameSize = 32;
    static constexpr uint8_t kFlagChanged = 0x01;
    static constexpr uint8_t kFlagMarkChanged = 0x02;
    static constexpr uint8_t kFlagEmptyName = 0x04;
    static constexpr uint32_t kNoLevel = 0xFFFF;

    std::array<char, kNameSize> name{};  // at most 31 characters, zero-terminated
    uint32_t value = 0;
    uint8_t mark = 0;
    uint8_t flags = 0;

    std::string Name() const;
    void SetName(const std::string& text);
};

// The position of a list: the row in use, the selected row and its line on the page.
struct ListCursor {
    int16_t activeRow = 0;
    int16_t selectedRow = 0;
    int16_t rowCount = 0;
    int16_t pagePosition = 0;
    int16_t markedRow = -1;
    uint32_t pendingFunction = 0;

    // Filled with 0xFF bytes: not set up yet.
    void Invalidate();
    bool IsFresh() const { return activeRow == -1; }
};

// The three columns of a list and the area they share.
struct SListLayout {
    STextStyle style;
    PanelRect area;
    bool columns[3] = {true, true, true};  // mark, number, text
    PanelRect rects[3];
    int rowHeight = 1;
    int rowsPerPage = 0;
};

// What the list object asks of the runtime: the fillers of the kinds, the area and the
// styles of the recipe lists, the keyboard's entered text and the beep.
struct SListObjectHooks {
    // Fills the rows of the kind for the index (through AllocItems); false when nothing
    // was filled.
    std::function<bool(uint16_t kind, int16_t index)> fill;
    // The list popup's area; for kind 2 the recipe object's list rectangle.
    std::function<PanelRect(uint16_t kind, int16_t index)> listArea;
    // Kinds 1 and 2: the style of a row and the recipe's column flags (bit 0 mark, bit 1
    // number, bit 2 text).
    std::function<STextStyle(int16_t index, int row)> rowStyle;
    std::function<uint8_t(int16_t index)> columnFlags;
    // Kind 2: pseudo tag (200, index) noted changed, so the recipe object draws the list.
    std::function<void(int16_t index)> noteRecipeChange;
    // Kind 1: the selected recipe's object is on the current mask.
    std::function<bool(int16_t index)> recipeObjectShown;
    std::function<void(const std::string& text)> setEnteredText;
    std::function<void(int hertz, int milliseconds)> beep;
    // The list style bytes of the project header (56 text colour, 57 background, 58 font,
    // 59 and 60).
    std::function<STextStyle()> systemStyle;
};

// The one scrolling list of the inspector: the rows of one list at a time, a cursor per
// list, the visible page drawn in up to three columns, and the selection moved by the
// list functions.
class CListObject {
public:
    static constexpr int kCursorTableSize = 32;

    CListObject();
    ~CListObject();
    CListObject(const CListObject&) = delete;
    CListObject& operator=(const CListObject&) = delete;

    void SetGraphic(CGraphicInterface* graphic) { m_graphic = graphic; }
    // The list window's area for the rows (its list key); the recipe lists give their own
    // through the hooks.
    void SetListArea(const PanelRect& area) { m_listArea = area; }
    const PanelRect& GetListArea() const { return m_listArea; }
    void SetHooks(SListObjectHooks hooks) { m_hooks = std::move(hooks); }
    SListObjectHooks& Hooks() { return m_hooks; }

    void SetListKind(uint16_t kind) { m_kind = kind; }
    void SetListIndex(int16_t index) { m_index = index; }
    uint16_t GetListKind() const { return m_kind; }
    int16_t GetListIndex() const { return m_index; }
    bool IsOpen() const { return !m_items.empty(); }
    uint8_t GetMarkCharacter() const { return m_markCharacter; }
    void SetMarkCharacter(uint8_t mark) { m_markCharacter = mark; }

    int SetList(uint16_t kind, int16_t index);
    int Load(bool reload);
    bool AllocItems(uint16_t kind, int16_t index, int count, int initialRow);
    void SetupCursor(uint16_t kind, int16_t index, int count, int initialRow);
    bool InitCursor(uint16_t kind, int16_t index);
    bool IsCursorMissing(uint16_t kind, int16_t index) const;
    void FreeCursors();

    int GetRowCount() const;
    void SetRowCount(uint16_t kind, int16_t index, int count);
    int GetActiveRow() const;
    void SetActiveRow(uint16_t kind, int16_t index, int row);
    int GetSelectedRow() const;
    void SetSelectedRow(uint16_t kind, int16_t index, int row);
    int GetMarkedRow() const;
    void SetMarkedRow(uint16_t kind, int16_t index, int row);
    int GetPagePosition() const;
    uint32_t GetPendingFunction() const;
    void SaveCursor(int16_t index, uint16_t functionCode);

    void FreeItems();
    void ResetItemFlags();
    std::vector<ListItem>& Items() { return m_items; }
    const std::vector<ListItem>& Items() const { return m_items; }
    ListItem* Item(int row);

    void GetSelectedItemText();
    // False when the function was refused at an end of the list (with a beep).
    bool DoListFunction(int function);
    void Execute(bool clearArea = false);
    void DrawSelectedRow();

    // The layout of the current list; false when there is nothing to draw on.
    bool ComputeLayout(SListLayout& layout) const;
    static void GetFirstRowRect(PanelRect& rect, int rowHeight);
    static PanelRect ColumnRect(int left, int right, const PanelRect& templ);

    // The project's list colours and font, which the list popup shows.
    STextStyle SystemStyle() const;

private:
    CGraphicInterface* Graphic() const;
    bool FillUsers();
    // Kinds 5 and 6: the archive files that fit the curve archive block of the index.
    bool FillArchiveFiles();
    void ReportNoMemory(uint16_t kind) const;
    ListCursor* CurrentCursor();
    const ListCursor* CurrentCursor() const;
    ListCursor* CursorOf(uint16_t kind, int16_t index);
    int RowDelta(uint32_t function, int rowsPerPage) const;
    STextStyle RowStyle(int row) const;
    void DrawPage(const SListLayout& layout, bool clear);
    void DrawRow(const SListLayout& layout, int row, int line, bool framed);
    void DrawEmptyLine(const SListLayout& layout, int line, bool selectionLine);
    void ClearLine(const SListLayout& layout, int line);
    PanelRect LineRect(const SListLayout& layout, int column, int line) const;
    // The line across all its columns, the rectangle the cursor frame is drawn on.
    PanelRect FrameRect(const SListLayout& layout, int line) const;
    void Beep() const;

    std::vector<ListItem> m_items;
    std::array<std::unique_ptr<ListCursor>, kCursorTableSize> m_cursors;
    ListCursor m_common;
    int16_t m_savedPagePosition = 0;
    int16_t m_savedIndex = -1;
    int16_t m_index = -1;
    int16_t m_savedSelectedRow = 0;
    int16_t m_savedMarkedRow = -1;
    uint16_t m_kind = listkind::None;
    uint8_t m_markCharacter = '*';

    CGraphicInterface* m_graphic = nullptr;
    PanelRect m_listArea{0, 0, -1, -1};
    SListObjectHooks m_hooks;
};
