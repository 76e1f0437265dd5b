/*
 * Shifts offsets by the parameter area's base and passes both directions to one transfer function,
 * whose fourth argument is true for writing.
 */
#include "inspector/core/RetentiveStore.h"

#include "inspector/core/SramFile.h"
#include "inspector/core/SramLayout.h"

bool CRetentiveStore::Write(uint32_t offset, uint32_t count, const void* data)
{
    return SramTransfer(sram::kParamBase + offset, count, const_cast<void*>(data), true, true);
}

bool CRetentiveStore::Read(uint32_t offset, uint32_t count, void* data)
{
    return SramTransfer(sram::kParamBase + offset, count, data, false, true);
}
