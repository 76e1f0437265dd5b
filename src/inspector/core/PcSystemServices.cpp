#include "inspector/core/PcSystemServices.h"

#include "platform/Files.h"

uint64_t CPcSystemServices::FreeDiskBytes()
{
    // The current folder's volume, as the free-bytes helper measures it.
    return platform::FreeBytes(platform::AbsolutePath("."));
}
