/*
 * Answers the system queries with fixed values, except for the free disk space, which is measured
 * at the call.
 */
#pragma once

#include "inspector/core/SystemServices.h"

// The answers of the PC.
class CPcSystemServices : public CSystemServices {
public:
    int PlatformKind() override { return 4; }
    uint64_t FreeDiskBytes() override;
    int Reserved() override { return 0; }
    int IsAvailable() override { return 1; }
    void Idle() override {}
};
