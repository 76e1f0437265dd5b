#pragma once

#include <string>
#include <vector>

#include <QStringList>
#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/model/StateVfObject.h"
#include "designer/objects/TextDisplaySheetRules.h"

class CColorSelPage;
class CFrameChoiceBox;
class CFunctionField;
class CPreviewStatic;
class CVfTextDisplay;
class QComboBox;
class QListWidget;
class QPushButton;

// The general page of the text display sheet: the PLC data block of type 13 whose text is
// shown, its addresses, the input function with its touch options, the frame and a
// preview of the text's look, which the colour page edits.
class CTextDisplayGeneral : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    explicit CTextDisplayGeneral(CColorSelPage& colorPage);

    void Load(CVfTextDisplay& record);
    int* FrameIndexPtr() { return &m_values.frameIndex; }
    int* FunctionPtr() { return &m_values.function; }

    void OnSetActive() override;
    bool OnKillActive() override;
    bool OnApply() override;
    void OnOK() override;
    void OnCancel() override;

    // Handlers: the block combo, the data-block sheet button.
    void OnBlockChosen();
    void OnDataBlockSheet();

    QComboBox* BlockCombo() const { return m_block; }
    QPushButton* DataBlockButton() const { return m_dataBlock; }
    QListWidget* AddressList() const { return m_addresses; }
    CFunctionField* FunctionField() const { return m_function; }
    CFrameChoiceBox* FrameGroup() const { return m_frame; }
    CPreviewStatic* Preview() const { return m_preview; }
    StateList& States() { return m_states; }

private:
    void BuildControls();
    void Initialise();
    void FillBlocks();
    void ReadControls();
    void Refresh();

    CColorSelPage& m_colorPage;
    CVfTextDisplay* m_pRecord = nullptr;
    TextDisplaySheetRules::GeneralValues m_values;
    std::vector<std::string> m_blockItems;
    std::string m_sample;
    StateList m_states;
    QStringList m_labels;
    bool m_bInitialised = false;
    // Set once the user chose a block: until then OK keeps a stored name the project no
    // longer lists.
    bool m_bBlockChosen = false;

    QComboBox* m_block = nullptr;
    QPushButton* m_dataBlock = nullptr;
    QListWidget* m_addresses = nullptr;
    CFunctionField* m_function = nullptr;
    CFrameChoiceBox* m_frame = nullptr;
    CPreviewStatic* m_preview = nullptr;
};
