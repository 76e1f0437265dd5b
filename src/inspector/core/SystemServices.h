#pragma once

#include <cstdint>

// Platform queries of the panel; no part of the runtime calls them.
class CSystemServices {
public:
    virtual ~CSystemServices() = default;
    virtual int PlatformKind() = 0;
    virtual uint64_t FreeDiskBytes() = 0;
    virtual int Reserved() = 0;
    virtual int IsAvailable() = 0;
    virtual void Idle() = 0;
};
