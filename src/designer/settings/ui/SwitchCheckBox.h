#pragma once

#include <QCheckBox>

// A check box that shows an undecided state set by the program but never steps into it:
// a click turns off and undecided into on and off, on into off.
class CSwitchCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CSwitchCheckBox(const QString& text, QWidget* parent = nullptr);

    // 0 off, 1 on, 2 undecided.
    void SetState(int state);
    int State() const;

protected:
    void nextCheckState() override;
};
