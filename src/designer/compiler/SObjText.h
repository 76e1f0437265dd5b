#pragma once

#include "designer/compiler/CoRect.h"
#include "designer/compiler/CoText.h"
#include "designer/compiler/SObjHead.h"

// A text (static type 7, 22 bytes): head, rectangle and text reference.
struct CSObjText : CSObjHead {
    CSObjText() : CSObjHead(kText) {}

    void Serialize(platform::Archive& archive) const;

    CCoRect m_rect;
    CCoText m_text;
};
