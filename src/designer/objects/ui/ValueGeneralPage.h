#pragma once

#include <array>
#include <string>
#include <type_traits>

#include <QStringList>
#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/model/StateVfObject.h"
#include "designer/objects/ValueSheetRules.h"

class CColorSelPage;
class CFrameChoiceBox;
class CFunctionField;
class CGeneralTagField;
class CObjectSheet;
class COneTagInfo;
class CPreviewStatic;
class CVfValueDisplay;
class CVfValueEntry;
class QCheckBox;
class QComboBox;

// What the general pages of the value display and the value entry share: the tag with
// its addresses, the frame, leading zeros, the position of the tag's assigned text, five
// previews of the tag's limit values in the looks of the three states, and the working
// copies of the states, which the colour page edits. The value entry adds its input
// function with the touch options.
class CValueGeneralPage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    void OnSetActive() override;
    bool OnKillActive() override;
    bool OnApply() override;
    void OnOK() override;
    void OnCancel() override;

    // The frame button and the input function the condition page reads.
    int* FrameIndexPtr() { return &m_values.frameIndex; }
    int* FunctionPtr() { return &m_values.function; }
    StateList& States() { return m_states; }
    const QStringList& Labels() const { return m_labels; }
    // The tag of the current name; nullptr when the name is no tag.
    const COneTagInfo* CurrentTag() const { return m_pTag; }

    CGeneralTagField* TagField() const { return m_tag; }
    CFrameChoiceBox* FrameGroup() const { return m_frame; }
    QCheckBox* LeadingZerosBox() const { return m_leadingZeros; }
    QComboBox* TextPositionCombo() const { return m_textPosition; }
    CFunctionField* FunctionField() const { return m_function; }
    CPreviewStatic* Preview(int index) const { return m_previews[static_cast<size_t>(index)]; }

    // Handlers: the tag, the leading zeros check box.
    void OnTagChanged();
    void OnLeadingZeros();

protected:
    CValueGeneralPage(CObjectSheet& sheet, CColorSelPage& colorPage, bool valueEntry);

    // From the sheet's EditObject: the page's values, the tag and copies of the states.
    void LoadValues(const ValueSheetRules::GeneralValues& values, const std::string& tagName, const StateList& states);
    // On OK: the record's tag field, its states, and the values into the record.
    virtual std::string& RecordTag() = 0;
    virtual StateList& RecordStates() = 0;
    virtual void StoreValues(const ValueSheetRules::GeneralValues& values) = 0;
    virtual bool HasRecord() const = 0;

private:
    void BuildControls();
    void Initialise();
    void BindColorPage();
    void ReadControls();
    void WriteControls();
    void UpdatePreviews();

    CObjectSheet& m_sheet;
    CColorSelPage& m_colorPage;
    bool m_bValueEntry;
    ValueSheetRules::GeneralValues m_values;
    std::string m_tagName;
    const COneTagInfo* m_pTag = nullptr;
    StateList m_states;
    QStringList m_labels;
    bool m_bInitialised = false;

    CGeneralTagField* m_tag = nullptr;
    CFrameChoiceBox* m_frame = nullptr;
    QCheckBox* m_leadingZeros = nullptr;
    QComboBox* m_textPosition = nullptr;
    CFunctionField* m_function = nullptr;
    std::array<CPreviewStatic*, 5> m_previews{};
};

// The general page of the value display or the value entry sheet, on its record.
template <class Record>
class CValueRecordGeneral : public CValueGeneralPage {
public:
    CValueRecordGeneral(CObjectSheet& sheet, CColorSelPage& colorPage)
        : CValueGeneralPage(sheet, colorPage, std::is_same_v<Record, CVfValueEntry>)
    {
    }

    // From the sheet's EditObject: the record, its values and copies of its states.
    void Load(Record& record)
    {
        m_pRecord = &record;
        LoadValues(ValueSheetRules::Load(record), record.m_tagName, record.m_states);
    }

protected:
    std::string& RecordTag() override { return m_pRecord->m_tagName; }
    StateList& RecordStates() override { return m_pRecord->m_states; }
    void StoreValues(const ValueSheetRules::GeneralValues& values) override { ValueSheetRules::Store(values, *m_pRecord); }
    bool HasRecord() const override { return m_pRecord != nullptr; }

private:
    Record* m_pRecord = nullptr;
};

using CValueDispGeneral = CValueRecordGeneral<CVfValueDisplay>;
using CValueEntryGeneral = CValueRecordGeneral<CVfValueEntry>;
