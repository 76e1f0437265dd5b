/*
 * Shows a TextList as rows of number, text and character set, in columns that a header click can
 * reorder. FillTexts settles order, caption and list, then Refill builds the rows. Besides its
 * cells, a row carries its number and character-set index packed into one value, and its record is
 * looked up again by number. The TextList is pointed to, not owned, so it must outlive its use
 * here. A selection change emits rowChanged, after which the owner can ask OnItemChanged whether
 * its current text changed.
 */
#include "designer/tags/ui/TextListCtrl.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QResizeEvent>
#include <QStyle>
#include <QSignalBlocker>
#include <algorithm>

#include "designer/app/SharedControlHost.h"
#include "designer/app/VantrelApp.h"
#include "designer/base/TextResources.h"
#include "designer/base/VantrelSettings.h"
#include "designer/model/Funcs.h"
#include "designer/tags/TextFaces.h"
#include "designer/tags/TextRows.h"
#include "designer/tags/ui/TextRowDelegate.h"
#include "platform/Charset.h"

namespace {

constexpr int kNumberWidth = 42;
constexpr int kCharsetWidth = 35;
constexpr int kWidenMargin = 42;
constexpr int kNumberHeaderLength = 4;
constexpr int kTextHeaderLength = 19;
constexpr int kCharsetHeaderLength = 14;

// The packed value sits in column 0 whatever that column shows, so reordering columns does not
// affect it. A null item gives 0.
uint32_t RowData(const QTreeWidgetItem* item)
{
    return item ? item->data(0, Qt::UserRole).toUInt() : 0;
}

}  // namespace

CTextListCtrl::CTextListCtrl(const CFuncs& funcs, QWidget* parent)
    : QTreeWidget(parent), m_funcs(funcs), m_fonts(ApplicationFonts(funcs))
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The delegate asks for the font through this callback, so fonts set later are used without
    // telling the delegate.
    m_delegate = new CTextRowDelegate(
        [this](uint32_t data) { return GetCharsetFont(TextRows::ItemCharset(data)); }, this);
    setItemDelegate(m_delegate);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    connect(header(), &QHeaderView::sectionClicked, this, &CTextListCtrl::OnColumnClick);
    // Qt emits this for selections made in code too, so an owner's own SelectRow can also raise
    // rowChanged.
    connect(this, &QTreeWidget::itemSelectionChanged, this, &CTextListCtrl::rowChanged);
}

uint32_t& CTextListCtrl::SharedColumnOrder()
{
    // Tried in turn are the application, the shared control host and a static value. The reference
    // may point into the application or host, so fetch it anew for each use instead of keeping it.
    if (CVantrelApp* app = CVantrelApp::Get())
        return app->m_nTextListDisplay;
    if (SharedControlHost* host = CurrentSharedControlHost())
        return host->TextListColumnOrder();
    static uint32_t order = CTextColumnOrder::kStartValue;
    return order;
}

void CTextListCtrl::SetFontList(const std::vector<QFont>& fonts)
{
    m_fonts.assign(fonts.begin(), fonts.end());
}

CTextListCtrl::FontList CTextListCtrl::ApplicationFonts(const CFuncs& funcs)
{
    FontList fonts;
    const CVantrelApp* app = CVantrelApp::Get();
    for (int i = 0; i < static_cast<int>(funcs.GetCharsets().size()); ++i) {
        const SharedControlHost* host = CurrentSharedControlHost();
        const int number = funcs.GetCharsetNumber(i);
        const QFont* font = app ? app->GetCharsetFont(number) : host ? host->GetCharsetFont(number) : nullptr;
        if (font)
            TextFaces::InstallSubstitutes(font->family());
        // A set without a font still gets an empty entry, because GetCharsetFont uses the
        // catalogue index as the position in this list.
        fonts.push_back(font ? std::optional<QFont>(*font) : std::nullopt);
    }
    return fonts;
}

const QFont* CTextListCtrl::GetCharsetFont(int charset) const
{
    if (m_fonts.empty())
        return nullptr;
    // With three entries, index 5 or -1 takes entry 0. That entry may itself be empty, and the
    // result is then null.
    const auto& entry =
        charset >= 0 && charset < static_cast<int>(m_fonts.size()) ? m_fonts[charset] : m_fonts.front();
    return entry ? &*entry : nullptr;
}

