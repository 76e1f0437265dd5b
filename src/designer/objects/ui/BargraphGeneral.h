#pragma once

#include <string>

#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/objects/BargraphSheetRules.h"

class CFrameChoiceBox;
class CFunctionField;
class CGeneralTagField;
class CObjectSheet;
class COneTagInfo;
class CPaletteColorButton;
class CVfBargraph;
class QButtonGroup;
class QCheckBox;
class QSpinBox;

// The general page of the bargraph sheet: the tag shown, the panel function started on
// touch with its touch options, the bar's direction, the frame, and the scale (side,
// colour, divisions).
class CBargraphGeneral : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    explicit CBargraphGeneral(CObjectSheet& sheet);

    // From the sheet's EditObject: the record and its values.
    void Load(CVfBargraph& record);

    void OnSetActive() override;
    bool OnKillActive() override;
    bool OnApply() override;
    void OnOK() override;

    // The page's values; the condition page reads the function code (it allows disabling)
    // and the frame choice through these.
    int* FunctionPtr() { return &m_values.function; }
    int* FrameChoicePtr() { return &m_values.frameChoice; }
    // The tag of the current name; nullptr when the name is no tag.
    const COneTagInfo* CurrentTag() const { return m_pTag; }

    CGeneralTagField* TagField() const { return m_tag; }
    CFunctionField* FunctionField() const { return m_function; }
    CFrameChoiceBox* FrameGroup() const { return m_frame; }
    QButtonGroup* DirectionGroup() const { return m_direction; }
    QCheckBox* ScaleABox() const { return m_scaleA; }
    QCheckBox* ScaleBBox() const { return m_scaleB; }
    QCheckBox* KeptOptionBox() const { return m_kept; }
    QSpinBox* DivisionsSpin() const { return m_divisions; }
    CPaletteColorButton* ScaleColorButton() const { return m_scaleColor; }

    // Handlers: the tag, a scale side, the scale colour, and a change that refreshes.
    void OnTagChanged();
    void OnScaleSide(bool sideA);
    void OnScaleColor();
    void Refresh();

private:
    void BuildControls();
    void Initialise();
    void ReadControls();
    void WriteControls();
    void EnableScale(bool enabled);

    CObjectSheet& m_sheet;
    CVfBargraph* m_pRecord = nullptr;
    BargraphSheetRules::GeneralValues m_values;
    std::string m_tagName;
    const COneTagInfo* m_pTag = nullptr;
    bool m_bInitialised = false;

    CGeneralTagField* m_tag = nullptr;
    CFunctionField* m_function = nullptr;
    CFrameChoiceBox* m_frame = nullptr;
    QButtonGroup* m_direction = nullptr;
    QCheckBox* m_scaleA = nullptr;
    QCheckBox* m_scaleB = nullptr;
    QCheckBox* m_kept = nullptr;
    QSpinBox* m_divisions = nullptr;
    CPaletteColorButton* m_scaleColor = nullptr;
};
