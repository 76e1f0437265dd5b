#pragma once

#include "designer/compiler/CoBmp.h"
#include "designer/compiler/CoRect.h"
#include "designer/compiler/SObjHead.h"

// A picture (static type 8, 20 bytes): head, rectangle and picture reference.
struct CSObjBmp : CSObjHead {
    CSObjBmp() : CSObjHead(kBitmap) {}

    void Serialize(platform::Archive& archive) const;

    CCoRect m_rect;
    CCoBmp m_bitmap;
};