int CTextListCtrl::EnsureItemHeight()
{
    // The height starts at -1, so the profile is read on the first call and later calls return
    // here.
    if (m_rowHeight > 0)
        return m_rowHeight;
    const platform::Profile profile = CVantrelApp::CurrentProfile();
    using platform::SettingNames::TextListSection;
    bool store = false;
    m_rowHeight = TextRows::ItemHeight(profile.GetProfileInt(TextListSection, TextRows::kItemHeightEntry, 0), &store);
    if (store)
        profile.WriteProfileInt(TextListSection, TextRows::kItemHeightEntry, m_rowHeight);
    m_delegate->SetRowHeight(m_rowHeight);
    // The rows are measured again with the new height.
    doItemsLayout();
    return m_rowHeight;
}

void CTextListCtrl::SetShowSelectionAlways(bool always)
{
    m_delegate->SetShowSelectionAlways(always);
    viewport()->update();
}

int CTextListCtrl::OtherColumnsWidth() const
{
    return columnWidth(m_order.m_number) + (m_order.HasCharsetColumn() ? columnWidth(m_order.m_charset) : 0);
}

void CTextListCtrl::FitTextColumn()
{
    // The lower bound keeps the text column visible in a narrow list. With other columns of 42 and
    // 35, a viewport of 300 leaves 223, while one of 100 would leave 23 and gives 42.
    setColumnWidth(m_order.m_text, std::max(kNumberWidth, viewport()->width() - OtherColumnsWidth()));
}

void CTextListCtrl::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    // A resize can arrive before the first fill has created the columns.
    if (columnCount() == 0)
        return;
    FitTextColumn();
    // A widened column keeps its width when the fit would be smaller: with 442 kept and 223
    // fitting, it goes back to 442 and the list scrolls sideways.
    if (m_widenedWidth > columnWidth(m_order.m_text))
        setColumnWidth(m_order.m_text, m_widenedWidth);
}

// A fixed column is widened where the language's header would not fit in it.
int CTextListCtrl::HeaderFitWidth(int minimum, const QString& header) const
{
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this->header());
    return std::max(minimum, this->header()->fontMetrics().horizontalAdvance(header) + 2 * margin);
}

bool CTextListCtrl::OnItemChanged(int* currentRow, std::string* text, int* number, int* charset,
                                  const COneText** record)
{
    int row = -1;
    GetSelectedText(&row);
    if (row < 0)
        return false;
    const uint32_t data = RowData(topLevelItem(row));
    const COneText* found = FindText(TextRows::ItemNumber(data));
    // The record's existence is passed in because the assignments below dereference it unchecked;
    // a true result must imply that it was found.
    if (!TextRows::IsReportedRowChange(row, *currentRow, TextRows::ItemNumber(data), found != nullptr))
        return false;
    *currentRow = row;
    if (text)
        *text = found->m_text;
    if (number)
        *number = found->m_number;
    if (charset)
        *charset = TextRows::ItemCharset(data);
    if (record)
        *record = found;
    return true;
}

void CTextListCtrl::FillTexts(bool rebuildColumns, bool includeEmpty, const TextList* texts, const QString& caption,
                              int textColumn, int numberColumn, int charsetColumn, bool widen, bool remember)
{
    m_remember = remember;
    // One -1 among the three indexes is enough to drop the other two and take the shared order.
    if (textColumn != -1 && numberColumn != -1 && charsetColumn != -1) {
        m_order = {textColumn, numberColumn, charsetColumn};
        if (remember)
            SharedColumnOrder() = m_order.ToShared();
    } else {
        m_order = CTextColumnOrder::FromShared(SharedColumnOrder());
    }
    if (!caption.isEmpty())
        m_caption = caption;
    if (texts)
        m_texts = texts;
    Refill(rebuildColumns, includeEmpty, widen);
}

