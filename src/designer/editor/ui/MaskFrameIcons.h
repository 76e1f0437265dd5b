#pragma once

#include <QIcon>

// The icons of the mask frames, drawn here: 128 an ordinary mask, 302 a mask of several
// pages, 304 a mask of static objects only. Any other number gives the ordinary one.
QIcon MaskFrameIcon(int iconId);
