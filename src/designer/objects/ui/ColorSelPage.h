#pragma once

#include <string>
#include <vector>

#include <QStringList>
#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/model/StateVfObject.h"
#include "designer/tags/ui/TextEditContext.h"

class COneTagInfo;
class CPaletteColorButton;
class CPreviewStatic;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;

// The colour page of the sheets whose objects show a value or a text in one to three
// states: text colour, background colour and blinking per state; font, size and
// alignment shared by all states. It works straight on the sheet's working states (there
// is no OK of its own), so the sheet's Cancel discards what it changed.
class CColorSelPage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    explicit CColorSelPage(TextEditContext context = TextEditContext::Application(), QWidget* parent = nullptr);

    // The states, their labels (one per edited state, at most three), the tag whose limits
    // give the sample texts (or nullptr), the sample text without a tag (nullptr: none),
    // whether blinking is allowed and whether the alignment is shown.
    void SetStates(StateList* states, QStringList labels, const COneTagInfo* tag, const std::string* sampleText,
                   bool blinkAllowed, bool alignmentShown);

    void OnSetActive() override;

    // Handlers: font, size and alignment combos, the state radios, the colour buttons and
    // the blink check boxes.
    void OnFontChosen();
    void OnSizeChosen();
    void OnAlignmentChosen();
    void OnStateChosen(int index);
    void OnColor(bool text);
    void OnBlink();

    int CurrentIndex() const { return m_nCurrent; }
    CStateVfObject* CurrentState() const { return m_pState; }
    QComboBox* FontCombo() const { return m_fontCombo; }
    QComboBox* SizeCombo() const { return m_sizeCombo; }
    QComboBox* AlignCombo() const { return m_alignCombo; }
    QRadioButton* StateButton(int index) const { return m_stateButtons[index]; }
    QCheckBox* BlinkTextBox() const { return m_blinkText; }
    QCheckBox* BlinkBackBox() const { return m_blinkBack; }
    CPaletteColorButton* TextColorButton() const { return m_textColor; }
    CPaletteColorButton* BackColorButton() const { return m_backColor; }
    CPreviewStatic* Preview() const { return m_preview; }

private:
    void BuildControls();
    int EditedCount() const;
    void TakeCurrentState();
    void FillFonts();
    void ShowStateValues();
    void UpdatePreview();
    int Language() const;

    TextEditContext m_context;
    StateList* m_pStates = nullptr;
    QStringList m_labels;
    const COneTagInfo* m_pTag = nullptr;
    std::string m_sampleText;
    bool m_bBlinkAllowed = true;
    bool m_bAlignmentShown = true;
    int m_nCurrent = -1;
    CStateVfObject* m_pState = nullptr;
    std::vector<std::string> m_fontItems;
    std::vector<std::string> m_sizeItems;

    QComboBox* m_fontCombo = nullptr;
    QComboBox* m_sizeCombo = nullptr;
    QComboBox* m_alignCombo = nullptr;
    QLabel* m_alignLabel = nullptr;
    CPreviewStatic* m_preview = nullptr;
    CPaletteColorButton* m_textColor = nullptr;
    CPaletteColorButton* m_backColor = nullptr;
    QCheckBox* m_blinkBack = nullptr;
    QCheckBox* m_blinkText = nullptr;
    QGroupBox* m_stateFrame = nullptr;
    QButtonGroup* m_stateGroup = nullptr;
    QRadioButton* m_stateButtons[3] = {};
};
