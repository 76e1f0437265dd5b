#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "designer/model/OneTagInfo.h"
#include "platform/Archive.h"
#include "platform/ArchiveGolden.h"

using test::Bytes;
using test::Cat;
using test::Hex;

namespace {

// A word tag of a 1.67 file, field by field.
const Bytes kTag167 = Hex(
    "02 00 05 00 07 00"              // 1 usage list: masks 5 and 7
    " 04 50 75 6D 70"                // 2 name "Pump"
    " 01 00 00 00"                   // 3 data type word
    " 00 00 00 00"                   // 4 format signed decimal
    " 02 00 00 00"                   // 5 class 2
    " 00 00 00 00"                   // 6 bit preset
    " 02 00 00 00"                   // 7 limit mode 2
    " 02 4D 78"                      // 8 maximum tag name "Mx"
    " 00"                            // 9 upper limit tag name ""
    " 00"                            // 10 lower limit tag name ""
    " 02 4D 6E"                      // 11 minimum tag name "Mn"
    " 03 00 00 00"                   // 12 unit set 3
    " 01 00 00 00"                   // 13 decimals 1
    " 02 00 00 00"                   // 14 decimals 2
    " 00 00"                         // 15 reserved strings
    " E8 03 00 00 00 00 00 00"       // 16 maximum 1000
    " 84 03 00 00 00 00 00 00"       //    upper limit 900
    " 0A 00 00 00 00 00 00 00"       //    preset 10
    " 9C FF FF FF FF FF FF FF"       //    lower limit -100
    " 38 FF FF FF FF FF FF FF"       //    minimum -200
    " 04 00 00 00 05 00 00 00"       // 17 digits 4 and 5
    " 0C 00 00 00 0D 00 00 00"       // 18 unit texts 12 and 13
    " 04 03 02 01"                   // 19 error number 0x01020304
    " 06 05"                         // 20 error text number 0x0506
    " 08 07"                         // 21 help text number 0x0708
    " 01 72"                         // 22 reserved text "r"
    " 09 00 00 00"                   // 23 reserved word 9
    " 01 00 00 00"                   // 24 changed flag
    " 01 00 00 00 03 00 00 00 02 00 00 00 FF FF FF FF"   // 25 scaling 1: mode 1, 3/2, offset -1
    " 02 00 00 00 05 00 00 00 04 00 00 00 07 00 00 00"); // 26 scaling 2: mode 2, 5/4, offset 7

// An unsigned byte tag of a 1.26 file: the five values as texts, the old preset text
// between fields 9 and 10, no values and digits, the scaling already in its new form.
const Bytes kTag126 = Hex(
    "00 00"                          // 1 usage list empty
    " 03 54 32 36"                   // 2 name "T26"
    " 00 00 00 00"                   // 3 data type byte
    " 01 00 00 00"                   // 4 format unsigned decimal
    " 00 00 00 00 00 00 00 00"       // 5, 6 class, bit preset
    " 00 00 00 00"                   // 7 limit mode 0
    " 03 32 30 30"                   // 8 maximum "200"
    " 03 31 35 30"                   // 9 upper limit "150"
    " 01 37"                         // - old preset text "7"
    " 02 31 30"                      // 10 lower limit "10"
    " 01 30"                         // 11 minimum "0"
    " 00 00 00 00 00 00 00 00 00 00 00 00"  // 12 to 14 unit set, decimals
    " 00 00"                         // 15 reserved strings
    " FF FF 00 00 00 00 00 00"       // 18 unit texts 0xFFFF and 0
    " 00 00 00 00 00 00 00 00"       // 19 to 21
    " 00"                            // 22 reserved text
    " 00 00 00 00 00 00 00 00"       // 23, 24 reserved word, changed flag 0
    " 00 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00"
    " 00 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00"); // 25, 26 scalings none

// A signed word tag of a 1.25 file: as 1.26, but one 8-byte value in place of the two
// scalings, and field 15 holding the samples the old scaling was defined by.
const Bytes kTag125 = Hex(
    "01 00 02 00"                    // 1 usage list: mask 2
    " 03 54 32 35"                   // 2 name "T25"
    " 01 00 00 00 00 00 00 00"       // 3, 4 word, signed decimal
    " 01 00 00 00 00 00 00 00"       // 5, 6 class 1, bit preset
    " 00 00 00 00"                   // 7 limit mode 0
    " 04 31 30 30 30"                // 8 maximum "1000"
    " 03 39 30 30"                   // 9 upper limit "900"
    " 02 2D 35"                      // - old preset "-5"
    " 04 2D 39 30 30"                // 10 lower limit "-900"
    " 05 2D 31 30 30 30"             // 11 minimum "-1000"
    " 02 00 00 00 01 00 00 00 00 00 00 00"  // 12 to 14 unit set 2, decimals 1 and 0
    " 04 32 35 2E 30 01 33"          // 15 samples "25.0" and "3"
    " 03 00 00 00 04 00 00 00"       // 18 unit texts 3 and 4
    " 00 00 00 00 00 00 00 00"       // 19 to 21
    " 00"                            // 22
    " 00 00 00 00 01 00 00 00"       // 23, 24 changed flag 1
    " 64 00 00 00 DD CC BB AA");     // old scaling: low 32 bits 100

// A double word tag in hexadecimal of a 1.09 file: the unit texts are strings.
const Bytes kTag109 = Hex(
    "00 00"                          // 1
    " 03 54 30 39"                   // 2 name "T09"
    " 02 00 00 00 02 00 00 00"       // 3, 4 double word, hexadecimal
    " 00 00 00 00 00 00 00 00"       // 5, 6
    " 00 00 00 00"                   // 7
    " 05 36 35 35 33 35"             // 8 maximum "65535"
    " 04 34 30 39 36"                // 9 upper limit "4096"
    " 02 31 36"                      // - old preset "16"
    " 01 30 01 30"                   // 10, 11 "0", "0"
    " 00 00 00 00 00 00 00 00 00 00 00 00"  // 12 to 14
    " 00 00"                         // 15 no samples
    " 03 62 61 72 00"                // 18 unit strings "bar" and ""
    " 00 00 00 00 00 00 00 00 00"    // 19 to 22
    " 00 00 00 00 00 00 00 00"       // 23, 24
    " 0A 00 00 00 00 00 00 00");     // old scaling 10

struct Version {
    uint16_t major;
    uint16_t minor;
};

std::unique_ptr<COneTagInfo> LoadTag(const Bytes& bytes, Version version)
{
    platform::Archive archive{std::span<const uint8_t>(bytes)};
    archive.SetFileVersion(version.major, version.minor);
    auto tag = std::make_unique<COneTagInfo>();
    tag->Serialize(archive);
    EXPECT_TRUE(archive.AtEnd()) << "bytes left: " << archive.Remaining();
    return tag;
}

Bytes StoreTag(COneTagInfo& tag)
{
    platform::Archive archive;
    tag.Serialize(archive);
    return archive.Bytes();
}

// Standard texts of the edited language as a pre-1.10 load sees them.
class RecordingSink : public COneTagInfo::LoadSink {
public:
    int GetStandardTextNumber(const std::string& text, bool& added) override
    {
        auto known = texts.find(text);
        if (known != texts.end()) {
            added = false;
            return known->second;
        }
        if (full)
            return -1;
        added = true;
        texts[text] = nextNumber;
        return nextNumber++;
    }
    void AddChangedTextNumber(int number) override { changed.push_back(number); }

