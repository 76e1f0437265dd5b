#include "inspector/core/PcSystemServices.h"

#include "platform/DiskSpace.h"

uint64_t CPcSystemServices::FreeDiskBytes()
{
    // The current folder's volume, as the free-bytes helper measures it.
    return GetDiskFreeBytes("");
}
