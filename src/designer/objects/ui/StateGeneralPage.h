#pragma once

#include <cstdint>

#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/model/StateVfObject.h"

class CObjectSheet;
class CStatePageControl;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;

// What the general pages of the state-carrying objects share: the frame radios, the
// display-mode combo, the touch options, the state machinery with its colour button and
// preview, and the page's life in the sheet (set up when first shown, controls read when
// left and before OK, working states deleted on Cancel). Each kind's page adds its own
// controls and lays the shared ones out among them.
class CStateGeneralPage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    // The display-mode combo offers the first modeCount modes; without touch options the
    // two boxes stay hidden and are never read.
    CStateGeneralPage(CObjectSheet& sheet, int modeCount, bool withTouch);
    ~CStateGeneralPage() override;

    void OnSetActive() override;
    bool OnKillActive() override;
    bool OnApply() override;
    void OnCancel() override;

    // The display-mode combo changed.
    virtual void OnDisplayMode();

    // The values the condition page reads.
    int* FrameChoicePtr() { return &m_nFrame; }
    int* DisplayModePtr() { return &m_nDisplayMode; }

    CStatePageControl& States() const { return *m_states; }
    QComboBox* DisplayModeCombo() const { return m_displayMode; }
    QButtonGroup* FrameGroup() const { return m_frame; }
    QCheckBox* DelayedBox() const { return m_delayed; }
    QCheckBox* DoubleBox() const { return m_double; }

protected:
    // The first show: the kind sets its controls up and applies the display mode.
    virtual void Initialise() = 0;
    // Later shows.
    virtual void Reactivate();
    // The exchange of the values with the controls; kinds add their own and call these.
    virtual void ReadControls();
    virtual void WriteControls();

    // The shared values of the record (the frame as its radio index) and copies of its states.
    void LoadShared(int frameChoice, int32_t displayMode, int32_t delayedTouch, int32_t doubleTouch,
                    const StateList& states);
    // Writes the display mode and the touch options back and moves the states into the record.
    void StoreShared(int32_t& displayMode, int32_t* delayedTouch, int32_t* doubleTouch, StateList& states);

    CObjectSheet& m_sheet;
    int m_nFrame = 0;
    int m_nDisplayMode = 0;
    int m_nDelayedTouch = 0;
    int m_nDoubleTouch = 0;

    CStatePageControl* m_states = nullptr;
    QComboBox* m_displayMode = nullptr;
    QGroupBox* m_frameBox = nullptr;
    QButtonGroup* m_frame = nullptr;
    QCheckBox* m_delayed = nullptr;
    QCheckBox* m_double = nullptr;
    QLabel* m_previewLabel = nullptr;
    QLabel* m_colorLabel = nullptr;

private:
    bool m_bInitialised = false;
    bool m_bWithTouch = true;
};
