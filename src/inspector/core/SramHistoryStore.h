#pragma once

#include <cstdint>
#include <vector>

// The alarm history log at the start of SRAM.DAT, at absolute file offsets; failures are
// system messages 16, 17 and 19 naming the file.
class CSramHistoryStore {
public:
    virtual ~CSramHistoryStore() = default;
    virtual bool Write(uint32_t offset, uint32_t count, const void* data);
    virtual bool Read(uint32_t offset, uint32_t count, void* data);
    // Reads the records from..to-1 into a buffer kept until the next call; the first record
    // when oldestFirst is set, else the last one (the caller walks back from it). Null for
    // none.
    virtual const uint8_t* ReadRecords(bool oldestFirst, uint32_t from, uint32_t to);
    // False when no records were held.
    virtual bool FreeRecords();
    // Count bytes 0xFF from the start of the file.
    virtual bool FillFF(uint32_t count);

private:
    std::vector<uint8_t> m_records;
};
