#pragma once

#include <string>
#include <vector>

#include <QObject>

class CTouchOptionBoxes;
class QCheckBox;
class QComboBox;
class QWidget;

// The panel function of a general page that an object starts on touch (combo box 1040),
// with the two touch options (check boxes 1100 delayed and 1102 double touch), which
// exclude each other and are offered only while a function is chosen; their values are
// kept and stored whatever the function.
class CFunctionField : public QObject {
    Q_OBJECT

public:
    // The widgets are made as children of the page.
    explicit CFunctionField(QWidget* page);

    // Fills the combo with the category-1 functions of the catalogue offered in the mode
    // (0 value entries and bargraphs, 1 text entries) and selects the function; a function
    // the combo does not list becomes that of the first entry.
    void Load(int mode, int& function, int delayedTouch, int doubleTouch);
    // The function of the selected entry; 0 for none.
    int SelectedFunction() const;
    int DelayedTouch() const;
    int DoubleTouch() const;
    // Offers the touch options while a function is chosen.
    void Refresh();

    QComboBox* Combo() const { return m_combo; }
    QCheckBox* DelayedBox() const;
    QCheckBox* DoubleBox() const;

signals:
    // The user chose another function.
    void functionChanged();

private:
    QComboBox* m_combo;
    CTouchOptionBoxes* m_touch;
    std::vector<std::string> m_items;
};
