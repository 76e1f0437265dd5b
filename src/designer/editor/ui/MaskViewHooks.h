#pragma once

#include <functional>

#include <QPoint>

class CDrawObj;
class CVantrelView;

// What the mask windows take from the editor's other windows: the object sheets, and a
// popup of its own in place of the main frame's mask commands. Each may be empty; without
// sheets the window says that they are missing.
struct MaskViewHooks {
    std::function<void(CDrawObj& object, CVantrelView& view)> openObject;
    std::function<void(CVantrelView& view, const QPoint& globalPosition)> showContextMenu;
};

void InstallMaskViewHooks(MaskViewHooks hooks);
const MaskViewHooks& GetMaskViewHooks();
