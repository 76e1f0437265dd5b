/*
 * Joins the recipe's pages into one sheet and links them by callbacks and shared pointers, so that
 * a change on one page reaches the others before OK.
 */
#include "designer/objects/ui/RecipeDlg.h"

#include "designer/model/ObjectKinds.h"
#include "designer/model/VfRecipe.h"
#include "designer/objects/ui/DisableObject.h"

CRecipeDlg::CRecipeDlg(QWidget* parent) : CObjectSheet(ObjectKind::Recipe, parent)
{
    AddPages(&m_general, {&m_blockPage, &m_modePage});
    AddPage(&m_colorPage, m_colorPage.windowTitle());
    // Labels and name are copied into members because the colour page receives the address of
    // m_sample, which must stay valid after this call.
    m_general.SetColorPageBinder([this](bool alignmentShown) {
        m_labels = m_general.Labels();
        m_sample = m_general.Name();
        m_colorPage.SetStates(&m_general.States(), m_labels, nullptr, &m_sample, false, alignmentShown);
    });
    m_modePage.SetModeChangedHandler([this] { m_general.BindColorPage(); });
}

CRecipeDlg::~CRecipeDlg() = default;

int CRecipeDlg::EditObject(CVfRecipe& record)
{
    m_general.Load(record);
    m_general.SetMaskNumber(MaskNumberPtr());
    m_blockPage.SetRecord(&record, m_general.NamePtr(), m_general.RecordsPtr());
    m_modePage.SetExtension(&record.m_extension);
    // The general page and the condition page read the same mode flag, owned by the mode page.
    m_general.SetModeOne(m_modePage.ModeOnePtr());
    DisablePage().Setup(ObjectKind::Recipe, &record.m_disable, MaskNumberPtr(), m_general.FrameChoicePtr(), nullptr,
                        m_modePage.ModeOnePtr());
    return RunModal();
}