    std::map<std::string, int> texts;
    int nextNumber = 42;
    bool full = false;
    std::vector<int> changed;
};

}  // namespace

TEST(OneTagInfo, NewTagIsAChangedUncompiledErrorBit)
{
    COneTagInfo tag;
    EXPECT_EQ(tag.m_dataType, TagDataType::ErrorBit);
    EXPECT_EQ(tag.m_format, TagFormat::SignedDecimal);
    EXPECT_EQ(tag.m_changed, 1);
    EXPECT_EQ(tag.m_compiledIndex, 0xFFFF);
    EXPECT_EQ(tag.m_scale1Numerator, 1u);
    EXPECT_EQ(tag.m_scale1Denominator, 1u);
    EXPECT_EQ(tag.m_scale2Numerator, 1u);
    EXPECT_EQ(tag.m_scale2Denominator, 1u);
    EXPECT_EQ(tag.m_name, "");
    EXPECT_TRUE(tag.m_usage.empty());
    EXPECT_EQ(tag.ClassName(), "COneTagInfo");
}

TEST(OneTagInfo, LoadsTheCurrentRecord)
{
    auto tag = LoadTag(kTag167, {1, 67});
    EXPECT_EQ(tag->m_usage, (std::vector<uint16_t>{5, 7}));
    EXPECT_EQ(tag->m_name, "Pump");
    EXPECT_EQ(tag->m_dataType, TagDataType::Word);
    EXPECT_EQ(tag->m_format, TagFormat::SignedDecimal);
    EXPECT_EQ(tag->m_class, 2);
    EXPECT_EQ(tag->m_limitMode, 2);
    EXPECT_EQ(tag->m_maxTagName, "Mx");
    EXPECT_EQ(tag->m_upperTagName, "");
    EXPECT_EQ(tag->m_lowerTagName, "");
    EXPECT_EQ(tag->m_minTagName, "Mn");
    EXPECT_EQ(tag->m_unitSet, 3);
    EXPECT_EQ(tag->m_decimals1, 1);
    EXPECT_EQ(tag->m_decimals2, 2);
    EXPECT_EQ(tag->m_maximum, 1000);
    EXPECT_EQ(tag->m_upperLimit, 900);
    EXPECT_EQ(tag->m_preset, 10);
    EXPECT_EQ(tag->m_lowerLimit, -100);
    EXPECT_EQ(tag->m_minimum, -200);
    EXPECT_EQ(tag->m_digits1, 4);
    EXPECT_EQ(tag->m_digits2, 5);
    EXPECT_EQ(tag->m_unitText1, 12);
    EXPECT_EQ(tag->m_unitText2, 13);
    EXPECT_EQ(tag->m_errorNumber, 0x01020304u);
    EXPECT_EQ(tag->m_errorTextNumber, 0x0506);
    EXPECT_EQ(tag->m_helpTextNumber, 0x0708);
    EXPECT_EQ(tag->m_reservedText, "r");
    EXPECT_EQ(tag->m_reservedWord, 9);
    EXPECT_EQ(tag->m_changed, 1);
    EXPECT_EQ(tag->m_scale1Mode, 1);
    EXPECT_EQ(tag->m_scale1Numerator, 3u);
    EXPECT_EQ(tag->m_scale1Denominator, 2u);
    EXPECT_EQ(tag->m_scale1Offset, -1);
    EXPECT_EQ(tag->m_scale2Mode, 2);
    EXPECT_EQ(tag->m_scale2Numerator, 5u);
    EXPECT_EQ(tag->m_scale2Denominator, 4u);
    EXPECT_EQ(tag->m_scale2Offset, 7);
    // Samples are not stored (field 15 is written empty); every load builds them.
    EXPECT_EQ(tag->m_sample1, "-888.8");
    EXPECT_EQ(tag->m_sample2, "-888.88");
    EXPECT_EQ(tag->m_compiledIndex, 0xFFFF);
}

