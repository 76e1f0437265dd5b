#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Archive.h"
#include "platform/ArchiveGolden.h"
#include "platform/LargestAllocation.h"

using platform::Archive;
using platform::ArchiveError;
using platform::Serializable;
using test::Ascii;
using test::Bytes;
using test::Cat;
using test::Hex;

namespace {

class CTestPoint : public Serializable {
    VANTREL_SERIALIZABLE(CTestPoint)
    CTestPoint() = default;
    CTestPoint(int16_t x, int16_t y) : m_x(x), m_y(y) {}
    void Serialize(Archive& archive) override
    {
        archive.Exchange(m_x);
        archive.Exchange(m_y);
    }
    int16_t m_x = 0;
    int16_t m_y = 0;
};

class CTestLabel : public CTestPoint {
    VANTREL_SERIALIZABLE(CTestLabel)
    CTestLabel() = default;
    CTestLabel(int16_t x, int16_t y, std::string text) : CTestPoint(x, y), m_text(std::move(text)) {}
    void Serialize(Archive& archive) override
    {
        CTestPoint::Serialize(archive);
        archive.Exchange(m_text);
    }
    std::string m_text;
};

class CTestGroup : public Serializable {
    VANTREL_SERIALIZABLE(CTestGroup)
    void Serialize(Archive& archive) override { archive.ExchangeObjectArray(m_items); }
    std::vector<std::unique_ptr<CTestPoint>> m_items;
};

// Points at an object that another record owns.
class CTestLink : public Serializable {
    VANTREL_SERIALIZABLE(CTestLink)
    void Serialize(Archive& archive) override
    {
        if (archive.IsStoring())
            archive.WriteObject(m_target);
        else
            m_target = archive.ReadObjectReference<CTestPoint>();
    }
    CTestPoint* m_target = nullptr;
};

class CTestNode : public Serializable {
    VANTREL_SERIALIZABLE(CTestNode)
    void Serialize(Archive& archive) override { archive.ExchangeObject(m_child); }
    std::unique_ptr<CTestNode> m_child;
};

}  // namespace

// Labels are read where points are expected, so the label class must be known by name.
VANTREL_REGISTER_SERIALIZABLE(CTestLabel)

namespace {

// A group of a point, a label, a null element and a further point, then a link to the
// first point: class records, a further object of a known class and a back-reference.
// Indexes: CTestGroup 1, the group 2, CTestPoint 3, point 4, CTestLabel 5, label 6,
// second point 7, CTestLink 8, link 9.
const Bytes kGroupAndLink = Cat(Hex("FF FF 01 00 0A 00"), Ascii("CTestGroup"), Hex("04 00"),
                                Hex("FF FF 01 00 0A 00"), Ascii("CTestPoint"), Hex("01 00 02 00"),
                                Hex("FF FF 01 00 0A 00"), Ascii("CTestLabel"), Hex("03 00 04 00 02"), Ascii("ab"),
                                Hex("00 00"),
                                Hex("03 80 05 00 06 00"),
                                Hex("FF FF 01 00 09 00"), Ascii("CTestLink"), Hex("04 00"));

struct GroupAndLink {
    std::unique_ptr<CTestGroup> group;
    std::unique_ptr<CTestLink> link;
};

GroupAndLink ReadGroupAndLink(const Bytes& bytes)
{
    Archive archive(bytes);
    GroupAndLink result;
    result.group = archive.ReadObject<CTestGroup>();
    result.link = archive.ReadObject<CTestLink>();
    return result;
}

}  // namespace

TEST(ArchiveObjects, StoresClassRecordsKnownClassesNullsAndBackReferences)
{
    CTestGroup group;
    group.m_items.push_back(std::make_unique<CTestPoint>(1, 2));
    group.m_items.push_back(std::make_unique<CTestLabel>(3, 4, "ab"));
    group.m_items.push_back(nullptr);
    group.m_items.push_back(std::make_unique<CTestPoint>(5, 6));
    CTestLink link;
    link.m_target = group.m_items[0].get();

    Archive archive;
    archive.WriteObject(&group);
    archive.WriteObject(&link);
    EXPECT_EQ(archive.Bytes(), kGroupAndLink);
}

