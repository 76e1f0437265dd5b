#pragma once

#include <QWidget>

class CFilterEdit;
class QToolButton;

// A numeric edit with two step buttons, as the curve pages lay their spin controls out.
// A step is reported as the notification gives it: the upper button -1, the lower +1
// (a negative step raises the value). With a range set the field steps itself within it
// and writes the value into the edit, whose change the page then reads as a typed one;
// without one the page answers stepped itself.
class CNumberSpinField : public QWidget {
    Q_OBJECT

public:
    explicit CNumberSpinField(QWidget* parent = nullptr);

    CFilterEdit* Edit() const { return m_edit; }
    // The stepping range; minimum above maximum hands the steps to the page.
    void SetRange(int minimum, int maximum);
    void ClearRange() { SetRange(1, 0); }
    // Presses a step button as a click would.
    void Step(int delta);

signals:
    void stepped(int delta);

private:
    CFilterEdit* m_edit;
    QToolButton* m_up;
    QToolButton* m_down;
    int m_nMinimum = 1;
    int m_nMaximum = 0;
};
