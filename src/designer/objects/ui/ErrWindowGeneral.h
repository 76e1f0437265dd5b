#pragma once

#include <string>
#include <vector>

#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/objects/ErrWindowSheetRules.h"

class CVfErrWindow;
class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;

// The general page of the error window sheet: the message blocks the window lists (moved
// between the available and the chosen list), its columns, date/time format, font and
// size, and its frame.
class CErrWindowGeneral : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    CErrWindowGeneral();

    void Load(CVfErrWindow& record);
    // The frame value (3 with a frame, 1 without) the condition page reads.
    int* FrameValuePtr() { return &m_values.frameValue; }

    void OnSetActive() override;
    bool OnKillActive() override;
    bool OnApply() override;
    void OnOK() override;

    // Handlers: add, remove, a selection change, the font and the frame check box.
    void OnAdd();
    void OnRemove();
    void OnSelectionChanged();
    void OnFontChanged();
    void OnFrame();

    QListWidget* AvailableList() const { return m_available; }
    QListWidget* ChosenList() const { return m_chosen; }
    QPushButton* AddButton() const { return m_add; }
    QPushButton* RemoveButton() const { return m_remove; }
    QComboBox* DateTimeCombo() const { return m_dateTime; }
    QComboBox* FontCombo() const { return m_font; }
    QComboBox* SizeCombo() const { return m_size; }
    QCheckBox* FrameBox() const { return m_frame; }
    QCheckBox* TextBox() const { return m_text; }
    QCheckBox* NumberBox() const { return m_number; }
    QCheckBox* DateTimeBox() const { return m_dateTimeBox; }
    QCheckBox* OptionBox() const { return m_option; }

private:
    void BuildControls();
    void Initialise();
    void FillFonts();
    void FillSizes(int size);
    void ShowLists();
    void ReadControls();
    void WriteControls();
    std::vector<int> SelectedRows(const QListWidget* list) const;

    CVfErrWindow* m_pRecord = nullptr;
    ErrWindowSheetRules::GeneralValues m_values;
    ErrWindowSheetRules::BlockChoice m_choice;
    int m_nFontSizeIndex = -1;
    // The entry shown for a stored size the font does not offer; the stored size is kept
    // until the user picks another entry or font.
    int m_nShownSizeIndex = -1;
    std::string m_pattern;
    std::vector<std::string> m_fontItems;
    std::vector<std::string> m_sizeItems;
    std::vector<std::string> m_dateTimeItems;
    bool m_bInitialised = false;

    QListWidget* m_available = nullptr;
    QListWidget* m_chosen = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
    QComboBox* m_dateTime = nullptr;
    QComboBox* m_font = nullptr;
    QComboBox* m_size = nullptr;
    QCheckBox* m_frame = nullptr;
    QCheckBox* m_text = nullptr;
    QCheckBox* m_number = nullptr;
    QCheckBox* m_dateTimeBox = nullptr;
    QCheckBox* m_option = nullptr;
};
