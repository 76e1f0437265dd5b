#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/tags/TagSheetRules.h"
#include "designer/tags/ui/TagSheetContext.h"

class CFilterEdit;
class COneTagInfo;
class QButtonGroup;
class QComboBox;
class QPushButton;
class QTreeWidget;

// The first page of the tag property sheet: one of the three tag lists, where tags are
// added, numbered on, renamed and deleted, and each tag's data type, class and format set.
// Its rows mirror the project list in the project's order.
class CTagFormat : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    CTagFormat(CMyPropSheet& sheet, TagSheetContext context);

    void OnSetActive() override;
    bool OnKillActive() override;
    void OnCancel() override;

    QTreeWidget* TagList() const { return m_list; }
    CFilterEdit* NameField() const { return m_name; }
    QPushButton* Button(int id) const;
    QButtonGroup* ListGroup() const { return m_listGroup; }
    QButtonGroup* TypeGroup() const { return m_typeGroup; }
    QButtonGroup* ClassGroup() const { return m_classGroup; }
    QComboBox* FormatCombo() const { return m_format; }

    void OnAdd();
    void OnDuplicate();
    void OnRename();
    void OnDelete();

private:
    void Build();
    void FillTagList(const std::string& name);
    void SelectTag(const std::string& name);
    void StoreCurrentTag();
    void ShowSettings(const TagSettings& settings);
    TagSettings ShownSettings() const;
    COneTagInfo* CurrentTag() const;
    std::vector<std::string> SelectedNames() const;
    bool ConfirmTypedName();
    void BuildCrossReference();
    void SetNameField(const std::string& name);
    void UpdateControls();
    void OnListKindChanged(int list);
    void OnTypeOrClassChanged();
    void OnFormatChanged();
    void OnSelectionChanged();
    void OnNameChanged();
    void OnSheetClosed();

    CMyPropSheet& m_sheet;
    TagSheetContext m_context;
    CFilterEdit* m_name;
    QTreeWidget* m_list;
    QButtonGroup* m_listGroup;
    QButtonGroup* m_typeGroup;
    QButtonGroup* m_classGroup;
    QComboBox* m_format;
    QPushButton* m_add;
    QPushButton* m_duplicate;
    QPushButton* m_rename;
    QPushButton* m_delete;
    int m_nList = 0;
    std::string m_strCurrentName;
    TagSettings m_atSelection;
    // What the controls showed for the current tag once it was selected: a store while they
    // still show it writes nothing, so a value the page cannot show is kept as stored.
    TagSettings m_shownAtSelection;
    bool m_bCrossReferenceBuilt = false;
    bool m_bFilling = false;
};
