#pragma once

#include <functional>
#include <memory>
#include <string>

#include "designer/model/ProjectGraphBlocks.h"
#include "designer/objects/ui/CurveSheetPage.h"

class CGrBlockConfPage;
class CNumberSpinField;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

// The first page of the curve archive sheet: the list of the project's curve archive
// blocks (worked on as copies), their numbers and the tags each block records. The other
// pages edit its current block. Renaming or deleting a block changes the masks at once;
// from then on the sheet can only be closed, and closing keeps the blocks as OK does.
class CGraphBlockPage : public CCurveSheetPage {
    Q_OBJECT

public:
    explicit CGraphBlockPage(QWidget* parent = nullptr);
    ~CGraphBlockPage() override;

    CGraphBlock* CurrentBlock() const { return m_pBlock; }
    GraphBlockList& WorkList() { return m_blocks; }
    bool IsClosing() const { return m_bClosing; }
    // The project's blocks become the work list's.
    void Commit();
    // Adds the mask page for an archive block, removes it for any other.
    void RefreshMaskPage();

    void OnOK() override;

    std::string m_strPreselected;
    // Asks for a block name (caption mode 805 new, 806 rename); the name entry dialog
    // unless set. False when cancelled.
    std::function<bool(int captionMode, std::string& name)> m_askName;
    int m_nNumber = 0;
    int m_nTagCount = 0;

    // Handlers, for the window and for tests.
    void SelectBlock();
    void NewBlock();
    void DeleteBlock();
    void RenameBlock();
    void AddTag();
    void RemoveTag();
    void NumberStep(int delta);

protected:
    void OnInitDialog() override;

private:
    void Refresh();
    void ShowNumbers();
    void UpdateEnabled();
    bool SearchUsesOnce();
    bool AskName(int captionMode, std::string& name);
    void MarkClosing();

    CNumberSpinField* m_number;
    QComboBox* m_combo;
    QListWidget* m_projectTags;
    QListWidget* m_blockTags;
    QLabel* m_count;
    QPushButton* m_add;
    QPushButton* m_remove;
    QPushButton* m_delete;
    QPushButton* m_rename;
    CGraphBlock* m_pBlock = nullptr;
    bool m_bSearchPending = true;
    bool m_bClosing = false;
    std::unique_ptr<CGrBlockConfPage> m_maskPage;
    GraphBlockList m_blocks;
};
