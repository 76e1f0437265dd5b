#pragma once

#include <QWidget>
#include <string>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/app/ui/SyntaxHelpWnd.h"
#include "designer/tags/ui/TagSheetContext.h"

class CAssignTagsPage;
class COneBlockInfo;
class CPlcSetup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The second page of the data-block sheet: a block's address on each of the project's
// connections, checked against the PLC's syntaxes as it is typed, with the PLC's syntax
// list beside it and the connection selected for the block.
class CBlockAddressPage : public QWidget, public CMyPropSheet::Page, public CSyntaxHelpWnd::Owner {
    Q_OBJECT

public:
    CBlockAddressPage(CMyPropSheet& sheet, TagSheetContext context, const CPlcSetup* plcSetup,
                      CAssignTagsPage& tagPage);
    ~CBlockAddressPage() override;

    void OnSetActive() override;
    bool OnKillActive() override;
    void OnCancel() override;

    // The user changed the project on the page (what showing it did does not count).
    bool m_bModified = false;

    QComboBox* BlockCombo() const { return m_blocks; }
    QListWidget* Connections() const { return m_connections; }
    QCheckBox* HasAddress() const { return m_hasAddress; }
    QLineEdit* AddressField() const { return m_address; }
    QLabel* CheckResult() const { return m_check; }
    QComboBox* SelectedConnection() const { return m_selected; }
    QPushButton* SyntaxButton() const { return m_syntaxButton; }
    CSyntaxHelpWnd* SyntaxWindow() const { return m_syntaxWindow; }

    // The syntax of that line of the syntax window goes into the address field.
    void InsertSyntaxText(int index);
    // The syntax window closed: the button is released and the window forgotten.
    void OnSyntaxListClosed();
    // Stores the shown row's address; false when the PLC refused it (its message shown).
    bool StoreRow();

private:
    void OnSyntaxChosen(int index) override { InsertSyntaxText(index); }
    void OnSyntaxHelpClosing() override { OnSyntaxListClosed(); }
    COneBlockInfo* ShownBlock() const;
    COneBlockInfo* BlockNamed(const std::string& name) const;
    int ShownConnection() const;
    void FillBlocks();
    void ShowBlock();
    void FillRows();
    void ShowRow(int connection);
    void CheckAddress(bool sound);
    void FillSyntaxWindow();
    void CloseSyntaxWindow();
    void UpdateControls();
    void OnHasAddressClicked(bool checked);
    void OnSelectedConnectionChosen(int index);
    void OnSyntaxButton(bool checked);

    CMyPropSheet& m_sheet;
    TagSheetContext m_context;
    const CPlcSetup* m_plcSetup;
    CAssignTagsPage& m_tagPage;
    QComboBox* m_blocks;
    QListWidget* m_connections;
    QCheckBox* m_hasAddress;
    QLineEdit* m_address;
    QLabel* m_check;
    QLabel* m_plcName;
    QLabel* m_kindName;
    QComboBox* m_selected;
    QPushButton* m_syntaxButton;
    QPushButton* m_insert;
    CSyntaxHelpWnd* m_syntaxWindow = nullptr;
    int m_nShownRow = -1;
    // The block the address fields show a row of: a block change stores the row there
    // before the next block is shown.
    std::string m_strRowBlock;
    bool m_bWriting = false;
};
