#pragma once

#include <QWidget>
#include <vector>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/tags/TagSearch.h"
#include "designer/tags/ui/TagSheetContext.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

// The second page of the find sheet: every object of a kind in all masks whose value (tag,
// mask, picture, text ...) matches, with its mask and position.
class CSearchObjPage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    CSearchObjPage(CMyPropSheet& sheet, TagSheetContext context);

    void OnCancel() override;

    QComboBox* KindCombo() const { return m_kind; }
    QComboBox* ValueCombo() const { return m_value; }
    QLabel* ValueCaption() const { return m_caption; }
    QCheckBox* WholeValue() const { return m_whole; }
    QTreeWidget* Results() const { return m_results; }
    const std::vector<COneSearchHit>& Hits() const { return m_hits; }

    void OnSearch();
    void OnColumnClick(int column);

private:
    int ChosenKind() const;
    void FillValueCombo();
    void FillResultList(bool rebuildColumns);

    CMyPropSheet& m_sheet;
    TagSheetContext m_context;
    QComboBox* m_kind;
    QComboBox* m_value;
    QLabel* m_caption;
    QCheckBox* m_whole;
    QPushButton* m_search;
    QTreeWidget* m_results;
    std::vector<COneSearchHit> m_hits;
    SearchColumns m_columns;
};
