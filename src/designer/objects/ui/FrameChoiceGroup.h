#pragma once

#include <QGroupBox>

class QButtonGroup;
class QRadioButton;

// The three frame buttons of a general page (control 1306 and the two after it): the
// first the 3-D frame (sunken, or raised for an object with a function), the second a
// single line, the third none. One button is always checked.
class CFrameChoiceGroup : public QGroupBox {
    Q_OBJECT

public:
    explicit CFrameChoiceGroup(QWidget* parent = nullptr);

    // An index outside the three checks the first button.
    void SetIndex(int index);
    int Index() const;
    QRadioButton* Button(int index) const { return m_buttons[index]; }

private:
    QButtonGroup* m_group;
    QRadioButton* m_buttons[3];
};
