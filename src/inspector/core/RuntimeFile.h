#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QFile;

// Every file of the inspector is read and written through this class: block reads and
// writes at offsets, reads up to a delimiter and reads into new buffers. It is made on the
// stack for one use and closes its file when destroyed. Nothing here reports: callers turn
// a false result into their system message.
class CRuntimeFile {
public:
    enum class Mode { Read, ReadWrite, CreateWrite, CreateReadWrite };

    CRuntimeFile();
    ~CRuntimeFile();
    CRuntimeFile(const CRuntimeFile&) = delete;
    CRuntimeFile& operator=(const CRuntimeFile&) = delete;

    // The path is found whatever the case of its components. Reading takes regular files
    // only; the create modes empty an existing file.
    bool Open(const std::string& path, Mode mode);
    void Close();
    bool IsOpen() const;
    // The path as opened (its real spelling when it existed).
    const std::string& FilePath() const { return m_path; }
    uint32_t Length() const;
    // True when the position landed exactly on the offset.
    bool Seek(uint32_t offset);
    bool Flush();

    // The plain transfers, for the picture readers.
    uint32_t ReadRaw(void* data, uint32_t count);
    bool WriteRaw(const void* data, uint32_t count);

    bool WriteBlock(const void* data, uint32_t count);
    uint32_t ReadBlock(void* data, uint32_t count);
    // Every byte up to the delimiter (not stored); the length, or -1 when the file ended
    // first (the text read so far stays).
    int ReadLine(std::string& text, char delimiter);
    // At most size bytes up to the delimiter, which becomes a terminating zero; the count.
    // -2 when size bytes came without a delimiter (no terminator then), -1 at the end of
    // the file (terminator stored).
    int ReadUntil(char* buffer, uint32_t size, char delimiter);
    // Replaces the buffer by the next count bytes (fewer when the file ends); the number
    // read. A count of 0 leaves the buffer.
    uint32_t ReadAlloc(std::vector<uint8_t>& buffer, uint32_t count);
    bool ReadAt(void* data, uint32_t count, uint32_t offset);
    // Count bytes at the offset into a new buffer. A count beyond the end of the file is
    // refused before anything is allocated; a count of 0 succeeds and leaves the buffer.
    bool ReadAllocAt(std::vector<uint8_t>& buffer, uint32_t count, uint32_t offset);
    bool WriteAt(const void* data, uint32_t count, uint32_t offset);
    // The file name from its last '.' on; the whole name when it has none.
    std::string GetExtension() const;

private:
    uint32_t Remaining() const;

    std::unique_ptr<QFile> m_file;
    std::string m_path;
};
