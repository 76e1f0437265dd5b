#pragma once

#include <string>

#include "designer/objects/ui/CurveSheetPage.h"

class CFilterEdit;
class CGraphBlock;
class CGraphBlockPage;
class CNumberSpinField;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The options page of the curve archive sheet: trend or archive block, the sampling
// period with its unit, the values kept, the start and stop conditions and the stop
// count, with the archive memory the block needs. Every change goes into the block list
// page's current block at once.
class CGrBlockOptionsPage : public CCurveSheetPage {
    Q_OBJECT

public:
    CGrBlockOptionsPage(CGraphBlockPage& blocks, QWidget* parent = nullptr);

    bool OnKillActive() override;

    unsigned m_nPeriod = 1;
    int m_nUnit = 0;
    int m_nStartCheck = 0;
    int m_nStopCheck = 0;
    int m_nMode = 0;
    int m_nStopCountCheck = 0;
    int m_nValueCount = 2;
    int m_nValueCountLimit = 0;

    // Handlers, for the window and for tests.
    void UnitChange(int unit);
    void Mode(int mode);
    void EditCondition(int which);

protected:
    void OnActivated() override;

private:
    void PeriodTyped();
    void ValueCountStep(int delta);
    void ValueCount();
    void Conditions();
    void StopCount();
    void StopCountTyped();
    void ShowPeriod();
    void ShowConditionTexts();
    void ShowMemory();
    void UpdateEnabled();

    CGraphBlockPage& m_blocks;
    CNumberSpinField* m_stopCount;
    CNumberSpinField* m_valueCount;
    CFilterEdit* m_period;
    QRadioButton* m_units[3];
    QRadioButton* m_modes[2];
    QCheckBox* m_startCheck;
    QCheckBox* m_stopCheck;
    QCheckBox* m_stopCountCheck;
    QLineEdit* m_startText;
    QLineEdit* m_stopText;
    QPushButton* m_startButton;
    QPushButton* m_stopButton;
    QLabel* m_memory;
    QLabel* m_periodLabel;
    QLabel* m_valueLabel;
    CGraphBlock* m_pBlock = nullptr;
    int m_nUpdate = 1;
};
