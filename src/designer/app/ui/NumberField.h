#pragma once

#include <QObject>

class CFilterEdit;
class QSpinBox;
class QWidget;

// A decimal edit with its spin: typing is checked against the field's range in the given
// mode of the edit's check (EditNumberMode), and the spin steps the edit. The spin may
// offer less than the field takes.
class CNumberField : public QObject {
    Q_OBJECT

public:
    // The two widgets are made as children of the page.
    explicit CNumberField(QWidget* page, int emptyMode = 0);

    // The range typing is checked against, and the one the spin offers.
    void SetRange(int minimum, int maximum);
    void SetSpinRange(int minimum, int maximum);
    // Shows the value without reporting it; with select the field gets the focus and its
    // text is selected.
    void SetValue(int value, bool select = false);
    int Value() const { return m_value; }
    int Minimum() const { return m_minimum; }
    int Maximum() const { return m_maximum; }
    void SetEnabled(bool enabled);

    CFilterEdit* Edit() const { return m_edit; }
    QSpinBox* Spin() const { return m_spin; }

signals:
    // The user typed or stepped a value (within the range).
    void valueChanged(int value);

private:
    void OnTyped();
    void OnStepped(int value);

    CFilterEdit* m_edit;
    QSpinBox* m_spin;
    int m_emptyMode;
    int m_minimum = 0;
    int m_maximum = 0;
    int m_value = 0;
    int m_guard = 1;
};
