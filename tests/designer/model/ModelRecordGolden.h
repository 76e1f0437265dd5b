#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>

#include "platform/Archive.h"
#include "platform/ArchiveGolden.h"

// Golden-byte helpers for the project file's records: a record is stored as its fields
// alone (embedded) and loaded under the version record of the file it came from.
namespace recordtest {

template <class Record>
test::Bytes Store(Record& record)
{
    platform::Archive archive;
    record.Serialize(archive);
    return archive.Bytes();
}

// Loads the fields into a record made as a load makes it; the whole input must be read.
template <class Record>
Record Load(const test::Bytes& bytes, uint16_t major = 1, uint16_t minor = 67)
{
    platform::Archive archive{std::span<const uint8_t>(bytes)};
    archive.SetFileVersion(major, minor);
    Record record;
    record.Serialize(archive);
    EXPECT_TRUE(archive.AtEnd()) << "bytes left: " << archive.Remaining();
    return record;
}

// Every shorter prefix of a record is refused.
template <class Record>
void ExpectEveryCutThrows(const test::Bytes& bytes, uint16_t major = 1, uint16_t minor = 67)
{
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        const test::Bytes prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        platform::Archive archive{std::span<const uint8_t>(prefix)};
        archive.SetFileVersion(major, minor);
        Record record;
        EXPECT_THROW(record.Serialize(archive), platform::ArchiveError) << "cut at " << cut;
    }
}

// A string as the archive stores a short one: its length byte, then its bytes.
inline test::Bytes Str(std::string_view text)
{
    test::Bytes bytes;
    bytes.reserve(text.size() + 1);
    bytes.push_back(static_cast<uint8_t>(text.size()));
    for (char c : text)
        bytes.push_back(static_cast<uint8_t>(c));
    return bytes;
}

}  // namespace recordtest