void CTextListCtrl::Refill(bool rebuildColumns, bool includeEmpty, bool widen)
{
    EnsureItemHeight();
    clear();
    if (rebuildColumns)
        BuildColumns();
    // Set even when the columns are not rebuilt, since FillTexts may have changed the order just
    // before.
    m_delegate->SetTextColumn(m_order.m_text);
    if (!m_texts)
        return;
    int widest = 0;
    for (const auto& text : *m_texts) {
        if (!TextRows::IsListed(*text, includeEmpty))
            continue;
        QTreeWidgetItem* item = NewRow(text->m_number, text->m_charset, text->m_text);
        addTopLevelItem(item);
        if (widen) {
            // Measured in the font of the text's own character set, as the list's font could give
            // a different width.
            const QFont* font = GetCharsetFont(text->m_charset);
            const QFontMetrics metrics(font ? *font : this->font());
            widest = std::max(widest, metrics.horizontalAdvance(item->text(m_order.m_text)));
        }
    }
    // If the widest text takes 400 and the column has 223, the column becomes 442. The width is
    // stored so that resizeEvent can restore it.
    if (widen && widest > columnWidth(m_order.m_text)) {
        m_widenedWidth = widest + kWidenMargin;
        setColumnWidth(m_order.m_text, m_widenedWidth);
    }
}

void CTextListCtrl::BuildColumns()
{
    const int count = m_order.ColumnCount();
    // A rebuild forgets an earlier widening; Refill sets it again only when asked to widen.
    m_widenedWidth = 0;
    // setHeaderLabels can add columns but does not remove them, so going from three to two needs
    // the count set first.
    setColumnCount(count);
    QStringList headers;
    for (int position = 0; position < count; ++position) {
        if (position == m_order.m_number)
            headers << TextRows::CutHeader(QString::fromStdString(LoadResString(1601)), kNumberHeaderLength);
        else if (position == m_order.m_text)
            headers << TextRows::CutHeader(m_caption, kTextHeaderLength);
        else
            headers << TextRows::CutHeader(QString::fromStdString(LoadResString(789)), kCharsetHeaderLength);
    }
    setHeaderLabels(headers);
    headerItem()->setTextAlignment(m_order.m_number, Qt::AlignRight | Qt::AlignVCenter);
    setColumnWidth(m_order.m_number, HeaderFitWidth(kNumberWidth, headers[m_order.m_number]));
    if (m_order.HasCharsetColumn())
        setColumnWidth(m_order.m_charset, HeaderFitWidth(kCharsetWidth, headers[m_order.m_charset]));
    // Comes last because the text column gets what the other columns, now at their final widths,
    // leave over.
    FitTextColumn();
}

QTreeWidgetItem* CTextListCtrl::NewRow(int number, int charset, const std::string& text)
{
    auto* item = new QTreeWidgetItem;
    SetRowCells(item, number, charset, text);
    return item;
}

void CTextListCtrl::SetRowCells(QTreeWidgetItem* item, int number, int charset, const std::string& text)
{
    item->setData(0, Qt::UserRole, TextRows::PackItemData(number, charset));
    item->setText(m_order.m_number, QString::fromStdString(TextRows::NumberCell(number)));
    item->setTextAlignment(m_order.m_number, Qt::AlignRight | Qt::AlignVCenter);
    // The row data holds the catalogue index, whereas ToDisplay needs the character-set number
    // derived from it to convert the text.
    const int charsetNumber = TextRows::CharsetNumber(m_funcs, charset);
    item->setText(m_order.m_text, TextRows::ToDisplay(text, charsetNumber));
    if (m_order.HasCharsetColumn()) {
        const std::string name = m_funcs.GetCharsetName(charset, true);
        item->setText(m_order.m_charset, QString::fromStdString(platform::CharsetToUtf8(name, 0)));
    }
}

const COneText* CTextListCtrl::FindText(int number) const
{
    if (!m_texts)
        return nullptr;
    // The first record with the number wins, so the lookup relies on numbers being unique within
    // the list.
    for (const auto& text : *m_texts)
        if (text->m_number == number)
            return text.get();
    return nullptr;
}

const COneText* CTextListCtrl::GetRowText(int* row, int* number, std::string* text, int* charset) const
{
    const uint32_t data = RowData(topLevelItem(*row));
    // The item is checked itself, because a missing row also yields data 0, which must not be
    // looked up as a text.
    const COneText* record = topLevelItem(*row) ? FindText(TextRows::ItemNumber(data)) : nullptr;
    if (!record) {
        text->clear();
        *number = 0;
        *row = -1;
        return nullptr;
    }
    *number = record->m_number;
    *text = record->m_text;
    if (charset)
        *charset = TextRows::ItemCharset(data);
    return record;
}

