#include "inspector/core/PcSystemServices.h"

#include "inspector/core/RuntimeHelpers.h"

uint64_t CPcSystemServices::FreeDiskBytes()
{
    return GetDiskFreeBytes("");
}
