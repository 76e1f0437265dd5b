#pragma once

#include <array>

#include <QGroupBox>

class QRadioButton;

// The frame choice of a general page (radio group 1306): three-dimensional, single line,
// no frame. What a choice stores is the kind's rule.
class CFrameChoiceBox : public QGroupBox {
    Q_OBJECT

public:
    explicit CFrameChoiceBox(QWidget* parent = nullptr);

    // The checked choice; 0 when none is.
    int Choice() const;
    // A choice outside 0 to 2 checks the first.
    void SetChoice(int choice);
    QRadioButton* Button(int choice) const { return m_buttons[static_cast<size_t>(choice)]; }

private:
    std::array<QRadioButton*, 3> m_buttons{};
};
