#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/tags/ui/TextEditContext.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;

// The font slots of the languages under enhanced language settings: two languages side by
// side (A left, B right), their slots listed with their catalogue fonts; a slot's font
// is chosen in the combo box of its half; Add appends a slot to every language and Delete
// removes the last one. Every change goes into the table at once.
class CLangFontPage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT
public:
    explicit CLangFontPage(TextEditContext context, QWidget* parent = nullptr);

    enum Half { A = 0, B = 1 };

    // Spins 1791 and 1794 (a step up raises the number), the slot lists, the combo boxes,
    // buttons 1795 and 1796.
    void StepLanguage(Half half, int steps);
    void OnSlotSelected(Half half);
    void OnFontChosen(Half half, int index);
    void OnAdd();
    void OnDelete();

    int Language(Half half) const { return m_side[half].language; }
    QTreeWidget* SlotList(Half half) const { return m_side[half].slotList; }
    QComboBox* FontCombo(Half half) const { return m_side[half].fonts; }
    QLineEdit* NameField(Half half) const { return m_side[half].name; }
    QPushButton* AddButton() const { return m_add; }
    QPushButton* DeleteButton() const { return m_delete; }

private:
    struct Side {
        int language = 0;
        QSpinBox* number = nullptr;
        QLineEdit* name = nullptr;
        QTreeWidget* slotList = nullptr;
        QComboBox* fonts = nullptr;
    };
    QWidget* BuildHalf(Side& side);
    void FillSide(Half half);
    void SyncFonts();
    void UpdateButtons();
    int ComboFontNumber(Half half) const;
    void MarkModified();

    TextEditContext m_context;
    std::vector<std::string> m_fontNames;
    Side m_side[2];
    QPushButton* m_add = nullptr;
    QPushButton* m_delete = nullptr;
};
