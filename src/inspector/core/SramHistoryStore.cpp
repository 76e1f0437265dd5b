/*
 * Moves the alarm history between SRAM.DAT and memory with failure reporting switched on; since
 * the log starts the file, record positions need no base added.
 */
#include "inspector/core/SramHistoryStore.h"

#include "inspector/core/SramFile.h"
#include "inspector/core/SramLayout.h"

bool CSramHistoryStore::Write(uint32_t offset, uint32_t count, const void* data)
{
    return SramTransfer(offset, count, const_cast<void*>(data), true, true);
}

bool CSramHistoryStore::Read(uint32_t offset, uint32_t count, void* data)
{
    return SramTransfer(offset, count, data, false, true);
}

// With from 10 and to 13 it reads 42 bytes at offset 140; newest first gives a pointer 28 bytes
// in, to record 12. The pointer ends with the next ReadRecords or FreeRecords.
const uint8_t* CSramHistoryStore::ReadRecords(bool oldestFirst, uint32_t from, uint32_t to)
{
    m_records.clear();
    if (to == 0 || to <= from || to > sram::kHistoryRecords)
        return nullptr;
    m_records.resize((to - from) * sram::kHistoryRecordSize);
    if (!Read(from * sram::kHistoryRecordSize, static_cast<uint32_t>(m_records.size()), m_records.data())) {
        m_records.clear();
        return nullptr;
    }
    return oldestFirst ? m_records.data() : m_records.data() + m_records.size() - sram::kHistoryRecordSize;
}

bool CSramHistoryStore::FreeRecords()
{
    const bool held = !m_records.empty();
    m_records.clear();
    m_records.shrink_to_fit();
    return held;
}

bool CSramHistoryStore::FillFF(uint32_t count)
{
    std::vector<uint8_t> bytes(count, 0xFF);
    return Write(0, count, bytes.data());
}
