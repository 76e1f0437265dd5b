/*
 * Builds a port's one-byte exchange from its virtual write and read.
 */
#include "inspector/plc/CommPort.h"

bool CCommPort::WriteAndRead(uint8_t out, uint8_t& in)
{
    return WriteByte(out) && ReadByte(in);
}
