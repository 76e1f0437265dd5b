#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace test {

// Bytes of a compiled file put together field by field at the offsets the runtime's
// layouts give, little-endian; the buffer grows to hold every field written.
class GoldenBytes {
public:
    explicit GoldenBytes(size_t size = 0) : m_bytes(size, 0) {}

    GoldenBytes& U8(size_t at, uint32_t value)
    {
        Grow(at + 1);
        m_bytes[at] = static_cast<uint8_t>(value);
        return *this;
    }
    GoldenBytes& U16(size_t at, uint32_t value) { return U8(at, value).U8(at + 1, value >> 8); }
    GoldenBytes& U32(size_t at, uint32_t value) { return U16(at, value).U16(at + 2, value >> 16); }
    // The characters and a zero byte.
    GoldenBytes& Text(size_t at, const std::string& text)
    {
        for (size_t i = 0; i < text.size(); ++i)
            U8(at + i, static_cast<uint8_t>(text[i]));
        return U8(at + text.size(), 0);
    }
    // The compiled file head: signature, size (the current length), version, stamp.
    GoldenBytes& Head(const std::string& signature, uint32_t version = 221, uint32_t stamp = 7)
    {
        Grow(32);
        for (size_t i = 0; i < 8; ++i)
            m_bytes[i] = i < signature.size() ? static_cast<uint8_t>(signature[i]) : 0;
        return U32(8, static_cast<uint32_t>(m_bytes.size())).U32(12, version).U32(16, stamp);
    }
    GoldenBytes& Resize(size_t size)
    {
        m_bytes.resize(size, 0);
        return *this;
    }
    size_t Size() const { return m_bytes.size(); }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }
    std::vector<uint8_t>& Bytes() { return m_bytes; }

    void WriteTo(const std::filesystem::path& file) const
    {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(m_bytes.data()), static_cast<std::streamsize>(m_bytes.size()));
    }

private:
    void Grow(size_t size)
    {
        if (m_bytes.size() < size)
            m_bytes.resize(size, 0);
    }
    std::vector<uint8_t> m_bytes;
};

// A compiled text file of the given signature: head, count, charset table position, text
// base, offsets from the text base, one charset word per text, the zero-terminated texts.
inline GoldenBytes TextFile(const std::string& signature, const std::vector<std::string>& texts)
{
    const auto n = static_cast<uint32_t>(texts.size());
    GoldenBytes file(42 + 6 * n);
    file.U16(32, n).U32(34, 42 + 4 * n).U32(38, 42 + 6 * n);
    uint32_t offset = 0;
    for (uint32_t i = 0; i < n; ++i) {
        file.U32(42 + 4 * i, offset).U16(42 + 4 * n + 2 * i, 0);
        file.Text(42 + 6 * n + offset, texts[i]);
        offset += static_cast<uint32_t>(texts[i].size()) + 1;
    }
    return file.Head(signature);
}

}  // namespace test
