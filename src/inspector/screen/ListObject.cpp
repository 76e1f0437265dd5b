#include "inspector/screen/ListObject.h"

#include <algorithm>
#include <cstring>

std::string ListItem::Name() const
{
    const auto end = std::find(name.begin(), name.end(), '\0');
    return std::string(name.begin(), end);
}

void ListItem::SetName(const std::string& text)
{
    name.fill(0);
    std::memcpy(name.data(), text.data(), std::min(text.size(), kNameSize - 1));
}

void ListCursor::Invalidate()
{
    activeRow = selectedRow = rowCount = pagePosition = markedRow = -1;
    pendingFunction = 0xFFFFFFFF;
}

CListObject::CListObject() = default;
CListObject::~CListObject() = default;

int CListObject::SetList(uint16_t, int16_t) { return 0; }
int CListObject::Load(bool) { return 0; }
bool CListObject::AllocItems(uint16_t, int16_t, int, int) { return false; }
void CListObject::SetupCursor(uint16_t, int16_t, int, int) {}
bool CListObject::InitCursor(uint16_t, int16_t) { return false; }
bool CListObject::IsCursorMissing(uint16_t, int16_t) const { return false; }
void CListObject::FreeCursors() {}
int CListObject::GetRowCount() const { return 0; }
void CListObject::SetRowCount(uint16_t, int16_t, int) {}
int CListObject::GetActiveRow() const { return 0; }
void CListObject::SetActiveRow(uint16_t, int16_t, int) {}
int CListObject::GetSelectedRow() const { return 0; }
void CListObject::SetSelectedRow(uint16_t, int16_t, int) {}
int CListObject::GetMarkedRow() const { return -1; }
void CListObject::SetMarkedRow(uint16_t, int16_t, int) {}
int CListObject::GetPagePosition() const { return 0; }
uint32_t CListObject::GetPendingFunction() const { return 0; }
void CListObject::SaveCursor(int16_t, uint16_t) {}
void CListObject::FreeItems() { m_items.clear(); }
void CListObject::ResetItemFlags() {}
ListItem* CListObject::Item(int row)
{
    return row >= 0 && row < static_cast<int>(m_items.size()) ? &m_items[static_cast<size_t>(row)] : nullptr;
}
void CListObject::GetSelectedItemText() {}
bool CListObject::DoListFunction(int) { return false; }
void CListObject::Execute(bool) {}
void CListObject::DrawSelectedRow() {}
bool CListObject::ComputeLayout(SListLayout&) const { return false; }
void CListObject::GetFirstRowRect(PanelRect&, int) {}
PanelRect CListObject::ColumnRect(int left, int right, const PanelRect& templ)
{
    return PanelRect{static_cast<int16_t>(left), templ.y1, static_cast<int16_t>(std::min<int>(right, templ.x2)),
                     templ.y2};
}
