#pragma once

#include <functional>

#include <QPoint>

class CDrawObj;
class CVantrelView;

// What the mask windows take from the editor's other windows: the object sheets and the
// view's popup menu. Each may be empty; the window then says what is missing (a popup
// without a handler shows nothing).
struct MaskViewHooks {
    std::function<void(CDrawObj& object, CVantrelView& view)> openObject;
    std::function<void(CVantrelView& view, const QPoint& globalPosition)> showContextMenu;
};

void InstallMaskViewHooks(MaskViewHooks hooks);
const MaskViewHooks& GetMaskViewHooks();
