/*
 * Assembles the property sheet of a function key and runs it on a record. The general page owns
 * the values, and the other pages are given pointers to them or to members of the sheet.
 */
#include "designer/objects/ui/FunctionKeyDlg.h"

#include "designer/editor/DrawObj.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/VfFctKey.h"
#include "designer/objects/ui/DisableObject.h"

CFunctionKeyDlg::CFunctionKeyDlg(QWidget* parent)
    : CObjectSheet(ObjectKind::FunctionKey, parent), m_general(*this)
{
    AddPages(&m_general, {});
    m_general.SetColorPageShower([this](StateList& states, const std::string& sample) {
        // A key with a text of its own has one look: the state "OFF" with the function's name.
        m_colorLabels = {QStringLiteral("OFF")};
        // The colour page is given the address of m_sample, so the name is copied into the member
        // first.
        m_sample = sample;
        m_colorPage.SetStates(&states, m_colorLabels, nullptr, &m_sample, true, true);
        AddStatePage(&m_colorPage);
    });
}

CFunctionKeyDlg::~CFunctionKeyDlg() = default;

int CFunctionKeyDlg::EditObject(CVfFctKey& record)
{
    m_general.Load(record, m_document);
    // Setup follows Load because it is handed pointers to the frame choice and display mode that
    // Load fills.
    DisablePage().Setup(ObjectKind::FunctionKey, &record.m_disable, MaskNumberPtr(), m_general.FrameChoicePtr(),
                        m_general.DisplayModePtr());
    return RunModal();
}

int RunFunctionKeySheet(CDrawObj& object, uint16_t maskNumber, QWidget* parent)
{
    auto* record = object.PropertiesAs<CVfFctKey>();
    if (!record)
        return 0;
    CFunctionKeyDlg sheet(parent);
    sheet.SetMaskNumber(maskNumber);
    // The document must be set before EditObject, which passes it on to the general page.
    sheet.SetDocument(object.m_pDoc);
    return sheet.EditObject(*record);
}
