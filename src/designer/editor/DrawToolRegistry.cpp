/*
 * Builds the program's set of drawing tools and finds one by its kind. Each global's constructor
 * enters it in the list that CDrawTool keeps, and FindDrawTool walks that list, so adding a global
 * here is enough to make a new kind findable. The select and polygon tools are also handed out by
 * their own class.
 */
#include "designer/editor/DrawTool.h"
#include "designer/editor/PolygonTool.h"
#include "designer/editor/SelectTool.h"
#include "designer/editor/ShapeTool.h"
#include "designer/model/ObjectKinds.h"

// The tools of the run, made in this order when the program starts; each appends itself
// to the registry as it is made.
namespace {

CSelectTool g_selectTool(ObjectKind::Select);
// The same class serves two kinds; only the kind passed here tells the two objects apart.
CSelectTool g_areaSelectTool(ObjectKind::AreaSelect);
CShapeTool g_lineTool(ObjectKind::Line);
CShapeTool g_rectangleTool(ObjectKind::Rectangle);
CShapeTool g_bitmapTool(ObjectKind::Bitmap);
CShapeTool g_textTool(ObjectKind::Text);
CShapeTool g_buttonTool(ObjectKind::Button);
CShapeTool g_maskChangeTool(ObjectKind::MaskChange);
CShapeTool g_switchTool(ObjectKind::Switch);
CShapeTool g_valueEntryTool(ObjectKind::ValueEntry);
CShapeTool g_functionKeyTool(ObjectKind::FunctionKey);
CShapeTool g_flagDisplayTool(ObjectKind::FlagDisplay);
CShapeTool g_valueDisplayTool(ObjectKind::ValueDisplay);
CShapeTool g_textDisplayTool(ObjectKind::TextDisplay);
CShapeTool g_timeDateTool(ObjectKind::TimeDate);
CShapeTool g_helpButtonTool(ObjectKind::HelpButton);
CShapeTool g_helpWindowTool(ObjectKind::HelpWindow);
CShapeTool g_curveDiagramTool(ObjectKind::CurveDiagram);
CShapeTool g_recipeTool(ObjectKind::Recipe);
CShapeTool g_errorWindowTool(ObjectKind::ErrorWindow);
CShapeTool g_bargraphTool(ObjectKind::Bargraph);
CShapeTool g_roundedRectangleTool(ObjectKind::RoundedRectangle);
CShapeTool g_ellipseTool(ObjectKind::Ellipse);
CPolygonTool g_polygonTool(ObjectKind::Polygon);

}  // namespace

CSelectTool& TheSelectTool()
{
    return g_selectTool;
}

CPolygonTool& ThePolygonTool()
{
    return g_polygonTool;
}

// The first tool in creation order wins, so a second tool of the same kind would be unreachable
// through this lookup.
CDrawTool* FindDrawTool(int kind)
{
    for (CDrawTool* tool : CDrawTool::Tools())
        if (tool->m_nKind == kind)
            return tool;
    return nullptr;
}
