/*
 * Wraps a QFile so that reads and writes at 32-bit offsets report failure by their results. Open
 * stores the file in m_file only after it has been opened, so a null pointer means closed, and the
 * transfer methods test for that. The methods with an offset seek first and then use the plain
 * transfers, which leave the position behind the last byte moved.
 */
#include "inspector/core/RuntimeFile.h"

#include <algorithm>

#include <QFile>

#include "platform/Files.h"

namespace {

QIODevice::OpenMode OpenModeOf(CRuntimeFile::Mode mode)
{
    switch (mode) {
    case CRuntimeFile::Mode::Read: return QIODevice::ReadOnly;
    // Without ExistingOnly Qt would create a missing file in this mode.
    case CRuntimeFile::Mode::ReadWrite: return QIODevice::ReadWrite | QIODevice::ExistingOnly;
    case CRuntimeFile::Mode::CreateWrite: return QIODevice::WriteOnly | QIODevice::Truncate;
    case CRuntimeFile::Mode::CreateReadWrite: return QIODevice::ReadWrite | QIODevice::Truncate;
    }
    return QIODevice::ReadOnly;
}

bool CreatesFile(CRuntimeFile::Mode mode)
{
    return mode == CRuntimeFile::Mode::CreateWrite || mode == CRuntimeFile::Mode::CreateReadWrite;
}

}  // namespace

CRuntimeFile::CRuntimeFile() = default;

CRuntimeFile::~CRuntimeFile()
{
    Close();
}

bool CRuntimeFile::Open(const std::string& path, Mode mode)
{
    Close();
    // The path is kept even when opening fails. The create modes skip the regular file test below,
    // since their file need not exist yet.
    m_path = CreatesFile(mode) ? platform::ResolvePathForWriting(path) : platform::ResolvePathOrKeep(path);
    if (!CreatesFile(mode) && !platform::IsRegularFileAt(m_path))
        return false;
    auto file = std::make_unique<QFile>(QString::fromStdString(m_path));
    if (!file->open(OpenModeOf(mode)))
        return false;
    m_file = std::move(file);
    return true;
}

void CRuntimeFile::Close()
{
    if (m_file)
        m_file->close();
    m_file.reset();
}

bool CRuntimeFile::IsOpen() const
{
    return m_file != nullptr;
}

uint32_t CRuntimeFile::Length() const
{
    if (!m_file)
        return 0;
    // A file of 4 GiB or more reports the largest 32-bit value instead of a wrapped one.
    return static_cast<uint32_t>(std::min<qint64>(m_file->size(), UINT32_MAX));
}

bool CRuntimeFile::Seek(uint32_t offset)
{
    // Qt accepts a position beyond the end of a file, so success does not mean that there are
    // bytes to read.
    return m_file && m_file->seek(offset) && m_file->pos() == static_cast<qint64>(offset);
}

bool CRuntimeFile::Flush()
{
    return m_file && m_file->flush();
}

uint32_t CRuntimeFile::ReadRaw(void* data, uint32_t count)
{
    if (!m_file || count == 0)
        return 0;
    const qint64 read = m_file->read(static_cast<char*>(data), count);
    // A read error counts as 0 bytes, so callers cannot tell it from the end of the file.
    return read < 0 ? 0 : static_cast<uint32_t>(read);
}

bool CRuntimeFile::WriteRaw(const void* data, uint32_t count)
{
    if (!m_file)
        return false;
    return count == 0 || m_file->write(static_cast<const char*>(data), count) == static_cast<qint64>(count);
}

bool CRuntimeFile::WriteBlock(const void* data, uint32_t count)
{
    return WriteRaw(data, count);
}

uint32_t CRuntimeFile::ReadBlock(void* data, uint32_t count)
{
    return ReadRaw(data, count);
}

// With "ab;cd" and the delimiter ';' the first call gives 2, the second -1 with "cd" in the text.
// An empty line gives 0.
int CRuntimeFile::ReadLine(std::string& text, char delimiter)
{
    text.clear();
    char c = 0;
    while (m_file && m_file->getChar(&c)) {
        if (c == delimiter)
            return static_cast<int>(text.size());
        text += c;
    }
    return -1;
}

int CRuntimeFile::ReadUntil(char* buffer, uint32_t size, char delimiter)
{
    uint32_t stored = 0;
    char c = 0;
    // The terminator always fits, as it is stored only while stored < size. With a size of 4,
    // "abc;" gives 3, while "abcd;" gives -2 and leaves the delimiter unread.
    while (stored < size) {
        if (!m_file || !m_file->getChar(&c)) {
            buffer[stored] = 0;
            return -1;
        }
        if (c == delimiter) {
            buffer[stored] = 0;
            return static_cast<int>(stored);
        }
        buffer[stored++] = c;
    }
    return -2;
}

uint32_t CRuntimeFile::Remaining() const
{
    if (!m_file)
        return 0;
    const qint64 rest = m_file->size() - m_file->pos();
    // A position beyond the end gives a negative rest, which counts as 0.
    return rest <= 0 ? 0 : static_cast<uint32_t>(std::min<qint64>(rest, UINT32_MAX));
}

uint32_t CRuntimeFile::ReadAlloc(std::vector<uint8_t>& buffer, uint32_t count)
{
    if (count == 0)
        return 0;
    buffer.clear();
    // The buffer is never made larger than the rest of the file, so a damaged count cannot cause a
    // huge allocation.
    buffer.resize(std::min(count, Remaining()));
    const uint32_t read = ReadRaw(buffer.data(), static_cast<uint32_t>(buffer.size()));
    buffer.resize(read);
    return read;
}

bool CRuntimeFile::ReadAt(void* data, uint32_t count, uint32_t offset)
{
    if (count == 0)
        return true;
    return Seek(offset) && ReadRaw(data, count) == count;
}

bool CRuntimeFile::ReadAllocAt(std::vector<uint8_t>& buffer, uint32_t count, uint32_t offset)
{
    if (count == 0)
        return true;
    // The seek must come first, because Remaining counts from the current position.
    if (!Seek(offset) || count > Remaining())
        return false;
    return ReadAlloc(buffer, count) == count;
}

bool CRuntimeFile::WriteAt(const void* data, uint32_t count, uint32_t offset)
{
    // Writing nothing succeeds even when no file is open.
    if (count == 0)
        return true;
    return Seek(offset) && WriteBlock(data, count);
}

std::string CRuntimeFile::GetExtension() const
{
    const std::string name = platform::BareFileName(m_path);
    const size_t dot = name.rfind('.');
    // The dot is part of the result: "a.b.ref" gives ".ref".
    return dot == std::string::npos ? name : name.substr(dot);
}
