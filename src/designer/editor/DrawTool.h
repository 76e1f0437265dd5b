#pragma once

#include <Qt>

#include "designer/editor/MaskViewHost.h"

class CVantrelView;

// A drawing tool: what a press, a release, a move and a double click of the left button do
// in a mask view while the tool's kind is current. One tool per kind exists for the run;
// their state is shared by every mask view.
class CDrawTool {
public:
    explicit CDrawTool(int kind);
    virtual ~CDrawTool();
    CDrawTool(const CDrawTool&) = delete;
    CDrawTool& operator=(const CDrawTool&) = delete;

    virtual void OnLButtonDown(CVantrelView& view, Qt::KeyboardModifiers keys, const ClientPoint& point);
    virtual void OnLButtonDblClk(CVantrelView& view, Qt::KeyboardModifiers keys, const ClientPoint& point);
    virtual void OnLButtonUp(CVantrelView& view, Qt::KeyboardModifiers keys, const ClientPoint& point);
    virtual void OnMouseMove(CVantrelView& view, Qt::KeyboardModifiers keys, const ClientPoint& point);
    virtual void OnEditProperties(CVantrelView& view);
    virtual void OnCancel();

    int m_nKind;

    // The kind of the current tool (0 select).
    static int CurrentKind();
    static void SetCurrentKind(int kind);
};

// The tool of that kind; nullptr when none serves it.
CDrawTool* FindDrawTool(int kind);
