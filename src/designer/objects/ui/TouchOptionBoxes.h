#pragma once

#include <QObject>

class QCheckBox;
class QWidget;

// The two touch options of a general page, delayed touch (check 1100) and double touch
// (check 1102): setting one clears the other.
class CTouchOptionBoxes : public QObject {
    Q_OBJECT

public:
    // The check boxes are made as children of the page.
    explicit CTouchOptionBoxes(QWidget* page);

    void SetValues(int delayedTouch, int doubleTouch);
    int DelayedTouch() const;
    int DoubleTouch() const;
    void SetEnabled(bool enabled);

    QCheckBox* Delayed() const { return m_delayed; }
    QCheckBox* Double() const { return m_double; }

private:
    void OnClicked(bool delayedClicked);

    QCheckBox* m_delayed;
    QCheckBox* m_double;
};
