#pragma once

#include <array>

#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/objects/BargraphSheetRules.h"

class CBargraphGeneral;
class CFilterEdit;
class CObjectSheet;
class CPaletteColorButton;
class CPreviewStatic;
class CVfBargraph;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

// The options page of the bargraph sheet: up to three limit marks, each a constant or the
// value of a tag, the background and the three bar colours with their previews, and the
// three blink options. The lower mark must lie below the upper one when both are constants.
class CBarOptionsPage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    CBarOptionsPage(CObjectSheet& sheet, CBargraphGeneral& general);

    void Load(CVfBargraph& record);

    void OnSetActive() override;
    bool OnKillActive() override;
    bool OnApply() override;
    void OnOK() override;

    // The controls of one mark (BargraphSheetRules::Mark).
    struct MarkControls {
        QButtonGroup* source = nullptr;
        QRadioButton* constantButton = nullptr;
        QRadioButton* tagButton = nullptr;
        CFilterEdit* constant = nullptr;
        QComboBox* tag = nullptr;
        QPushButton* browse = nullptr;
    };
    const MarkControls& Mark(int mark) const { return m_marks[static_cast<size_t>(mark)]; }
    QRadioButton* MarksOffButton() const { return m_marksOff; }
    QRadioButton* MarksOnButton() const { return m_marksOn; }
    QCheckBox* OptionBox(int bit) const { return m_optionBoxes[static_cast<size_t>(bit)]; }
    CPaletteColorButton* ColorButton(int index) const { return m_colors[static_cast<size_t>(index)]; }
    CPreviewStatic* Preview(int index) const { return m_previews[static_cast<size_t>(index)]; }
    const BargraphSheetRules::OptionValues& Values() const { return m_values; }

    // Handlers: the marks switch, a mark's source, its tag combo and browse button, a colour
    // button (0 background, 1 to 3 bar colours) and the option boxes.
    void OnMarksSwitch();
    void OnMarkSource(int mark);
    void OnMarkTag(int mark);
    void OnMarkBrowse(int mark);
    void OnColor(int index);
    void OnOption();

private:
    void BuildControls();
    QWidget* BuildMark(int mark, unsigned caption);
    void PrepareMark(int mark);
    void ReadControls();
    void WriteControls();
    void UpdatePreviews();
    void UpdateInputClasses();
    void UpdateMarkControls();
    bool Validate();
    int* ColorOf(int index);

    CObjectSheet& m_sheet;
    CBargraphGeneral& m_general;
    CVfBargraph* m_pRecord = nullptr;
    BargraphSheetRules::OptionValues m_values;
    int m_nMarksOn = 0;
    std::array<int, BargraphSheetRules::kMarkCount> m_sourceRadios{};
    bool m_bInitialised = false;

    QButtonGroup* m_marksSwitch = nullptr;
    QRadioButton* m_marksOff = nullptr;
    QRadioButton* m_marksOn = nullptr;
    std::array<MarkControls, BargraphSheetRules::kMarkCount> m_marks;
    std::array<CPaletteColorButton*, 4> m_colors{};
    std::array<CPreviewStatic*, 4> m_previews{};
    std::array<QCheckBox*, 3> m_optionBoxes{};
};