TEST(OneTagInfo, StoresTheCurrentRecord)
{
    auto tag = LoadTag(kTag167, {1, 67});
    EXPECT_EQ(StoreTag(*tag), kTag167);
}

TEST(OneTagInfo, StoresAsATaggedObjectOfItsClass)
{
    auto tag = LoadTag(kTag167, {1, 67});
    platform::Archive archive;
    archive.WriteObject(tag.get());
    const Bytes expected = Cat(Hex("FF FF 01 00 0B 00"), test::Ascii("COneTagInfo"), kTag167);
    EXPECT_EQ(archive.Bytes(), expected);

    platform::Archive reader{std::span<const uint8_t>(expected)};
    reader.SetFileVersion(1, 67);
    auto loaded = reader.ReadObject<COneTagInfo>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->m_name, "Pump");
    EXPECT_TRUE(reader.AtEnd());
}

TEST(OneTagInfo, A127FileCarriesTheFiveValues)
{
    auto tag = LoadTag(kTag167, {1, 27});
    EXPECT_EQ(tag->m_maximum, 1000);
    EXPECT_EQ(tag->m_minimum, -200);
    EXPECT_EQ(tag->m_digits2, 5);
    EXPECT_EQ(tag->m_maxTagName, "Mx");
}

TEST(OneTagInfo, A126FileHasTheValuesAsTexts)
{
    auto tag = LoadTag(kTag126, {1, 26});
    EXPECT_EQ(tag->m_name, "T26");
    EXPECT_EQ(tag->m_maximum, 200);
    EXPECT_EQ(tag->m_upperLimit, 150);
    EXPECT_EQ(tag->m_preset, 7);
    EXPECT_EQ(tag->m_lowerLimit, 10);
    EXPECT_EQ(tag->m_minimum, 0);
    EXPECT_EQ(tag->m_maxTagName, "");
    EXPECT_EQ(tag->m_upperTagName, "");
    EXPECT_EQ(tag->m_lowerTagName, "");
    EXPECT_EQ(tag->m_minTagName, "");
    // The digits come from the minimum "0" and the maximum "200".
    EXPECT_EQ(tag->m_digits1, 3);
    EXPECT_EQ(tag->m_digits2, 3);
    EXPECT_EQ(tag->m_sample1, "888");
    EXPECT_EQ(tag->m_sample2, "888");
    EXPECT_EQ(tag->m_unitText1, 0);  // 0xFFFF reads as none
    EXPECT_EQ(tag->m_scale1Mode, 0);
    EXPECT_EQ(tag->m_changed, 0);
}