TEST(ArchiveObjects, LoadsTheSameStream)
{
    GroupAndLink read = ReadGroupAndLink(kGroupAndLink);
    ASSERT_TRUE(read.group);
    ASSERT_EQ(read.group->m_items.size(), 4u);
    const auto& items = read.group->m_items;
    EXPECT_EQ(items[0]->ClassName(), "CTestPoint");
    EXPECT_EQ(items[0]->m_x, 1);
    EXPECT_EQ(items[0]->m_y, 2);
    auto* label = dynamic_cast<CTestLabel*>(items[1].get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->m_x, 3);
    EXPECT_EQ(label->m_text, "ab");
    EXPECT_EQ(items[2], nullptr);
    EXPECT_EQ(items[3]->ClassName(), "CTestPoint");
    EXPECT_EQ(items[3]->m_y, 6);
    ASSERT_TRUE(read.link);
    EXPECT_EQ(read.link->m_target, items[0].get());
}

TEST(ArchiveObjects, EveryTruncationIsRefused)
{
    for (size_t length = 0; length < kGroupAndLink.size(); ++length) {
        SCOPED_TRACE(length);
        const Bytes truncated(kGroupAndLink.begin(), kGroupAndLink.begin() + static_cast<long>(length));
        EXPECT_THROW(ReadGroupAndLink(truncated), ArchiveError);
    }
}

TEST(ArchiveObjects, NullReference)
{
    Archive storing;
    storing.WriteObject(nullptr);
    EXPECT_EQ(storing.Bytes(), Hex("00 00"));
    const Bytes golden = Hex("00 00 00 00");
    Archive loading(golden);
    EXPECT_EQ(loading.ReadObject<CTestPoint>(), nullptr);
    EXPECT_EQ(loading.ReadObjectReference<CTestPoint>(), nullptr);
}

TEST(ArchiveObjects, DerivedClassIsReadWhereItsBaseIsExpected)
{
    const Bytes golden = Cat(Hex("FF FF 01 00 0A 00"), Ascii("CTestLabel"), Hex("01 00 02 00 01"), Ascii("z"));
    Archive archive(golden);
    std::unique_ptr<Serializable> object = archive.ReadObject<Serializable>();
    ASSERT_NE(dynamic_cast<CTestLabel*>(object.get()), nullptr);
    EXPECT_EQ(static_cast<CTestLabel*>(object.get())->m_text, "z");
}

TEST(ArchiveObjects, MalformedReferencesAreRefused)
{
    const Bytes pointRecord = Cat(Hex("FF FF 01 00 0A 00"), Ascii("CTestPoint"), Hex("01 00 02 00"));
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"schema 2", Cat(Hex("FF FF 02 00 0A 00"), Ascii("CTestPoint"), Hex("01 00 02 00"))},
        {"schema 0", Cat(Hex("FF FF 00 00 0A 00"), Ascii("CTestPoint"), Hex("01 00 02 00"))},
        {"unknown class", Cat(Hex("FF FF 01 00 08 00"), Ascii("CUnknown"), Hex("01 00 02 00"))},
        {"class name in other case", Cat(Hex("FF FF 01 00 0A 00"), Ascii("CTESTPOINT"), Hex("01 00 02 00"))},
        {"unexpected class", Cat(Hex("FF FF 01 00 0A 00"), Ascii("CTestGroup"), Hex("00 00"))},
        {"base where derived expected", pointRecord},
        {"empty class name", Hex("FF FF 01 00 00 00")},
        {"class name beyond input", Cat(Hex("FF FF 01 00 40 00"), Ascii("CTestPoint"))},
        {"class index never read", Hex("01 80 01 00 02 00")},
        {"class index 0", Hex("00 80 01 00 02 00")},
        {"back-reference in an owning read", Cat(pointRecord, Hex("02 00"))},
        {"object index used as class", Cat(pointRecord, Hex("02 80 01 00 02 00"))},
        {"escaped class index never read", Hex("FF 7F 05 00 00 80")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Archive archive(c.bytes);
        EXPECT_THROW(
            {
                if (std::string_view(c.what) == "base where derived expected") {
                    archive.ReadObject<CTestLabel>();
                } else {
                    archive.ReadObject<CTestPoint>();
                    archive.ReadObject<CTestPoint>();
                }
            },
            ArchiveError);
    }
}

