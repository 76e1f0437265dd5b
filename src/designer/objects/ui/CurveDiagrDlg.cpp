/*
 * Assembles the curve diagram sheet and connects its pages. They share live values through
 * pointers into one another, such as the block name, the axis scale flags and the frame choice, so
 * a page can read what another currently holds without being told of a change.
 */
#include "designer/objects/ui/CurveDiagrDlg.h"

#include "designer/editor/DrawObj.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/VfCurveDiagram.h"
#include "designer/objects/ui/DisableObject.h"

CCurveDiagrDlg::CCurveDiagrDlg(QWidget* parent) : CObjectSheet(ObjectKind::CurveDiagram, parent)
{
    // The condition page sits second here, not last as in the other sheets.
    for (QWidget* page : std::initializer_list<QWidget*>{&m_general, &DisablePage(), &m_xAxis, &m_yAxis, &m_ruler,
                                                         &m_definitions})
        AddPage(page, page->windowTitle());
}

int CCurveDiagrDlg::EditObject(CVfCurveDiagram& record)
{
    // A page that supplies a pointer is loaded before the pages that receive it, so anything read
    // through it already comes from this record.
    m_definitions.Load(&record);
    const std::string* blockName = m_definitions.BlockNamePtr();
    m_yAxis.Load(&record, blockName);
    m_xAxis.Load(&record, blockName, &m_rect, m_yAxis.YScaleShownPtr(), m_yAxis.YGridShownPtr());
    m_general.Load(&record, blockName, m_xAxis.XScaleShownPtr(), m_yAxis.YScaleShownPtr());
    m_ruler.Load(&record, blockName, m_definitions.WorkListPtr());
    DisablePage().Setup(ObjectKind::CurveDiagram, &record.m_disable, MaskNumberPtr(), m_general.FrameChoicePtr());
    return RunModal();
}

int RunCurveDiagramSheet(CDrawObj& object, uint16_t maskNumber, QWidget* parent)
{
    auto* record = object.PropertiesAs<CVfCurveDiagram>();
    // 0 equals QDialog::Rejected, so an object without such a record looks like a cancelled sheet.
    if (!record)
        return 0;
    CCurveDiagrDlg sheet(parent);
    sheet.SetMaskNumber(maskNumber);
    sheet.SetObjectRect(object.m_rect);
    return sheet.EditObject(*record);
}
