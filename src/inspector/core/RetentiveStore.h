#pragma once

#include "inspector/core/RetentiveStoreBase.h"

// The parameter area of SRAM.DAT; failures are system messages 16, 17 and 19 naming the
// file.
class CRetentiveStore : public CRetentiveStoreBase {
public:
    bool Write(uint32_t offset, uint32_t count, const void* data) override;
    bool Read(uint32_t offset, uint32_t count, void* data) override;
};
