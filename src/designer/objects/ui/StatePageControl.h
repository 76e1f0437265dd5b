#pragma once

#include <functional>
#include <vector>

#include <QObject>
#include <QStringList>

#include "designer/model/StateVfObject.h"

class CObjectSheet;
class CPaletteColorButton;
class CPreviewStatic;
class QWidget;

// The machinery of a general page whose object shows states by a display mode (0 texts,
// 1 colours, 2 bitmaps, 3 and 4 without a state page): the working copies of the states,
// their labels, the current state, the colour button of colour mode and the preview. The
// page builds its own controls, places ColorButton() and Preview() among them, and gives
// the control the functions that read its controls into its values and write them back.
// OK moves the working states into the record; Cancel deletes them.
//
// A general page uses it so: EditObject calls LoadStates(record.m_states); the page's first
// OnSetActive writes its controls, calls ApplyDisplayMode(mode) while IsFirstRun() and
// then EndFirstRun(); later activations call OnPageActive(); the display-mode combo calls
// ApplyDisplayMode, the state selector SelectState; OnOK calls MoveStatesInto(record's
// states) and OnCancel DiscardStates().
class CStatePageControl : public QObject {
    Q_OBJECT

public:
    // The colour button and the preview are made as children of the page.
    CStatePageControl(CObjectSheet& sheet, QWidget* page);
    ~CStatePageControl() override;

    // The page's exchange with its controls; either may be empty.
    void SetControlExchange(std::function<void()> readControls, std::function<void()> writeControls);
    // The state selector's widgets and the preview's label, which the mode enables.
    void SetSelectorWidgets(std::vector<QWidget*> selector, QWidget* previewLabel);
    // The labels of the states ("OFF" and "ON" for two-state kinds).
    void SetLabels(QStringList labels) { m_kindLabels = std::move(labels); }
    static QStringList OnOffLabels();
    // What the text page is told (alignment offered, choice of the state by number) and
    // what the bitmap page is told (its option value, its index-mode integer).
    void SetTextPageOptions(bool alignment, const int* numberChoice);
    void SetBitmapPageOptions(int option, int* indexMode);

    // Deep copies of the record's states become the working states.
    void LoadStates(const StateList& record);
    StateList& States() { return m_states; }
    int CurrentIndex() const { return m_nCurrent; }
    int* CurrentIndexPtr() { return &m_nCurrent; }
    CStateVfObject* CurrentState() const { return m_pCurrent; }
    // The label array the state page was given (empty while none is shown).
    const QStringList& Labels() const { return m_labels; }

    CPaletteColorButton* ColorButton() const { return m_colorButton; }
    CPreviewStatic* Preview() const { return m_preview; }

    // 1 until the page has finished its first initialisation.
    bool IsFirstRun() const { return m_bFirstRun != 0; }
    void EndFirstRun() { m_bFirstRun = 0; }

    // The display-mode combo changed (and once at initialisation, while the first-run
    // flag is set): the state page of the mode replaces the previous one. The states'
    // pictures are reset for the mode unless told not to (a kind that re-applies its mode
    // for another reason keeps them).
    void ApplyDisplayMode(int mode, bool resetPictures = true);
    int DisplayMode() const { return m_nMode; }
    // Shows the current state by the mode; readControls first unless told not to.
    void Refresh(bool readControls = true);
    // The state selector chose a state.
    void SelectState(int index);
    // The colour button of colour mode was clicked.
    void OnColorButton();
    // The page became active again: the current state by its index, then a refresh.
    void OnPageActive();

    // OK: the record's states are deleted and the working states move into it, in order.
    void MoveStatesInto(StateList& record);
    // Cancel: the working states are deleted.
    void DiscardStates();

private:
    void TakeCurrentState();
    void ShowTextPreview();
    void ShowPicturePreview();
    void ReadControls();
    void WriteControls();

    CObjectSheet& m_sheet;
    StateList m_states;
    QStringList m_kindLabels;
    QStringList m_labels;
    int m_nCurrent = 0;
    CStateVfObject* m_pCurrent = nullptr;
    CPaletteColorButton* m_colorButton;
    CPreviewStatic* m_preview;
    int m_bFirstRun = 1;
    int m_nMode = 0;
    bool m_textAlignment = true;
    const int* m_numberChoice = nullptr;
    int m_nBitmapOption = 0;
    int* m_bitmapIndexMode = nullptr;
    std::function<void()> m_readControls;
    std::function<void()> m_writeControls;
    std::vector<QWidget*> m_selector;
    QWidget* m_previewLabel = nullptr;
};
