#pragma once

#include <cstdint>
#include <string>

#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/objects/DisableObjectRules.h"

class CPaletteColorButton;
class CVfDisableObj;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

// The condition page of every dynamic object's sheet: a bit tag whose value disables the
// object (with the look of the disabled object) and one whose value hides it. Whether the
// kind may be disabled follows the kind and values of the general page; the page applies
// these rules when shown, on each change and before it writes the record on OK.
class CDisableObject : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    explicit CDisableObject(QWidget* parent = nullptr);
    ~CDisableObject() override;

    // Set by the sheet's EditObject before it runs: the kind, the record's condition, the
    // sheet's mask number, the general page's frame style (before any translation) and,
    // where the kind needs them, its display mode and the value that allows disabling.
    void Setup(int kind, CVfDisableObj* disable, uint16_t* maskNumber, int* frameStyle, int* displayMode = nullptr,
               int* allowDisable = nullptr);

    void OnSetActive() override;
    void OnOK() override;

    // Handlers: the two check boxes, the look buttons, the colour button, the two combos
    // and the two browse buttons.
    void OnDisableBox();
    void OnHideBox();
    void OnModeChosen();
    void OnColor();
    void OnBrowse(bool hide);

    // The controls, for the window and for tests.
    QCheckBox* DisableBox() const { return m_disable.box; }
    QCheckBox* HideBox() const { return m_hide.box; }
    QComboBox* DisableCombo() const { return m_disable.combo; }
    QComboBox* HideCombo() const { return m_hide.combo; }
    QListWidget* DisableAddresses() const { return m_disable.addresses; }
    QListWidget* HideAddresses() const { return m_hide.addresses; }
    QPushButton* DisableBrowse() const { return m_disable.browse; }
    QPushButton* HideBrowse() const { return m_hide.browse; }
    QRadioButton* DisableValueButton(int index) const { return m_disable.values[index]; }
    QRadioButton* HideValueButton(int index) const { return m_hide.values[index]; }
    QRadioButton* ModeButton(int mode) const { return m_modeButtons[mode]; }
    CPaletteColorButton* ColorButton() const { return m_colorButton; }

    // The page's values (the members the controls exchange with).
    int m_nDisable = 0;
    int m_nHide = 0;
    int m_nMode = 0;
    int m_nDisableValue = 0;
    int m_nHideValue = 0;
    int m_nColor = 0;

private:
    // The controls of one condition.
    struct Condition {
        QCheckBox* box = nullptr;
        QComboBox* combo = nullptr;
        QListWidget* addresses = nullptr;
        QPushButton* browse = nullptr;
        QRadioButton* values[2] = {nullptr, nullptr};
        QButtonGroup* valueGroup = nullptr;
        QLabel* tagLabel = nullptr;
        QLabel* addressLabel = nullptr;
        std::string name;
    };

    void BuildControls();
    QWidget* BuildCondition(Condition& condition, int boxText, int value0Text, int value1Text);
    QWidget* BuildLook();
    void Initialise();
    void FillCombo(Condition& condition);
    void SelectTag(Condition& condition, const std::string& name);
    void TakeSelection(Condition& condition);
    void ClearCondition(Condition& condition);
    void EnableCondition(Condition& condition, bool enabled);
    void StoreTag(Condition& condition, std::string& recordTag);
    void ApplyRules();
    void ReadControls();
    void WriteControls();

    int m_nKind = 0;
    CVfDisableObj* m_pDisable = nullptr;
    uint16_t* m_pMaskNumber = nullptr;
    int* m_pAllow = nullptr;
    int* m_pFrameStyle = nullptr;
    int* m_pDisplayMode = nullptr;
    bool m_bInitialised = false;

    Condition m_disable;
    Condition m_hide;
    QLabel* m_lookLabel = nullptr;
    QButtonGroup* m_modeGroup = nullptr;
    QRadioButton* m_modeButtons[DisableObjectRules::kModeCount] = {};
    QLabel* m_colorLabel = nullptr;
    CPaletteColorButton* m_colorButton = nullptr;
};