// The given row is deselected first; -1 clears the whole selection. Without a record, the number
// decides which text is meant.
const COneText* CTextListCtrl::SelectText(int* row, std::string* text, const COneText* record, int number)
{
    DeselectRow(*row);
    if (!record)
        record = FindText(number);
    if (!record) {
        if (text)
            text->clear();
        *row = -1;
        return nullptr;
    }
    // Number and character set must both match. A record the list does not show, such as an empty
    // text left out by the fill, gives row -1 but is still returned.
    const uint32_t wanted = TextRows::PackItemData(record->m_number, record->m_charset);
    *row = -1;
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (RowData(topLevelItem(i)) == wanted) {
            *row = i;
            break;
        }
    SelectRow(*row);
    if (text)
        *text = record->m_text;
    return record;
}

bool CTextListCtrl::FindTextRow(int number, std::string* text, int* row, int* charset) const
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const uint32_t data = RowData(topLevelItem(i));
        // A row whose record has left the TextList is passed over, so success means that the
        // record exists.
        const COneText* record = TextRows::ItemNumber(data) == number ? FindText(number) : nullptr;
        if (!record)
            continue;
        if (text)
            *text = record->m_text;
        if (row)
            *row = i;
        if (charset)
            *charset = TextRows::ItemCharset(data);
        return true;
    }
    if (row)
        *row = -1;
    return false;
}

int CTextListCtrl::GetSelectedText(int* row, const COneText** record) const
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (!topLevelItem(i)->isSelected())
            continue;
        const int number = TextRows::ItemNumber(RowData(topLevelItem(i)));
        if (row)
            *row = i;
        if (record)
            *record = FindText(number);
        return number;
    }
    if (row)
        *row = -1;
    if (record)
        *record = nullptr;
    return -1;
}

void CTextListCtrl::UpdateTextRow(int* row, int position, int number, int charset, const std::string& text, bool keep)
{
    // A row outside the list cannot be replaced, so the text is then added as with keep.
    const bool replace = !keep && *row >= 0 && *row < topLevelItemCount();
    if (replace && position == *row) {
        // Rewritten in place: no neighbour becomes the selected row meanwhile, so the
        // owner's current text stays the rewritten one.
        SetRowCells(topLevelItem(position), number, charset, text);
        SelectRow(position);
        return;
    }
    if (replace) {
        // Removing the selected row lets Qt move on to a neighbour. Blocking keeps rowChanged from
        // reporting that neighbour as the owner's new text; the block ends before the new row is
        // selected.
        const QSignalBlocker blocker(this);
        delete takeTopLevelItem(*row);
        clearSelection();
    }
    // The position counts after the removal. Replacing row 2 of six at position 6 leaves five
    // rows, so the new one goes in at 5, the end.
    position = std::clamp(position, 0, topLevelItemCount());
    insertTopLevelItem(position, NewRow(number, charset, text));
    *row = position;
    SelectRow(position);
}

void CTextListCtrl::DeselectRow(int row)
{
    if (row == -1) {
        // Clearing the selection alone would leave a current item, so the current index is reset
        // as well.
        clearSelection();
        setCurrentIndex({});
        return;
    }
    if (QTreeWidgetItem* item = topLevelItem(row))
        item->setSelected(false);
}

void CTextListCtrl::SelectRow(int row)
{
    QTreeWidgetItem* item = row == -1 ? nullptr : topLevelItem(row);
    if (!item)
        return;
    EnsureItemHeight();
    // Select without a clear flag adds to the selection, so an earlier row has to be deselected
    // beforehand, as SelectText does through DeselectRow.
    setCurrentItem(item, 0, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    scrollToItem(item, QAbstractItemView::EnsureVisible);
}

void CTextListCtrl::OnColumnClick(int column)
{
    const CTextColumnOrder order = m_order.AfterColumnClick(column);
    if (order == m_order)
        return;
    // Other lists are not redrawn here; they take the new order at their next fill that passes -1
    // for a column.
    if (m_remember)
        SharedColumnOrder() = order.ToShared();
    // Read before Refill, which deletes the rows and the selection with them.
    const int selected = GetSelectedText();
    // A reordered list shows every text, empty ones too.
    m_order = order;
    Refill(true, true, false);
    int row = -1;
    // Row indexes may shift when empty texts appear, so the row is found again by number. With
    // nothing selected the number is -1 and no row is chosen.
    if (selected > 0 && FindTextRow(selected, nullptr, &row))
        SelectRow(row);
}
