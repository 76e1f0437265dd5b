#pragma once

#include <QObject>

class CFilterEdit;
class QSpinBox;
class QWidget;

// A digits-only edit with its spin as the password pages use them: typing is read with
// the field's bounds (a number beyond them is refused: beep, the last character taken
// back), the spin steps by 1 and, held, faster. Only the user's typing or stepping is
// reported, never a value the page shows.
class CPswNumberField : public QObject {
    Q_OBJECT

public:
    CPswNumberField(QWidget* page, int minimum, int maximum);

    // Shows the value without reporting it; with select the field gets the focus and its
    // text is selected.
    void SetValue(int value, bool select = false);
    int Value() const { return m_value; }
    void SetEnabled(bool enabled);

    CFilterEdit* Edit() const { return m_edit; }
    QSpinBox* Spin() const { return m_spin; }

signals:
    void valueChanged(int value);

private:
    void OnTyped();
    void OnStepped(int value);

    CFilterEdit* m_edit;
    QSpinBox* m_spin;
    int m_minimum;
    int m_maximum;
    int m_value = 0;
    int m_guard = 1;
    bool m_bShowing = false;
};
