/*
 * Reads the channel count and the channel entries out of the raw bytes of the project header. Both
 * are checked against the header's size, so a short header gives no channels and entries of zeros.
 * An entry is a copy of its bytes and does not depend on the header afterwards.
 */
#include "inspector/plc/ChannelTable.h"

#include <algorithm>

#include "inspector/core/Project.h"
#include "inspector/core/RuntimeObjects.h"

CChannelEntry::CChannelEntry(const uint8_t* header, size_t headerSize, int channel)
{
    if (header == nullptr || channel < 0 || channel >= kMaxChannels)
        return;
    // Channel 2 starts at 191 + 2 * 22 = 235 and needs a header of at least 257 bytes.
    const size_t start = kTableOffset + kSize * static_cast<size_t>(channel);
    if (start + kSize > headerSize)
        return;
    std::copy_n(header + start, kSize, m_bytes.begin());
}

bool CChannelEntry::TakesNoSynchronousTransfers() const
{
    return m_bytes[kProtocol] == 3 && m_bytes[kStation] == 1 && m_bytes[kParameter7] == 1;
}

int ChannelCountOf(const uint8_t* header, size_t headerSize)
{
    if (header == nullptr || headerSize <= CChannelEntry::kCountOffset)
        return 0;
    // A count byte of 9 gives 4, so the result can bound a loop over the entries.
    return std::min<int>(header[CChannelEntry::kCountOffset], CChannelEntry::kMaxChannels);
}

int ChannelCount()
{
    if (g_project == nullptr)
        return 0;
    return ChannelCountOf(g_project->Header().data(), g_project->Header().size());
}

CChannelEntry ChannelEntry(int channel)
{
    if (g_project == nullptr)
        return {};
    return CChannelEntry(g_project->Header().data(), g_project->Header().size(), channel);
}
