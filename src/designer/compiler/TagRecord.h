#pragma once

#include "designer/compiler/TagHead.h"

// One record of a compiled tag table: the head and the fields of its tag kind. Records
// are only ever written, little-endian, field by field.
class CTagRecord {
public:
    explicit CTagRecord(uint8_t kind) : m_head(CTagHead::ForKind(kind)) {}
    virtual ~CTagRecord() = default;
    CTagRecord(const CTagRecord&) = delete;
    CTagRecord& operator=(const CTagRecord&) = delete;

    virtual void Serialize(platform::Archive& archive) const = 0;

    CTagHead m_head;
};
