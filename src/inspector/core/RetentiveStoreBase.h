#pragma once

#include <cstdint>

// The retentive parameter area as the runtime writes and reads it.
class CRetentiveStoreBase {
public:
    virtual ~CRetentiveStoreBase() = default;
    virtual bool Write(uint32_t offset, uint32_t count, const void* data) = 0;
    virtual bool Read(uint32_t offset, uint32_t count, void* data) = 0;
};
