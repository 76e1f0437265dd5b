#pragma once

#include <cstdint>

// Plain reads and writes of the parameter area of SRAM.DAT at offsets relative to it:
// every call opens the file, transfers and closes it. Failures only give false.
class CSramAccess {
public:
    bool ReadParam(uint32_t offset, uint32_t count, void* data) const;
    bool WriteParam(uint32_t offset, uint32_t count, const void* data) const;
};