TEST(OneTagInfo, A125FileConvertsTheOldScalingFromTheStoredSamples)
{
    auto tag = LoadTag(kTag125, {1, 25});
    EXPECT_EQ(tag->m_usage, (std::vector<uint16_t>{2}));
    EXPECT_EQ(tag->m_maximum, 1000);
    EXPECT_EQ(tag->m_upperLimit, 900);
    EXPECT_EQ(tag->m_preset, -5);
    EXPECT_EQ(tag->m_lowerLimit, -900);
    EXPECT_EQ(tag->m_minimum, -1000);
    EXPECT_EQ(tag->m_unitText1, 3);
    EXPECT_EQ(tag->m_unitText2, 4);
    // Sample 1 "25.0" over the old value 100 gives 250/100 = 5/2; sample 2 "3" gives 3/100.
    EXPECT_EQ(tag->m_scale1Mode, 1);
    EXPECT_EQ(tag->m_scale1Numerator, 5u);
    EXPECT_EQ(tag->m_scale1Denominator, 2u);
    EXPECT_EQ(tag->m_scale2Mode, 1);
    EXPECT_EQ(tag->m_scale2Numerator, 3u);
    EXPECT_EQ(tag->m_scale2Denominator, 100u);
    EXPECT_EQ(tag->m_scale1Offset, 0);
    EXPECT_EQ(tag->m_scale2Offset, 0);
    // Representation 1 shows -250.0 to 250.0, representation 2 -30 to 30.
    EXPECT_EQ(tag->m_digits1, 4);
    EXPECT_EQ(tag->m_digits2, 2);
    EXPECT_EQ(tag->m_sample1, "-888.8");
    EXPECT_EQ(tag->m_sample2, "-88");
}

TEST(OneTagInfo, A109FileTurnsUnitStringsIntoStandardTexts)
{
    RecordingSink sink;
    sink.texts["m/s"] = 7;
    COneTagInfo::ScopedLoadSink scope(sink);
    auto tag = LoadTag(kTag109, {1, 9});
    EXPECT_EQ(tag->m_unitText1, 42);
    EXPECT_EQ(tag->m_unitText2, 0);  // an empty string is no unit, and adds no text
    EXPECT_EQ(sink.changed, std::vector<int>{42});
    EXPECT_EQ(sink.texts.count(""), 0u);
    // A second tag with the same unit finds the text and changes nothing.
    auto again = LoadTag(kTag109, {1, 9});
    EXPECT_EQ(again->m_unitText1, 42);
    EXPECT_EQ(sink.changed, std::vector<int>{42});

    EXPECT_EQ(tag->m_maximum, 65535);
    EXPECT_EQ(tag->m_upperLimit, 4096);
    EXPECT_EQ(tag->m_preset, 16);
    // No sample to parse: the old value over itself, no scaling.
    EXPECT_EQ(tag->m_scale1Mode, 0);
    EXPECT_EQ(tag->m_scale1Numerator, 1u);
    EXPECT_EQ(tag->m_scale1Denominator, 1u);
    EXPECT_EQ(tag->m_scale2Numerator, 1u);
    EXPECT_EQ(tag->m_scale2Denominator, 1u);
    EXPECT_EQ(tag->m_digits1, 4);  // FFFF
    EXPECT_EQ(tag->m_sample1, "FFFF");
}

