#pragma once

#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/tags/ui/TagSheetContext.h"

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;

// The first page of the find sheet: where a tag, or the tags whose names hold a text, are
// used in the places the check boxes choose.
class CSearchTagDlg : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    CSearchTagDlg(CMyPropSheet& sheet, TagSheetContext context);

    void OnCancel() override;

    QComboBox* SearchCombo() const { return m_text; }
    QListWidget* Results() const { return m_results; }
    QCheckBox* WholeName() const { return m_whole; }
    // Masks, passwords, print forms, blocks, limits, system message (the scope bits).
    QCheckBox* ScopeBox(int bit) const { return m_scope[static_cast<size_t>(bit)]; }
    QPushButton* SearchButton() const { return m_search; }

    void OnSearch();

private:
    int ScopeBits() const;
    void UpdateSearchButton();
    void OnScopeChanged();

    CMyPropSheet& m_sheet;
    TagSheetContext m_context;
    QComboBox* m_text;
    QListWidget* m_results;
    QCheckBox* m_whole;
    std::array<QCheckBox*, 6> m_scope{};
    QPushButton* m_search;
    bool m_bCrossReferenceBuilt = false;
};

// Adds the tag usage page and the object page to the find sheet.
void AddFindSheetPages(CMyPropSheet& sheet, const TagSheetContext& context);
