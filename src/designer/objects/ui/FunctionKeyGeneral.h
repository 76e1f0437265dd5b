#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/objects/FunctionKeySheetRules.h"

class CFrameChoiceBox;
class CObjectSheet;
class CStatePageControl;
class CTouchOptionBoxes;
class CVantrelDoc;
class CVfFctKey;
class COneFunc;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;

// The general page of the function key sheet: the catalogue function by category, its two
// parameters, the frame, the display mode of the two states and the touch options.
class CFunctionKeyGeneral : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    CFunctionKeyGeneral(CObjectSheet& sheet, QWidget* parent = nullptr);
    ~CFunctionKeyGeneral() override;

    // The record's values into the page; the document is the mask that holds the key (its
    // mode, its recipes and curve diagrams), none when there is none.
    void Load(CVfFctKey& record, CVantrelDoc* document);
    // Shows the colour page in place of the text page for a key with its own text; the
    // sample text is the function's name.
    void SetColorPageShower(std::function<void(StateList& states, const std::string& sample)> show)
    {
        m_showColorPage = std::move(show);
    }

    int* FrameChoicePtr() { return &m_frameChoice; }
    int* DisplayModePtr() { return &m_displayMode; }
    const COneFunc* CurrentFunction() const { return m_function; }
    CStatePageControl& States() { return *m_states; }

    void OnSetActive() override;
    bool OnKillActive() override;
    bool OnApply() override;
    void OnOK() override;
    void OnCancel() override;

    void OnCategoryChange();
    void OnFunctionChange();
    void OnParameterChosen(int which);
    void OnParameterTyped(int which);
    void OnDisplayMode();
    void OnStateChoice(int choice);

    QComboBox* CategoryCombo() const { return m_category; }
    QComboBox* FunctionCombo() const { return m_functionCombo; }
    QComboBox* ParameterCombo(int which) const { return m_parameters[static_cast<size_t>(which)]; }
    QLabel* ParameterLabel(int which) const { return m_parameterLabels[static_cast<size_t>(which)]; }
    QLineEdit* CodeText() const { return m_code; }
    QComboBox* DisplayModeCombo() const { return m_displayModeCombo; }
    QRadioButton* StateButton(int choice) const { return m_stateButtons[static_cast<size_t>(choice)]; }
    QRadioButton* FrameButton(int choice) const;
    QCheckBox* DelayedBox() const;
    QCheckBox* DoubleBox() const;
    QCheckBox* OptionBox() const { return m_option; }

private:
    void BuildControls();
    // The rows of the category, function and parameters; the next row.
    int BuildFunctionControls(QGridLayout& grid);
    // The display mode, the state choice with the colour button, and the preview from the
    // row on; the next row.
    int BuildStateControls(QGridLayout& grid, int row);
    void Initialise();
    void FillFunctions(bool advance);
    void ShowFunction();
    void ShowParameter(int which);
    void UpdatePages(bool resetPictures);
    void RefreshPage(bool readControls = true);
    void Enable();
    void ReadControls();
    void WriteControls();
    FunctionKeyRules::Placement PlacementOfDocument() const;
    void CollectMaskLists();
    bool OwnText() const;
    std::string StoredParameter(int which) const;

    CObjectSheet& m_sheet;
    CStatePageControl* m_states;
    CVfFctKey* m_record = nullptr;
    CVantrelDoc* m_document = nullptr;
    std::function<void(StateList&, const std::string&)> m_showColorPage;

    int m_delayedTouch = 0;
    int m_doubleTouch = 0;
    int m_displayMode = 0;
    int m_stateChoice = 0;
    int m_frameChoice = 0;
    int m_optionValue = 0;
    int m_initializing = 1;
    bool m_initialised = false;
    bool m_writing = false;
    int m_categoryIndex = 0;
    int m_functionNumber = 0;
    const COneFunc* m_function = nullptr;
    std::array<std::string, 2> m_parameterTexts;
    std::vector<std::string> m_functionEntries;
    FunctionKeyRules::ParameterSources m_sources;
    bool m_maskListsCollected = false;

    QComboBox* m_category = nullptr;
    QComboBox* m_functionCombo = nullptr;
    QLineEdit* m_code = nullptr;
    std::array<QComboBox*, 2> m_parameters{};
    std::array<QLabel*, 2> m_parameterLabels{};
    QComboBox* m_displayModeCombo = nullptr;
    std::array<QRadioButton*, 2> m_stateButtons{};
    CFrameChoiceBox* m_frame = nullptr;
    CTouchOptionBoxes* m_touch = nullptr;
    QCheckBox* m_option = nullptr;
    QLabel* m_previewLabel = nullptr;
};
