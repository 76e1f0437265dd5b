#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "designer/model/StateVfObject.h"
#include "designer/objects/SwitchSheetRules.h"
#include "designer/objects/ui/StateGeneralPage.h"

class CFilterEdit;
class CGeneralTagField;
class CVfSwitch;
class QSpinBox;

// The general page of the switch sheet: the tag the switch writes, its type (stepping a
// bit through positions, or writing one or two bit masks), the position count or bit
// number, the masks as binary bytes, the frame, the touch options and the states, whose
// labels follow the type and the number.
class CSwitchGeneral : public CStateGeneralPage {
    Q_OBJECT

public:
    explicit CSwitchGeneral(CObjectSheet& sheet);
    ~CSwitchGeneral() override;

    // EditObject: the record's values and deep copies of its states.
    void Load(CVfSwitch& record);

    void OnOK() override;

    // Handlers: tag, state selector, switch type, number and mask entry.
    void OnTagChanged();
    void OnStateChosen(int index);
    void OnSwitchType();
    void OnNumberChanged();
    void OnMaskEntry();

    CGeneralTagField& TagField() const { return *m_tag; }
    QComboBox* StateCombo() const { return m_stateCombo; }
    QButtonGroup* TypeGroup() const { return m_type; }
    QSpinBox* NumberSpin() const { return m_number; }
    QCheckBox* MaskEntryBox() const { return m_maskEntry; }
    QCheckBox* WrapAroundBox() const { return m_wrapAround; }
    // The mask edits: ON bytes 0 to 3 (bits 0-7 first), then OFF bytes 0 to 3.
    CFilterEdit* MaskEdit(int index) const { return m_maskEdits[static_cast<size_t>(index)]; }
    QLabel* NumberLabel() const { return m_numberLabel; }

protected:
    void Initialise() override;
    void ReadControls() override;
    void WriteControls() override;

private:
    void BuildControls();
    QWidget* BuildMaskRows();
    void TakeTag();
    void UpdateNumberRange();
    void UpdateEnabling();
    void FillStateSelector();
    void ReadMasksBack();
    SwitchSheetRules::MaskTexts MaskEditTexts() const;

    CVfSwitch* m_pRecord = nullptr;
    std::string m_strTag;
    int m_nSwitchType = 0;
    int m_nNumber = 0;
    int m_nWrapAround = 0;
    int m_nMaskEntry = 0;
    uint32_t m_maskOn = 0;
    uint32_t m_maskOff = 0;
    int m_nDataType = 0;
    // The record's own state count and the working states as padded, so that OK stores
    // no padding the user left untouched.
    size_t m_nStoredStates = 0;
    StateList m_padded;
    // Type, number and mask texts as the page first showed them.
    int m_nShownType = 0;
    int m_nShownNumber = 0;
    SwitchSheetRules::MaskTexts m_shownMasks;
    bool m_bWriting = false;

    CGeneralTagField* m_tag = nullptr;
    QButtonGroup* m_type = nullptr;
    QSpinBox* m_number = nullptr;
    QLabel* m_numberLabel = nullptr;
    QCheckBox* m_wrapAround = nullptr;
    QCheckBox* m_maskEntry = nullptr;
    std::array<CFilterEdit*, 8> m_maskEdits{};
    QLabel* m_upperLabel = nullptr;
    QLabel* m_lowerLabel = nullptr;
    QComboBox* m_stateCombo = nullptr;
};
