#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <string>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/tags/ui/TagSheetContext.h"

class CFilterEdit;
class COneTagInfo;
class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTreeWidget;

// The third page of the tag property sheet: how a value tag is shown, in format A and in
// its format B: scaling, unit text, decimals and width. The names of the ten formats B are
// the project's and can be renamed here.
class CTagUnits : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    CTagUnits(CMyPropSheet& sheet, TagSheetContext context);

    void OnSetActive() override;
    bool OnKillActive() override;
    void OnCancel() override;

    QTreeWidget* TagList() const { return m_list; }
    QButtonGroup* ShownFormatGroup() const { return m_shownGroup; }
    QComboBox* FormatBCombo() const { return m_formatB; }
    QButtonGroup* ScalingGroup() const { return m_scalingGroup; }
    CFilterEdit* Multiplier() const { return m_multiplier; }
    CFilterEdit* Divisor() const { return m_divisor; }
    CFilterEdit* Offset() const { return m_offset; }
    QLabel* MaximumText() const { return m_maximum; }
    QLabel* MinimumText() const { return m_minimum; }
    QSpinBox* Decimals() const { return m_decimals; }
    QSpinBox* Width() const { return m_width; }
    QLabel* UnitText() const { return m_unitText; }
    QPushButton* ChooseUnitText() const { return m_chooseUnit; }

    // The rename of the chosen format B (the name dialog's result); false when refused.
    bool RenameFormatB(const QString& name);

private:
    void Build();
    void FillTagList(const std::string& name);
    void SelectTag(const std::string& name);
    void LoadShownFormat();
    void StoreShownFormat();
    void ShowUnitText(int number);
    void ShowLimitTexts();
    void UpdateControls();
    COneTagInfo* CurrentTag() const;
    int ShownRepresentation() const;
    void OnSelectionChanged();
    void OnShownFormatChanged();
    void OnFormatBChoiceChanged(int index);
    void OnRenameClicked();
    void OnScalingModeChanged(int mode);
    void OnNumberChanged();
    void OnWidthChanged();
    // Button 1261: the text list dialog picks the shown format's unit text.
    void OnChooseUnitText();

    CMyPropSheet& m_sheet;
    TagSheetContext m_context;
    QTreeWidget* m_list;
    QButtonGroup* m_shownGroup;
    QComboBox* m_formatB;
    QPushButton* m_rename;
    QButtonGroup* m_scalingGroup;
    CFilterEdit* m_multiplier;
    CFilterEdit* m_divisor;
    CFilterEdit* m_offset;
    QLabel* m_formatName;
    QLabel* m_maximum;
    QLabel* m_minimum;
    QLabel* m_rawMaximum;
    QLabel* m_rawMinimum;
    QLabel* m_unitText;
    QPushButton* m_chooseUnit;
    QSpinBox* m_decimals;
    QSpinBox* m_width;
    std::string m_strCurrentName;
    bool m_bFilling = false;
    // The scaling the fields showed once the shown format was loaded: while they still show
    // it, storing the format writes nothing (widths and samples stay as stored).
    struct ShownScaling {
        int mode = 0;
        QString multiplier;
        QString divisor;
        QString offset;
        bool operator==(const ShownScaling&) const = default;
    };
    ShownScaling Shown() const;
    std::optional<ShownScaling> m_shownAtLoad;
    // The format (1 or 2) the fields show.
    int m_loadedRepresentation = 1;
};