TEST(ArchiveObjects, MalformedBackReferencesAreRefused)
{
    const Bytes pointRecord = Cat(Hex("FF FF 01 00 0A 00"), Ascii("CTestPoint"), Hex("01 00 02 00"));
    const Bytes cases[] = {
        Cat(pointRecord, Hex("03 00")),         // index not yet handed out
        Cat(pointRecord, Hex("01 00")),         // the class, not an object
        Cat(pointRecord, Hex("01 80 01 00 02 00")),  // a new object where a reference is expected
        Cat(pointRecord, Hex("FF 7F 09 00 00 00")),  // escaped index not handed out
    };
    for (const Bytes& bytes : cases) {
        Archive archive(bytes);
        auto point = archive.ReadObject<CTestPoint>();
        EXPECT_THROW(archive.ReadObjectReference<CTestPoint>(), ArchiveError);
    }
    const Bytes labelThenPoint = Cat(pointRecord, Hex("02 00"));
    Archive archive(labelThenPoint);
    auto point = archive.ReadObject<CTestPoint>();
    EXPECT_THROW(archive.ReadObjectReference<CTestLabel>(), ArchiveError);
}

TEST(ArchiveObjects, EscapedReferencesAreRead)
{
    const Bytes golden = Cat(Hex("FF FF 01 00 0A 00"), Ascii("CTestPoint"), Hex("01 00 02 00"),
                             Hex("FF 7F 01 00 00 80 03 00 04 00"),  // class 1, escaped
                             Hex("FF 7F 02 00 00 00"),              // object 2, escaped
                             Hex("FF 7F 00 00 00 00"));             // null, escaped
    Archive archive(golden);
    auto first = archive.ReadObject<CTestPoint>();
    auto second = archive.ReadObject<CTestPoint>();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->m_x, 3);
    EXPECT_EQ(second->m_y, 4);
    EXPECT_EQ(archive.ReadObjectReference<CTestPoint>(), first.get());
    EXPECT_EQ(archive.ReadObjectReference<CTestPoint>(), nullptr);
    EXPECT_TRUE(archive.AtEnd());
}

// Class 1 and objects 2 to 0x7FFE fill the 16-bit indexes; the label class takes
// 0x7FFF, so every later reference to it or to its objects is escaped.
TEST(ArchiveObjects, IndexesFrom0x7FFFAreEscaped)
{
    constexpr size_t kPoints = 0x7FFD;
    std::vector<std::unique_ptr<CTestPoint>> points;
    for (size_t i = 0; i < kPoints; ++i)
        points.push_back(std::make_unique<CTestPoint>(static_cast<int16_t>(i), 0));
    CTestLabel first(7, 8, "x");
    CTestLabel second(9, 10, "y");

    Archive storing;
    for (const auto& point : points)
        storing.WriteObject(point.get());
    const size_t tailStart = storing.Position();
    storing.WriteObject(&first);
    storing.WriteObject(&second);
    storing.WriteObject(points.back().get());
    storing.WriteObject(&first);

    const Bytes& bytes = storing.Bytes();
    const Bytes lastPoint = Hex("01 80 FC 7F 00 00");
    EXPECT_TRUE(std::equal(lastPoint.begin(), lastPoint.end(), bytes.begin() + static_cast<long>(tailStart - 6)));
    const Bytes tail = Cat(Hex("FF FF 01 00 0A 00"), Ascii("CTestLabel"), Hex("07 00 08 00 01"), Ascii("x"),
                           Hex("FF 7F FF 7F 00 80 09 00 0A 00 01"), Ascii("y"),
                           Hex("FE 7F"),
                           Hex("FF 7F 00 80 00 00"));
    EXPECT_EQ(Bytes(bytes.begin() + static_cast<long>(tailStart), bytes.end()), tail);

    Archive loading(bytes);
    std::vector<std::unique_ptr<CTestPoint>> read;
    for (size_t i = 0; i < kPoints; ++i)
        read.push_back(loading.ReadObject<CTestPoint>());
    auto firstRead = loading.ReadObject<CTestPoint>();
    auto secondRead = loading.ReadObject<CTestLabel>();
    ASSERT_TRUE(secondRead);
    EXPECT_EQ(secondRead->m_text, "y");
    EXPECT_EQ(loading.ReadObjectReference<CTestPoint>(), read.back().get());
    EXPECT_EQ(loading.ReadObjectReference<CTestLabel>(), firstRead.get());
    EXPECT_EQ(read.back()->m_x, static_cast<int16_t>(kPoints - 1));
}

