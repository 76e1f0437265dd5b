#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "designer/app/ui/CategorySelDlg.h"
#include "designer/app/ui/MyPropSheet.h"
#include "designer/model/StateVfObject.h"
#include "designer/tags/ui/TextEditContext.h"

class CCategorySelDlg;
class CFilterEdit;
class CPreviewStatic;
class CTextListCtrl;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

// Shows a text-mode state in the preview: its text by number, font slot, size, alignment
// and colours (no background drawn when the state's background is off).
void ShowTextStatePreview(CPreviewStatic& preview, const CStateVfObject& state);

// The text page of the object sheets: what each visual state of an object shows as text
// (a standard text), in which font slot of the edited language, size and alignment, in
// which colours, and its flags. The sheet hands it the states of its working copy; every
// change goes straight into the current state, so the sheet's Cancel discards them.
class CTextSelectPage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT
public:
    explicit CTextSelectPage(TextEditContext context = TextEditContext::Application(), QWidget* parent = nullptr);
    ~CTextSelectPage() override;

    // Before the page is shown: the states, the caller's current index, the state labels,
    // whether alignment is offered, whether it is the text object's page, and the flag of
    // choosing the state by number (may be null).
    void SetStates(StateList* states, int* currentState, QStringList labels, bool alignmentEnabled, bool textObject,
                   const int* numberChoice);
    // Picks a palette colour for a colour button: true with the chosen index. The palette
    // colour popup unless replaced; an empty picker makes the colour buttons do nothing.
    void SetColorPicker(std::function<bool(QWidget* button, int* index)> pick) { m_pickColor = std::move(pick); }

    void OnSetActive() override;
    bool OnKillActive() override;
    void OnCancel() override { CloseCategoryDlg(); }
    void OnOK() override { CloseCategoryDlg(); }

    // Buttons 1107 (define texts), 1108 (no text), 1289 (show empty), 1753 (categories),
    // the state choice (1374 and 1738), the font, size and alignment combo boxes, the
    // flags and the colour buttons.
    void OnDefineTexts();
    void OnNoText();
    void OnShowEmpty();
    void OnCategories();
    void OnCategoryDlgClosed();
    void OnStateChosen(int index);
    void OnStateNumberTyped();
    void OnFontChosen(int index);
    void OnSizeOrAlignmentChosen();
    void OnBackgroundOff();
    void OnFlag();
    void OnColor(bool foreground);

    CStateVfObject* CurrentState() const { return m_state; }
    CTextListCtrl* List() const { return m_list; }
    QComboBox* StateCombo() const { return m_stateCombo; }
    QLineEdit* StateNumber() const;
    QComboBox* FontCombo() const { return m_fontCombo; }
    QComboBox* SizeCombo() const { return m_sizeCombo; }
    QComboBox* AlignCombo() const { return m_alignCombo; }
    QCheckBox* BackgroundOffBox() const { return m_backgroundOff; }
    QCheckBox* Flag1Box() const { return m_flag1; }
    QCheckBox* Flag2Box() const { return m_flag2; }
    QPushButton* CategoryButton() const { return m_categories; }
    QPushButton* BackColorButton() const { return m_backColor; }
    CCategorySelDlg* CategoryDlg() const { return m_categoryDlg; }
    CPreviewStatic* Preview() const { return m_preview; }

private:
    void BuildControls();
    void ShowState();
    void FillFontControls();
    void ShowAttributes();
    void SelectStateText();
    void UpdatePreview();
    void TakeAttributes();
    void CloseCategoryDlg();
    void ShowColor(QPushButton* button, int index);

    TextEditContext m_context;
    StateList* m_states = nullptr;
    int* m_current = nullptr;
    int m_ownCurrent = 0;
    QStringList m_labels;
    bool m_alignmentEnabled = true;
    bool m_textObject = false;
    const int* m_numberChoice = nullptr;
    CStateVfObject* m_state = nullptr;
    int m_row = -1;
    int m_includeEmpty = 0;
    bool m_writingNumber = false;
    // Cleared while the page writes the state number field.
    int m_numberGuard = 1;
    std::vector<std::string> m_fontItems;
    std::vector<std::string> m_sizeItems;
    std::function<bool(QWidget*, int*)> m_pickColor;
    QPointer<CCategorySelDlg> m_categoryDlg;

    CTextListCtrl* m_list = nullptr;
    QPushButton* m_define = nullptr;
    QPushButton* m_noText = nullptr;
    QCheckBox* m_showEmpty = nullptr;
    QComboBox* m_stateCombo = nullptr;
    CFilterEdit* m_stateNumber = nullptr;
    QSpinBox* m_stateSpin = nullptr;
    QComboBox* m_fontCombo = nullptr;
    QComboBox* m_sizeCombo = nullptr;
    QComboBox* m_alignCombo = nullptr;
    QPushButton* m_foreColor = nullptr;
    QPushButton* m_backColor = nullptr;
    QCheckBox* m_backgroundOff = nullptr;
    QCheckBox* m_flag1 = nullptr;
    QCheckBox* m_flag2 = nullptr;
    CPreviewStatic* m_preview = nullptr;
    QPushButton* m_categories = nullptr;
};
