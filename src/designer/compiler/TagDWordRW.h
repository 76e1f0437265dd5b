#pragma once

#include "designer/compiler/TagByteWordRW.h"

// A double word tag of table 8 or 9 (62 bytes): the byte and word layout with 32-bit limits.
class CTagDWordRW : public CTagByteWordRW {
public:
    explicit CTagDWordRW(uint8_t kind) : CTagByteWordRW(kind, 4) {}
};
