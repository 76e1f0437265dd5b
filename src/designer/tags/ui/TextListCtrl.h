#pragma once

#include <QFont>
#include <QTreeWidget>
#include <optional>
#include <string>
#include <vector>

#include "designer/app/TextColumnOrder.h"
#include "designer/model/OneText.h"

class CFuncs;
class CTextRowDelegate;

// A list of the numbered texts of one text list: number, text and (optionally) character
// set in a column order shared by every list that remembers it. Each row stands for one
// number in one character set; its text is drawn in the font of its character set.
class CTextListCtrl : public QTreeWidget {
    Q_OBJECT
public:
    // The fonts are the application's, one per catalogue character set.
    CTextListCtrl(const CFuncs& funcs, QWidget* parent = nullptr);

    // The order every remembering list shares for the run: the application's while it
    // lives.
    static uint32_t& SharedColumnOrder();

    // Fonts by character-set index; an empty entry (a set without a font) and an empty
    // list draw in the list's own font.
    using FontList = std::vector<std::optional<QFont>>;
    void SetFontEntries(FontList fonts) { m_fonts = std::move(fonts); }
    void SetFontList(const std::vector<QFont>& fonts);
    // The application's fonts of the catalogue's character sets, in catalogue order.
    static FontList ApplicationFonts(const CFuncs& funcs);
    // The entry of the set; entry 0 beyond the list; null for an empty list or entry.
    const QFont* GetCharsetFont(int charset) const;

    // Rebuilds the rows (and the columns when asked). A null list keeps the current one, an
    // empty caption the current caption; -1 for the column indexes takes the shared order.
    void FillTexts(bool rebuildColumns, bool includeEmpty, const TextList* texts, const QString& caption,
                   int textColumn, int numberColumn, int charsetColumn, bool widen, bool remember);

    // The text of a row; null, *number 0, *row -1 and text empty when there is none.
    const COneText* GetRowText(int* row, int* number, std::string* text, int* charset = nullptr) const;
    // Selects the row of the record (or of the number's text); *row -1 when no row shows
    // it in that character set. Returns the record.
    const COneText* SelectText(int* row, std::string* text, const COneText* record, int number);
    // The first row, top down, whose text has that number; false and *row -1 when none.
    bool FindTextRow(int number, std::string* text = nullptr, int* row = nullptr, int* charset = nullptr) const;
    // The number of the first selected row; -1, *row -1 and null when none.
    int GetSelectedText(int* row = nullptr, const COneText** record = nullptr) const;
    // Replaces (keep false) or adds the row at the position, and selects it.
    void UpdateTextRow(int* row, int position, int number, int charset, const std::string& text, bool keep);
    void DeselectRow(int row);
    void SelectRow(int row);
    // After rowChanged: true when the selected row is a text other than the current row
    // (number 1 or more, still in the list); the current row and the given outputs are
    // then set. Otherwise nothing changes.
    bool OnItemChanged(int* currentRow, std::string* text = nullptr, int* number = nullptr, int* charset = nullptr,
                       const COneText** record = nullptr);
    // The text column takes the width the other columns leave.
    void FitTextColumn();
    // The row height of the profile ("TextListCtrl"/"item height"), read once.
    int EnsureItemHeight();
    // Selected rows are highlighted while the list has no focus too.
    void SetShowSelectionAlways(bool always);

    const CTextColumnOrder& ColumnOrder() const { return m_order; }

signals:
    // The selected row changed, by a click or by the program.
    void rowChanged();

protected:
    // The text column is fitted again whenever the layout gives the list its width.
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnColumnClick(int column);
    void Refill(bool rebuildColumns, bool includeEmpty, bool widen);
    void BuildColumns();
    void SetRowCells(QTreeWidgetItem* item, int number, int charset, const std::string& text);
    const COneText* FindText(int number) const;
    QTreeWidgetItem* NewRow(int number, int charset, const std::string& text);
    int OtherColumnsWidth() const;
    int HeaderFitWidth(int minimum, const QString& header) const;

    const CFuncs& m_funcs;
    CTextRowDelegate* m_delegate = nullptr;
    FontList m_fonts;
    CTextColumnOrder m_order{2, 0, 1};
    bool m_remember = true;
    QString m_caption;
    int m_rowHeight = -1;
    // The text column's width after a widening fill, which a later fit keeps (0 for none).
    int m_widenedWidth = 0;
    const TextList* m_texts = nullptr;
};
