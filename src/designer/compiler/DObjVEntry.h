#pragma once

#include <cstdint>

#include "designer/compiler/DObjVDisplay.h"

// The compiled value entry: a value display that the operator can touch to enter a value.
// The panel opens its entry keyboard with the low byte of the input function, which the
// record carries in the display's spare byte; 0 means the entry takes no input.
class CDObjVEntry : public CDObjVDisplay {
public:
    static constexpr uint16_t kType = 1005;

    CDObjVEntry() { m_header.m_type = kType; }

    void Serialize(platform::Archive& archive) const;

    uint8_t m_function = 0;
};
