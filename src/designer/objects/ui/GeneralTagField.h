#pragma once

#include <cstdint>
#include <string>

#include <QObject>

class QComboBox;
class QListWidget;
class QPushButton;
class QWidget;

// The tag of a general page: the tag combo, the browse button that opens the tag sheet
// (control 1771) and the list of the tag's PLC addresses. The page places the three
// widgets; the field fills and reads them.
class CGeneralTagField : public QObject {
    Q_OBJECT

public:
    // The widgets are made as children of the page.
    explicit CGeneralTagField(QWidget* page);

    // The kind's tag list (0 values, 1 errors, 2 bits), the tag classes offered and whether
    // entries show the type ("name    type").
    void Setup(int list, bool class0, bool class2, bool class1, bool withType = false);
    // The class of a tag made from the browse button when the combo holds none.
    void SetNewTagClass(int tagClass) { m_nNewTagClass = tagClass; }

    // Fills the combo and selects the name. A name the combo does not hold is reported
    // with message 33018 unless it is empty, and the first entry is shown instead; until
    // the user chooses a tag, OK keeps such a name.
    void Load(const std::string& name);
    // The selected entry's tag name; "" when nothing is selected.
    std::string SelectedName() const;
    // OK: the record's tag becomes the selected one and the mask's use moves with it
    // (an unknown name is reported with 33033); false when the name is not a tag. A stored
    // name the combo did not hold stays, with its uses, while the user chose no other.
    bool StoreTag(std::string& recordTag, uint16_t mask) const;

    QComboBox* Combo() const { return m_combo; }
    QPushButton* BrowseButton() const { return m_browse; }
    QListWidget* AddressList() const { return m_addresses; }

    // The combo's selection changed: the addresses follow.
    void OnSelectionChanged();
    // The browse button: the tag sheet on the current name, then the name it ended on.
    void OnBrowse();

signals:
    // The selection changed, by the user or by the browse button.
    void tagChanged();

private:
    void Fill();
    void Select(std::string name);
    int DataTypeOfList() const;

    QComboBox* m_combo;
    QPushButton* m_browse;
    QListWidget* m_addresses;
    int m_nList = 0;
    bool m_bClass0 = true;
    bool m_bClass2 = true;
    bool m_bClass1 = true;
    bool m_bWithType = false;
    int m_nNewTagClass = 0;
    // The stored name the combo did not hold, the entry shown in its place, and whether
    // the user chose a tag since.
    std::string m_strUnlisted;
    std::string m_strShown;
    bool m_bChosen = false;
};
