#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/tags/ui/TagSheetContext.h"

class COneBlockInfo;
class CPlcSetup;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The first page of the data-block sheet: the project's blocks with their kind, length
// and cycle, the system blocks kept in step with the connections, and the tags assigned
// to each block's slots. Every change goes straight into the project.
class CAssignTagsPage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    CAssignTagsPage(CMyPropSheet& sheet, TagSheetContext context, const CPlcSetup* plcSetup);

    void OnSetActive() override;
    bool OnKillActive() override;
    void OnCancel() override;

    // The block to show first; after the sheet, the block shown last.
    std::string m_strName;
    // The user changed the project on the page (what showing it did does not count).
    bool m_bModified = false;
    // The block index the address page starts on.
    int m_nSelectedBlock = 0;

    QComboBox* BlockCombo() const { return m_blocks; }
    QComboBox* KindCombo() const { return m_kind; }
    QComboBox* SlotCountCombo() const { return m_slotCounts; }
    QComboBox* CycleCombo() const { return m_cycle; }
    QLineEdit* CycleValue() const { return m_cycleValue; }
    QListWidget* OfferedList() const { return m_offered; }
    QListWidget* SlotList() const { return m_slots; }
    QListWidget* ConnectionList() const { return m_connections; }
    QLabel* SlotAddress() const { return m_address; }

    void OnAssign();
    void OnRemove();
    // The name dialog's results.
    bool NewBlock(const std::string& name);
    bool RenameBlock(const std::string& name);
    void DeleteBlock();

private:
    COneBlockInfo* ShownBlock() const;
    void FillBlockCombo(const std::string& select);
    void ShowBlock();
    void FillSlotCounts();
    void FillSlots();
    void FillOffered();
    void FillConnections();
    void ShowSlotAddress();
    void UpdateControls();
    bool SearchUsesOnce();
    void OnKindChosen(int index);
    void OnSlotCountChosen(int index);
    void OnCycleChosen(int index);
    bool StoreCycleValue();
    void OnTextOptionsChanged();
    void OnNewClicked();
    void OnRenameClicked();
    void Changed();

    CMyPropSheet& m_sheet;
    TagSheetContext m_context;
    const CPlcSetup* m_plcSetup;
    QComboBox* m_blocks;
    QComboBox* m_kind;
    QComboBox* m_slotCounts;
    QComboBox* m_cycle;
    QLineEdit* m_cycleValue;
    QButtonGroup* m_textOptions;
    QCheckBox* m_textCycled;
    QListWidget* m_connections;
    QLabel* m_address;
    QListWidget* m_offered;
    QListWidget* m_slots;
    QPushButton* m_assign;
    QPushButton* m_remove;
    QPushButton* m_new;
    QPushButton* m_delete;
    QPushButton* m_rename;
    std::vector<std::string> m_createdHere;
    bool m_bUsesSearched = false;
};
