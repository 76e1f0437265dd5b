#pragma once

#include <QComboBox>

// A combo box whose edit part follows the colour modes and the grey text flag of
// CFilterEdit (ControlBackgroundOfMode, ControlTextOfFlag).
class CBackColorComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit CBackColorComboBox(QWidget* parent = nullptr);

    void SetColorMode(int mode);
    int GetColorMode() const { return m_nColorMode; }
    void SetFlag(int value);
    int GetFlag() const { return m_nGreyText; }

    // The colours again, e.g. after the box became editable.
    void ApplyColors();

private:
    int m_nGreyText = 0;
    int m_nColorMode = 0;
};