TEST(OneTagInfo, UnitStringsWithoutSinkOrRoomBecomeNoUnit)
{
    auto withoutSink = LoadTag(kTag109, {1, 9});
    EXPECT_EQ(withoutSink->m_unitText1, 0);

    RecordingSink sink;
    sink.full = true;
    COneTagInfo::ScopedLoadSink scope(sink);
    auto full = LoadTag(kTag109, {1, 9});
    EXPECT_EQ(full->m_unitText1, 0);
    EXPECT_TRUE(sink.changed.empty());
}

TEST(OneTagInfo, EveryCutOfAGoldenRecordIsRefused)
{
    struct Case {
        const Bytes* bytes;
        Version version;
    };
    for (const Case& c : std::vector<Case>{{&kTag167, {1, 67}}, {&kTag126, {1, 26}}, {&kTag125, {1, 25}},
                                           {&kTag109, {1, 9}}}) {
        for (size_t cut = 0; cut < c.bytes->size(); ++cut) {
            const Bytes prefix(c.bytes->begin(), c.bytes->begin() + static_cast<std::ptrdiff_t>(cut));
            platform::Archive archive{std::span<const uint8_t>(prefix)};
            archive.SetFileVersion(c.version.major, c.version.minor);
            COneTagInfo tag;
            EXPECT_THROW(tag.Serialize(archive), platform::ArchiveError)
                << "version 1." << c.version.minor << " cut at " << cut;
        }
    }
}

TEST(OneTagInfo, OlderRecordsRoundTripInTheCurrentLayout)
{
    struct Case {
        const Bytes* bytes;
        Version version;
    };
    for (const Case& c : std::vector<Case>{{&kTag167, {1, 67}}, {&kTag126, {1, 26}}, {&kTag125, {1, 25}},
                                           {&kTag109, {1, 9}}}) {
        auto tag = LoadTag(*c.bytes, c.version);
        const Bytes stored = StoreTag(*tag);
        auto again = LoadTag(stored, {1, 67});
        EXPECT_EQ(StoreTag(*again), stored) << "version 1." << c.version.minor;
        EXPECT_EQ(again->m_maximum, tag->m_maximum);
        EXPECT_EQ(again->m_minimum, tag->m_minimum);
        EXPECT_EQ(again->m_scale1Numerator, tag->m_scale1Numerator);
        EXPECT_EQ(again->m_scale2Denominator, tag->m_scale2Denominator);
        EXPECT_EQ(again->m_digits1, tag->m_digits1);
        EXPECT_EQ(again->m_sample1, tag->m_sample1);
        EXPECT_EQ(again->m_usage, tag->m_usage);
    }
}

// Variants of the 1.26 record built from its fields: limit mode, data type and texts.
namespace {

Bytes Str(std::string_view text)
{
    Bytes bytes{static_cast<uint8_t>(text.size())};
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

Bytes I32(int32_t value)
{
    const auto word = static_cast<uint32_t>(value);
    return {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word >> 16),
            static_cast<uint8_t>(word >> 24)};
}

struct OldTexts {
    int dataType;
    int format;
    int limitMode;
    const char* maximum;
    const char* upper;
    const char* preset;
    const char* lower;
    const char* minimum;
};

Bytes Tag126(const OldTexts& t)
{
    return Cat(Hex("00 00"), Str("V"), I32(t.dataType), I32(t.format), I32(0), I32(0), I32(t.limitMode),
               Str(t.maximum), Str(t.upper), Str(t.preset), Str(t.lower), Str(t.minimum), I32(0), I32(0), I32(0),
               Hex("00 00"), I32(0), I32(0), Hex("00 00 00 00 00 00 00 00 00"), I32(0), I32(1),
               Hex("00 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00"),
               Hex("00 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00"));
}

}  // namespace

