/*
 * Writes a name byte by byte into a fixed-width field of the archive.
 */
#include "designer/compiler/FileName.h"

#include "platform/Archive.h"

void CFileName::Write(platform::Archive& archive) const
{
    for (size_t i = 0; i < kFieldSize; ++i)
        archive.WriteU8(i < m_name.size() ? static_cast<uint8_t>(m_name[i]) : 0);
}
