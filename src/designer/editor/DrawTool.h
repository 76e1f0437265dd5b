#pragma once

#include <vector>

#include <Qt>

#include "designer/editor/MaskRect.h"
#include "designer/editor/MaskViewHost.h"

class CVantrelView;

// The cursor of the tools that draw a new object.
inline constexpr Qt::CursorShape kDrawingCursor = Qt::CrossCursor;

// What the select tool does with the mouse between a press and its release.
enum class SelectMode { None = 0, NetSelect = 1, Move = 2, Size = 3 };

// A drawing tool: what a press, a release, a move and a double click of the left button do
// in a mask view while the tool's kind is current. One tool per kind exists for the run;
// their state is shared by every mask view.
class CDrawTool {
public:
    explicit CDrawTool(int kind);
    virtual ~CDrawTool();
    CDrawTool(const CDrawTool&) = delete;
    CDrawTool& operator=(const CDrawTool&) = delete;

    // Takes the mouse for the view and remembers the press.
    virtual void OnLButtonDown(CVantrelView& view, Qt::KeyboardModifiers keys, const ClientPoint& point);
    virtual void OnLButtonDblClk(CVantrelView& view, Qt::KeyboardModifiers keys, const ClientPoint& point);
    // Lets the mouse go; a click without movement and the tools used once give way to select.
    virtual void OnLButtonUp(CVantrelView& view, Qt::KeyboardModifiers keys, const ClientPoint& point);
    virtual void OnMouseMove(CVantrelView& view, Qt::KeyboardModifiers keys, Qt::MouseButtons buttons,
                             const ClientPoint& point);
    virtual void OnEditProperties(CVantrelView& view);
    virtual void OnCancel();

    int m_nKind;

    // The kind of the current tool (0 select).
    static int CurrentKind() { return c_nCurrentKind; }
    static void SetCurrentKind(int kind) { c_nCurrentKind = kind; }
    // Every tool of the run, in the order they were made.
    static const std::vector<CDrawTool*>& Tools();
    // Select current, nothing being drawn, dragged or remembered of a press (tests start
    // each case from there).
    static void ResetSharedState();

    // State shared by every tool and view.
    static int c_nCurrentKind;
    static Qt::KeyboardModifiers c_downFlags;  // keys held at the last press
    static ClientPoint c_downPoint;            // window point of the last press
    static ClientPoint c_lastPoint;            // window point of the last mouse event
    static SelectMode c_selectMode;
    static int c_nDragHandle;                  // handle being dragged, 0 none
    static MaskPoint c_lastDocPoint;           // last mouse point in mask coordinates

protected:
    // Forgets what the tool holds of a drawing in progress.
    virtual void Forget() {}
};

// The tool of that kind; nullptr when none serves it.
CDrawTool* FindDrawTool(int kind);
