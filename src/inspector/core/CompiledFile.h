#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// A compiled file of the project tree opened for reading at offsets. Every read is bounded
// by the file's real length, so a count or offset taken from a damaged file fails the read
// instead of allocating or seeking beyond the file.
class CCompiledFile {
public:
    CCompiledFile() = default;
    CCompiledFile(const CCompiledFile&) = delete;
    CCompiledFile& operator=(const CCompiledFile&) = delete;
    ~CCompiledFile();

    // The path is found whatever the case of its components; regular files only.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return m_file != nullptr; }
    uint64_t Length() const { return m_length; }
    const std::string& Path() const { return m_path; }

    // Exactly count bytes at the offset; count 0 is true and leaves the buffer as it is.
    bool ReadAt(uint32_t offset, uint32_t count, std::vector<uint8_t>& bytes);
    bool ReadAt(uint32_t offset, uint32_t count, uint8_t* bytes);
    // Up to count bytes at the offset (fewer at the end of the file); the number read.
    uint32_t ReadUpTo(uint32_t offset, uint32_t count, std::vector<uint8_t>& bytes);

private:
    std::FILE* m_file = nullptr;
    uint64_t m_length = 0;
    std::string m_path;
};

// Little-endian fields of a byte buffer; 0 when the field does not lie inside it.
uint8_t ByteAt(const std::vector<uint8_t>& bytes, size_t at);
uint16_t Word16At(const std::vector<uint8_t>& bytes, size_t at);
uint32_t Word32At(const std::vector<uint8_t>& bytes, size_t at);
uint16_t Word16At(const uint8_t* bytes, size_t at);
uint32_t Word32At(const uint8_t* bytes, size_t at);
// The zero-terminated text at the start of the bytes, cut at their end.
std::string TextAt(const uint8_t* bytes, size_t size);
