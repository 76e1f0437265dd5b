/*
 * Gives bounds-checked random access to a file and decodes little-endian fields and text from the
 * bytes read. Open measures the length once, and the reads check against that value before they
 * seek. The vector forms of the field readers check the range and then pass to the pointer forms,
 * which check nothing and rely on their caller.
 */
#include "inspector/core/CompiledFile.h"

#include <unistd.h>

#include <cstring>

#include "platform/Files.h"

CCompiledFile::~CCompiledFile()
{
    Close();
}

bool CCompiledFile::Open(const std::string& path)
{
    Close();
    // The path is kept even when opening fails, and Close leaves it, so Path still names the last
    // file tried.
    m_path = platform::ResolvePathOrKeep(path);
    const int descriptor = platform::OpenRegularFileForReading(m_path);
    if (descriptor < 0)
        return false;
    m_file = fdopen(descriptor, "rb");
    // fdopen takes over the descriptor only on success; after a failure it must be closed here or
    // it would leak.
    if (!m_file) {
        ::close(descriptor);
        return false;
    }
    if (std::fseek(m_file, 0, SEEK_END) != 0) {
        Close();
        return false;
    }
    const long length = std::ftell(m_file);
    if (length < 0) {
        Close();
        return false;
    }
    m_length = static_cast<uint64_t>(length);
    return true;
}

void CCompiledFile::Close()
{
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
    m_length = 0;
}

bool CCompiledFile::ReadAt(uint32_t offset, uint32_t count, uint8_t* bytes)
{
    if (count == 0)
        return true;
    // The sum is made in 64 bits, because offset 0xFFFFFFFF plus count 2 would wrap to 1 in 32
    // bits and pass the check.
    if (!m_file || static_cast<uint64_t>(offset) + count > m_length)
        return false;
    if (std::fseek(m_file, static_cast<long>(offset), SEEK_SET) != 0)
        return false;
    return std::fread(bytes, 1, count, m_file) == count;
}

bool CCompiledFile::ReadAt(uint32_t offset, uint32_t count, std::vector<uint8_t>& bytes)
{
    if (count == 0)
        return true;
    // Checked here as well as in the pointer form, so that a damaged count fails before the buffer
    // is allocated.
    if (!m_file || static_cast<uint64_t>(offset) + count > m_length)
        return false;
    // Reading into a separate buffer leaves the caller's bytes unchanged when the read fails.
    std::vector<uint8_t> read(count);
    if (!ReadAt(offset, count, read.data()))
        return false;
    bytes = std::move(read);
    return true;
}

uint32_t CCompiledFile::ReadUpTo(uint32_t offset, uint32_t count, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    if (!m_file || offset >= m_length)
        return 0;
    const uint64_t available = m_length - offset;
    // The narrowing is lossless, since that branch is taken only when available is below the
    // 32-bit count. With 10 bytes left and 16 asked, 10 are read.
    const uint32_t wanted = available < count ? static_cast<uint32_t>(available) : count;
    bytes.resize(wanted);
    if (!ReadAt(offset, wanted, bytes.data())) {
        bytes.clear();
        return 0;
    }
    return wanted;
}

uint8_t ByteAt(const std::vector<uint8_t>& bytes, size_t at)
{
    return at < bytes.size() ? bytes[at] : 0;
}

uint16_t Word16At(const std::vector<uint8_t>& bytes, size_t at)
{
    return at + 2 <= bytes.size() ? Word16At(bytes.data(), at) : 0;
}

uint32_t Word32At(const std::vector<uint8_t>& bytes, size_t at)
{
    return at + 4 <= bytes.size() ? Word32At(bytes.data(), at) : 0;
}

uint16_t Word16At(const uint8_t* bytes, size_t at)
{
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

uint32_t Word32At(const uint8_t* bytes, size_t at)
{
    // Each byte is widened to unsigned first; as a signed int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

std::string TextAt(const uint8_t* bytes, size_t size)
{
    // Without a zero byte the whole size is taken, so the text need not be terminated.
    const void* end = std::memchr(bytes, 0, size);
    const size_t length = end ? static_cast<size_t>(static_cast<const uint8_t*>(end) - bytes) : size;
    return std::string(reinterpret_cast<const char*>(bytes), length);
}
