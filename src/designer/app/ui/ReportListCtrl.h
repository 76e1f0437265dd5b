#pragma once

#include <functional>

#include <QTreeWidget>

class COneFormEntry;
class CProjectData;
class QFont;

// The report list of a print form's entries: line number (from 0), the entry's standard
// text drawn in the font of the text's own character set, the tag name and the tag's
// type abbreviation. One line per entry; the caller keeps entries and lines in step.
class CReportListCtrl : public QTreeWidget {
    Q_OBJECT

public:
    // The font a text of that character set (an index of the function catalogue) is
    // drawn with; nullptr keeps the list's own font.
    using CharsetFontLookup = std::function<const QFont*(int charsetIndex)>;

    // Operations of SetEntry.
    enum Operation { Append = 0, Update = 1, Replace = 2, Delete = 3, Insert = 4 };

    // The fonts are the application's text-list fonts of the catalogue's character sets.
    explicit CReportListCtrl(QWidget* parent = nullptr);

    // The project whose tags and current-language standard texts the lines show; the
    // application's project unless set.
    void SetProject(CProjectData* project) { m_project = project; }
    void SetFontLookup(CharsetFontLookup lookup) { m_fontLookup = std::move(lookup); }

    // Deletes all columns, shows the vertical scroll bar and inserts the first count (up
    // to 4) of: 0 text 792, width 35; 1 text 793, the client width less 162; 2 text 794,
    // width 87; 3 text 795, width 40; all left-aligned.
    void SetupColumns(int count);

    // Append (the index becomes the line count), update or replace the line at the index,
    // delete it, or insert before it. Except for delete the entry's tag is looked up in
    // the project (an unknown tag name is cleared in the entry) and its text in the
    // standard texts. Lines from the index on are renumbered after append, delete and
    // insert; then the line at the index (-1 read as 0) is selected and scrolled into
    // view. Deleting an index that is no line makes the index -1. 1 done; 0 without an
    // entry, or for an update of an index that is no line.
    int SetEntry(int operation, int& index, COneFormEntry* entry);

    // The selection moved to a line (or -1 when it was cleared): a line other than the
    // remembered one becomes the remembered index and is selected (1); a cleared
    // selection clears the line's states (0).
    int OnItemChanged(int line, int& selected);

    // Selects, focuses and scrolls to the line; -1 reads as 0; an index beyond the lines
    // leaves none selected.
    void SelectLine(int index);

    // The type abbreviation of a tag data type: B, W, DW, Err, Bit, ?? for 0 to 5, else "".
    static QString TypeAbbreviation(int dataType);

signals:
    // The user moved the selection to a line.
    void SelectionMoved(int line);

private:
    CProjectData* Project() const;
    void FillLine(QTreeWidgetItem* line, int index, COneFormEntry& entry);
    void Renumber(int from);

    CProjectData* m_project = nullptr;
    CharsetFontLookup m_fontLookup;
    int m_nSelected = -1;
    bool m_bSelecting = false;
};
