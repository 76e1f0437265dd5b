/*
 * Turns offsets within the parameter area into file positions by adding 131040, so offset 496
 * reaches byte 131536 in SramTransfer.
 */
#include "inspector/core/SramAccess.h"

#include "inspector/core/SramFile.h"
#include "inspector/core/SramLayout.h"

bool CSramAccess::ReadParam(uint32_t offset, uint32_t count, void* data) const
{
    return SramTransfer(sram::kParamBase + offset, count, data, false, false);
}

bool CSramAccess::WriteParam(uint32_t offset, uint32_t count, const void* data) const
{
    return SramTransfer(sram::kParamBase + offset, count, const_cast<void*>(data), true, false);
}