TEST(ArchiveObjects, ObjectArraysInBothCountForms)
{
    for (size_t count : {size_t(0xFFFE), size_t(0xFFFF)}) {
        SCOPED_TRACE(count);
        std::vector<std::unique_ptr<CTestPoint>> nulls(count);
        Archive storing;
        storing.WriteObjectArray(nulls);
        const Bytes golden = Cat(count == 0xFFFE ? Hex("FE FF") : Hex("FF FF FF FF 00 00"), Bytes(2 * count, 0));
        EXPECT_EQ(storing.Bytes(), golden);
        Archive loading(golden);
        auto read = loading.ReadObjectArray<CTestPoint>();
        EXPECT_EQ(read.size(), count);
        EXPECT_TRUE(loading.AtEnd());
    }
    const Bytes tooMany = Hex("FF FF 00 00 01 00 00 00");
    Archive loading(tooMany);
    EXPECT_THROW(loading.ReadObjectArray<CTestPoint>(), ArchiveError);
}

// A list's count is bounded by the input at two bytes an element: a damaged list costs no
// more than a list of null references that size would.
TEST(ArchiveObjects, ObjectArraysReserveNoMoreThanTheInputHolds)
{
    constexpr size_t kCount = 1000000;
    Bytes input = Hex("FF FF 40 42 0F 00");  // 32-bit count 1,000,000
    ASSERT_EQ(size_t{0x000F4240}, kCount);
    input.resize(input.size() + 2 * kCount, 0x01);  // the first element is a back-reference
    Archive loading(input);
    const size_t largest = test::LargestAllocationDuring(
        [&] { EXPECT_THROW(loading.ReadObjectArray<CTestPoint>(), ArchiveError); });
    EXPECT_LE(largest, kCount * sizeof(std::unique_ptr<CTestPoint>));
}

// A class record read once as the class expected is tested again where another class is
// expected: a point is no label.
TEST(ArchiveObjects, AKnownClassIsTestedForEveryExpectedClass)
{
    const Bytes bytes = Cat(Hex("FF FF 01 00 0A 00"), Ascii("CTestPoint"), Hex("01 00 02 00"),
                            Hex("01 80 03 00 04 00"), Hex("01 80 05 00 06 00"));
    Archive archive(bytes);
    ASSERT_NE(archive.ReadObject<CTestPoint>(), nullptr);
    ASSERT_NE(archive.ReadObject<Serializable>(), nullptr);
    EXPECT_THROW(archive.ReadObject<CTestLabel>(), ArchiveError);
}

TEST(ArchiveObjects, ArraysOfRawPointersAreStoredAlike)
{
    CTestPoint point(1, 2);
    const std::vector<const CTestPoint*> items = {&point, nullptr, &point};
    Archive archive;
    archive.WriteObjectArray(items);
    EXPECT_EQ(archive.Bytes(), Cat(Hex("03 00 FF FF 01 00 0A 00"), Ascii("CTestPoint"), Hex("01 00 02 00 00 00 02 00")));
}

TEST(ArchiveObjects, NestingIsBounded)
{
    auto nested = [](size_t depth) {
        Bytes bytes = Cat(Hex("FF FF 01 00 09 00"), Ascii("CTestNode"));
        for (size_t i = 1; i < depth; ++i)
            bytes = Cat(bytes, Hex("01 80"));
        return Cat(bytes, Hex("00 00"));
    };
    const Bytes shallow = nested(100);
    Archive ok(shallow);
    EXPECT_NE(ok.ReadObject<CTestNode>(), nullptr);
    EXPECT_TRUE(ok.AtEnd());
    const Bytes deep = nested(Archive::kMaxObjectDepth + 1);
    Archive refused(deep);
    EXPECT_THROW(refused.ReadObject<CTestNode>(), ArchiveError);
}

TEST(ArchiveObjects, AnOwnedListWithANullReferenceIsDamage)
{
    const Bytes withNull = Cat(Hex("02 00 FF FF 01 00 0A 00"), Ascii("CTestPoint"), Hex("01 00 02 00 00 00"));
    Archive loading(withNull);
    const auto read = loading.ReadObjectArray<CTestPoint>();
    ASSERT_EQ(read.size(), 2u);
    try {
        platform::RequireEveryObject(read, "null point in the test list");
        FAIL() << "no error";
    } catch (const ArchiveError& error) {
        EXPECT_STREQ(error.what(), "null point in the test list");
    }
    std::vector<std::unique_ptr<CTestPoint>> whole;
    EXPECT_NO_THROW(platform::RequireEveryObject(whole, "empty"));
    whole.push_back(std::make_unique<CTestPoint>(1, 2));
    EXPECT_NO_THROW(platform::RequireEveryObject(whole, "one"));
}
