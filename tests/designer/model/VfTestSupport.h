#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>

#include <gtest/gtest.h>

#include "designer/model/ModelContext.h"
#include "platform/Archive.h"
#include "platform/ArchiveGolden.h"

namespace test {

// A model context with a known palette mapping for the property records: black maps to
// index 7, 0xC0C0C0 to 8, white to 9 (any other colour to 1); a remap adds 100 to every
// index but 0xFFFF; the default font is 3 at size 14; tags come from a table.
class VfTestContext : public ModelContext {
public:
    VfTestContext() { SetModelContext(this); }
    ~VfTestContext() override { SetModelContext(nullptr); }

    int GetDefaultFontStyle() const override { return 3; }
    int GetDefaultFontSize() const override { return 14; }
    int GetNearestPaletteColor(uint32_t rgb) const override
    {
        switch (rgb) {
        case 0x000000:
            return 7;
        case 0xC0C0C0:
            return 8;
        case 0xFFFFFF:
            return 9;
        default:
            return 1;
        }
    }
    void RemapPaletteIndexes(const CPalette*, const CPalette*, std::span<int32_t* const> indexes) const override
    {
        for (int32_t* index : indexes)
            if (*index != 0xFFFF)
                *index += 100;
    }
    int LocateTagDataType(const std::string& name) const override
    {
        auto found = tagTypes.find(name);
        return found == tagTypes.end() ? -1 : found->second;
    }

    std::map<std::string, int> tagTypes;
};

// Little-endian 32-bit words, as hex pairs.
inline Bytes I32(int32_t value)
{
    const auto word = static_cast<uint32_t>(value);
    return Bytes{static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word >> 16),
                 static_cast<uint8_t>(word >> 24)};
}

// An archive string below 255 bytes: its length byte and its bytes.
inline Bytes Str(std::string_view text)
{
    return Cat(Bytes{static_cast<uint8_t>(text.size())}, Ascii(text));
}

// The tag of a class met for the first time: 0xFFFF, schema 1, the name's length and bytes.
inline Bytes NewClass(std::string_view name)
{
    return Cat(Hex("FF FF 01 00"), Bytes{static_cast<uint8_t>(name.size()), 0}, Ascii(name));
}

// The tag of a class met before, by its index in the archive.
inline Bytes KnownClass(uint16_t index)
{
    return Bytes{static_cast<uint8_t>(index), static_cast<uint8_t>(0x80 | (index >> 8))};
}

// A 16-bit object count.
inline Bytes Count(uint16_t count)
{
    return Bytes{static_cast<uint8_t>(count), static_cast<uint8_t>(count >> 8)};
}

// An archive reading a mask of that version, as the mask document prepares it: the
// document, the version record and the version code (0 for the current mask format 1.66).
class MaskArchive {
public:
    MaskArchive(const Bytes& bytes, uint16_t major, uint16_t minor) : m_bytes(bytes), m_archive(m_bytes)
    {
        m_archive.SetDocument(&m_document);
        m_archive.SetFileVersion(major, minor);
        m_archive.SetVersionCode(major == 1 && minor == 66 ? 0 : major * 65535 + minor);
    }
    platform::Archive& Get() { return m_archive; }

private:
    int m_document = 0;
    Bytes m_bytes;
    platform::Archive m_archive;
};

// Bytes written by storing the record as an object reference.
template <class T>
Bytes StoredObject(const T& record)
{
    platform::Archive archive;
    archive.WriteObject(&record);
    return archive.Bytes();
}

// Every cut of the bytes short of their end fails to load as damaged.
template <class Load>
void ExpectEveryCutDamaged(const Bytes& bytes, Load load)
{
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        const Bytes truncated(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        const int result = platform::LoadArchive(truncated, [&](platform::Archive& archive) {
            load(archive);
            return 0;
        });
        if (result != platform::LoaderResult::Damaged)
            ADD_FAILURE() << "a cut at " << cut << " of " << bytes.size() << " bytes loaded";
    }
}

// The fields after the format word of a new state of the test context with that value.
inline Bytes DefaultStateFields(int32_t value = 0)
{
    return Cat(I32(value), Str(""), I32(3), I32(14), I32(1), I32(7), I32(8), I32(0), I32(0), I32(0));
}

// A state list of `count` new states of the test context, the first one introducing the
// state class, the others naming it by its index in the archive; `withFormat` when the
// mask's states carry format words.
inline Bytes DefaultStateList(uint16_t count, uint16_t classIndex, bool withFormat)
{
    Bytes bytes = Count(count);
    for (uint16_t i = 0; i < count; ++i) {
        const Bytes tag = i == 0 ? NewClass("CStateVfObject") : KnownClass(classIndex);
        bytes = Cat(bytes, tag, withFormat ? I32(0) : Bytes{}, DefaultStateFields());
    }
    return bytes;
}

// A new condition of the test context, as stored.
inline Bytes DefaultCondition()
{
    return Cat(I32(1), Str("#NONE"), I32(0), I32(0), I32(0), I32(7), Str("#NONE"));
}

// Reads one record of class T from a mask of that version; the whole input must be used.
template <class T>
std::unique_ptr<T> LoadRecord(const Bytes& bytes, uint16_t major = 1, uint16_t minor = 66)
{
    MaskArchive archive(bytes, major, minor);
    std::unique_ptr<T> record = archive.Get().template ReadObject<T>();
    EXPECT_TRUE(archive.Get().AtEnd());
    return record;
}

// Every cut of a stored record of class T short of its end is damaged, in a mask of
// that version.
template <class T>
void ExpectRecordCutsDamaged(const Bytes& bytes, uint16_t major = 1, uint16_t minor = 66)
{
    ExpectEveryCutDamaged(bytes, [&](platform::Archive& archive) {
        int document = 0;
        archive.SetDocument(&document);
        archive.SetFileVersion(major, minor);
        archive.SetVersionCode(major == 1 && minor == 66 ? 0 : major * 65535 + minor);
        archive.ReadObject<T>();
    });
}

}  // namespace test
