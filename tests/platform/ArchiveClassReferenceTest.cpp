#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Archive.h"
#include "platform/ArchiveGolden.h"

using platform::Archive;
using platform::ArchiveError;
using test::Ascii;
using test::Bytes;
using test::Cat;
using test::Hex;

namespace {

// A record of schema 0 that carries a class marker of another class in its fields.
class CTestMarked : public platform::Serializable {
    VANTREL_SERIALIZABLE_SCHEMA(CTestMarked, 0)
    void Serialize(Archive& archive) override
    {
        if (archive.IsStoring()) {
            archive.WriteClassReference("CTestBase", 3);
            archive.WriteU16(m_value);
        } else {
            m_schema = archive.ReadClassReference("CTestBase");
            m_value = archive.ReadU16();
        }
    }
    uint16_t m_value = 0;
    uint16_t m_schema = 0;
};

VANTREL_REGISTER_SERIALIZABLE(CTestMarked)

// Two marked records: the first brings both class records (indexes 1 and 3, its object
// 2), the second refers back to both.
Bytes TwoMarked()
{
    return Cat(Hex("02 00 FF FF 00 00 0B 00"), Ascii("CTestMarked"), Hex("FF FF 03 00 09 00"), Ascii("CTestBase"),
               Hex("05 00 01 80 03 80 06 00"));
}

TEST(ArchiveClassReferences, AreWrittenOnceAndThenReferredTo)
{
    std::vector<std::unique_ptr<CTestMarked>> records(2);
    records[0] = std::make_unique<CTestMarked>();
    records[0]->m_value = 5;
    records[1] = std::make_unique<CTestMarked>();
    records[1]->m_value = 6;
    Archive archive;
    archive.WriteObjectArray(records);
    EXPECT_EQ(archive.Bytes(), TwoMarked());
}

TEST(ArchiveClassReferences, AreReadWithTheirSchema)
{
    const Bytes bytes = TwoMarked();
    Archive archive(bytes);
    auto records = archive.ReadObjectArray<CTestMarked>();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->m_schema, 3);
    EXPECT_EQ(records[1]->m_schema, 3);
    EXPECT_EQ(records[1]->m_value, 6);
    EXPECT_TRUE(archive.AtEnd());
}

TEST(ArchiveClassReferences, MalformedMarkersAreRefused)
{
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Bytes head = Cat(Hex("01 00 FF FF 00 00 0B 00"), Ascii("CTestMarked"));
    const Case cases[] = {
        {"another class name", Cat(head, Hex("FF FF 03 00 09 00"), Ascii("CTestXxxx"), Hex("05 00"))},
        {"a null reference", Cat(head, Hex("00 00 05 00"))},
        {"an object reference", Cat(head, Hex("02 00 05 00"))},
        {"a class never read", Cat(head, Hex("07 80 05 00"))},
        {"the record's own class of another schema", Cat(Hex("01 00 FF FF 01 00 0B 00"), Ascii("CTestMarked"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Archive archive(c.bytes);
        EXPECT_THROW(archive.ReadObjectArray<CTestMarked>(), ArchiveError);
    }
}

}  // namespace
