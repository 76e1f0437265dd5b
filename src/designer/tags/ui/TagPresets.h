#pragma once

#include <QWidget>
#include <QString>
#include <array>
#include <optional>
#include <string>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/tags/TagSheetRules.h"
#include "designer/tags/ui/TagSheetContext.h"

class CFilterEdit;
class COneTagInfo;
class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

// The second page of the tag property sheet: how a value tag's limits are defined (type
// range, constants, or other tags), its preset, and a bit tag's preset bit.
class CTagPresets : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    CTagPresets(CMyPropSheet& sheet, TagSheetContext context);

    void OnSetActive() override;
    bool OnKillActive() override;
    void OnCancel() override;

    QTreeWidget* TagList() const { return m_list; }
    QButtonGroup* ListGroup() const { return m_listGroup; }
    QButtonGroup* ModeGroup() const { return m_modeGroup; }
    QButtonGroup* BitGroup() const { return m_bitGroup; }
    // Maximum, upper limit, preset, lower limit, minimum.
    CFilterEdit* ValueField(int field) const { return m_values[static_cast<size_t>(field)]; }
    // Maximum, upper limit, lower limit, minimum.
    QComboBox* SourceCombo(int index) const { return m_sources[static_cast<size_t>(index)]; }
    QPushButton* LimitGroupButton() const { return m_groups; }

    // Writes the page into the tag; false (with the rule's message) keeps the page.
    bool StoreTagPresets();

private:
    void Build();
    void FillTagList(const std::string& name);
    void SelectTag(const std::string& name);
    void LoadTagPresets();
    void FillLimitTagCombos();
    void UpdateControls();
    COneTagInfo* CurrentTag() const;
    bool IsValueList() const { return m_nList == 0; }
    LimitValues ShownValues() const;
    void ShowValues(const LimitValues& values);
    void FocusLabel(int label);
    void OnSelectionChanged();
    void OnListKindChanged(int id);
    void OnModeChanged(int mode);
    void OnBitPresetChanged(int preset);
    void OnLimitGroups();
    void OnSheetClosed();
    // What the fields, source combos and bit radios show of the current tag.
    struct ShownPresets {
        std::array<QString, 5> values;
        std::array<int, 4> sources{};
        int bitPreset = 0;
        bool operator==(const ShownPresets&) const = default;
    };
    ShownPresets Shown() const;

    CMyPropSheet& m_sheet;
    TagSheetContext m_context;
    QTreeWidget* m_list;
    QButtonGroup* m_listGroup;
    QButtonGroup* m_modeGroup;
    QButtonGroup* m_bitGroup;
    std::array<CFilterEdit*, 5> m_values{};
    std::array<QLabel*, 5> m_labels{};
    std::array<QComboBox*, 4> m_sources{};
    std::array<std::string, 4> m_keptSources;
    QPushButton* m_groups;
    int m_nList = 0;
    std::string m_strCurrentName;
    bool m_bFilling = false;
    // What the controls showed once the current tag was selected (none after a mode change
    // gave new values): while they still show it, the tag is kept as stored.
    std::optional<ShownPresets> m_shownAtSelection;
    // The page wrote a tag in this run of the sheet.
    bool m_bWroteTag = false;
};
