#pragma once

#include <cstdint>

#include "designer/editor/MaskRect.h"
#include "designer/objects/ui/CurveGeneral.h"
#include "designer/objects/ui/GrObjRulerPage.h"
#include "designer/objects/ui/GraphDefPage.h"
#include "designer/objects/ui/GraphXAxisPage.h"
#include "designer/objects/ui/GraphYAxisPage.h"
#include "designer/objects/ui/ObjectSheet.h"

class CDrawObj;
class CVfCurveDiagram;

// The property sheet of a curve diagram: general, condition, X axis, Y axis, ruler and
// curve definitions pages, in this tab order, which is also the order they write the
// record in on OK, so the definitions page, whose block name the others follow, is last.
class CCurveDiagrDlg : public CObjectSheet {
    Q_OBJECT

public:
    explicit CCurveDiagrDlg(QWidget* parent = nullptr);

    // The object's position rectangle in mask units, for the plot width of the X page.
    void SetObjectRect(const MaskRect& rect) { m_rect = rect; }

    // Connects the pages to the record and to each other and runs the sheet:
    // QDialog::Accepted or QDialog::Rejected.
    int EditObject(CVfCurveDiagram& record);

    CCurveGeneral& GeneralPage() { return m_general; }
    CGraphXAxisPage& XAxisPage() { return m_xAxis; }
    CGraphYAxisPage& YAxisPage() { return m_yAxis; }
    CGrObjRulerPage& RulerPage() { return m_ruler; }
    CGraphDefPage& DefinitionsPage() { return m_definitions; }

private:
    CCurveGeneral m_general;
    CGraphXAxisPage m_xAxis;
    CGraphYAxisPage m_yAxis;
    CGraphDefPage m_definitions;
    CGrObjRulerPage m_ruler;
    MaskRect m_rect;
};

// The sheet of the object's curve diagram record, with its rectangle and the mask number.
int RunCurveDiagramSheet(CDrawObj& object, uint16_t maskNumber, QWidget* parent);
