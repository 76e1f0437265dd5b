/*
 * Copies the application's display options and the open project's grid values into one plain
 * struct, and decides from such a struct whether snapping applies. The struct is a snapshot: later
 * changes to the project show only after another call.
 */
#include "designer/editor/MaskViewSettings.h"

#include "designer/app/VantrelApp.h"

MaskViewSettings CurrentMaskViewSettings()
{
    MaskViewSettings settings;
    const CVantrelApp* app = CVantrelApp::Get();
    if (!app)
        return settings;
    settings.zoom = app->GetZoom();
    settings.displayOption = app->GetDisplayOption();
    settings.render.typeLabel = app->IsShowObjectKinds();
    settings.render.nameLabel = app->GetTagLabelMode();
    settings.render.helpWindowBackground = app->IsEditHelpWindows();
    const CProjInfo& info = app->GetProjectData().m_projInfo;
    settings.gridFlags = info.m_gridFlags;
    settings.gridSpacing = info.m_gridSpacing;
    settings.gridColor = info.m_gridColor;
    settings.gridStyle = info.m_gridStyle;
    settings.snapToGrid = info.m_snapToGrid != 0;
    settings.snapGridSize = info.m_snapGridSize;
    return settings;
}

bool IsGridSnapActive(const MaskViewSettings& settings, Qt::KeyboardModifiers keys, int* grid)
{
    const bool altAndCtrl = keys.testFlag(Qt::AltModifier) && keys.testFlag(Qt::ControlModifier);
    // With a grid size of 10, Ctrl alone still snaps and grid gets 10; with Ctrl and Alt the
    // answer is false and grid keeps its old value.
    if (!settings.snapToGrid || altAndCtrl || settings.snapGridSize < 1)
        return false;
    if (grid)
        *grid = settings.snapGridSize;
    return true;
}