TEST(OneTagInfo, OldValueTextsAreParsedByTheTagsSignedness)
{
    struct Case {
        OldTexts texts;
        std::array<int64_t, 5> values;  // maximum, upper, preset, lower, minimum
        bool namesCleared;
    };
    for (const Case& c : std::vector<Case>{
             // unsigned byte: "%lu" reads -1 as 4294967295, out of range but kept
             {{0, 1, 0, "255", "-1", "1", "0", "0"}, {255, 4294967295LL, 1, 0, 0}, true},
             // a double word is always signed, even in hexadecimal
             {{2, 2, 0, "2147483647", "-1", "0", "-2147483648", "-2147483648"},
              {2147483647, -1, 0, -2147483648LL, -2147483648LL},
              true},
             // texts that are not one number give 0; a decimal point is read up to it
             {{1, 0, 0, "12abc", "", "3.7", " 4", "1e3"}, {0, 0, 3, 4, 1}, true},
             // no inf, nan or hexadecimal texts
             {{1, 0, 0, "inf", "nan", "0x10", "-inf", "1"}, {0, 0, 0, 0, 1}, true},
             // limit mode 2 keeps the tag names and reads the preset alone
             {{1, 0, 2, "MaxTag", "UpTag", "-8", "LoTag", "MinTag"}, {0, 0, -8, 0, 0}, false},
             // bits keep their texts
             {{4, 0, 0, "1", "1", "1", "0", "0"}, {0, 0, 0, 0, 0}, false}}) {
        auto tag = LoadTag(Tag126(c.texts), {1, 26});
        const std::array<int64_t, 5> values = {tag->m_maximum, tag->m_upperLimit, tag->m_preset, tag->m_lowerLimit,
                                               tag->m_minimum};
        EXPECT_EQ(values, c.values) << c.texts.maximum;
        EXPECT_EQ(tag->m_maxTagName.empty(), c.namesCleared) << c.texts.maximum;
        EXPECT_EQ(tag->m_minTagName.empty(), c.namesCleared) << c.texts.maximum;
    }
}

TEST(OneTagInfo, LoadNormalisesUnitSetAndDecimals)
{
    Bytes bytes = kTag167;
    // Unit set 11 and unit text 2 0xFFFF, at the offsets of fields 12 and 18.
    const size_t unitSetAt = 6 + 5 + 5 * 4 + 3 + 1 + 1 + 3;
    bytes[unitSetAt] = 11;
    const size_t unitText2At = unitSetAt + 12 + 2 + 40 + 8 + 4;
    bytes[unitText2At] = 0xFF;
    bytes[unitText2At + 1] = 0xFF;
    const size_t formatAt = 6 + 5 + 4;
    bytes[formatAt] = 2;  // hexadecimal: the decimals become 0
    auto tag = LoadTag(bytes, {1, 67});
    EXPECT_EQ(tag->m_unitSet, 0);
    EXPECT_EQ(tag->m_unitText2, 0);
    EXPECT_EQ(tag->m_format, TagFormat::Hexadecimal);
    EXPECT_EQ(tag->m_decimals1, 0);
    EXPECT_EQ(tag->m_decimals2, 0);
    EXPECT_EQ(tag->m_sample1, "FFFF");
}

TEST(OneTagInfo, CopyLeavesOutUsageReservedWordChangedFlagAndCompiledIndex)
{
    auto tag = LoadTag(kTag167, {1, 67});
    tag->m_compiledIndex = 12;
    COneTagInfo copy(*tag);
    EXPECT_TRUE(copy.m_usage.empty());
    EXPECT_EQ(copy.m_reservedWord, 0);
    EXPECT_EQ(copy.m_changed, 0);
    EXPECT_EQ(copy.m_compiledIndex, 0xFFFF);
    // Everything else is copied: the copy stores as the original with those four cleared.
    tag->m_usage.clear();
    tag->m_reservedWord = 0;
    tag->m_changed = 0;
    EXPECT_EQ(StoreTag(copy), StoreTag(*tag));
    EXPECT_EQ(copy.m_sample1, tag->m_sample1);
    EXPECT_EQ(copy.m_sample2, tag->m_sample2);
}
