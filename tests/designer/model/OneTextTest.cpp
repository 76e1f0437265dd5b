/*
 * Checks the stored form of a numbered text: the bytes written, what older versions leave out, and
 * that the list of references stays outside the record.
 */
#include <gtest/gtest.h>

#include "designer/model/ModelRecordGolden.h"
#include "designer/model/OneText.h"

using recordtest::Load;
using recordtest::Store;
using recordtest::Str;
using test::Bytes;
using test::Cat;
using test::Hex;

namespace {

// "a" CR LF "b", number 0x1234, character set 3.
const Bytes kText120 = Cat(Str("a\r\nb"), Hex("34 12 00 00"), Hex("03 00 00 00"));
const Bytes kText110 = Cat(Str("a\r\nb"), Hex("34 12 00 00"));

}  // namespace

TEST(OneText, NewTextIsEmpty)
{
    const COneText text;
    EXPECT_EQ(text.m_text, "");
    EXPECT_EQ(text.m_number, 0);
    EXPECT_EQ(text.m_charset, 0);
    EXPECT_TRUE(text.m_references.empty());
}

TEST(OneText, StoresTextNumberAndCharset)
{
    COneText text("a\r\nb", 0x1234, 3);
    // The reference changes neither the bytes nor the comparison below: the loaded text has none
    // and still equals this one.
    text.AddReference(2);
    EXPECT_EQ(Store(text), kText120);
    const COneText read = Load<COneText>(kText120, 1, 20);
    EXPECT_EQ(read, text);
    EXPECT_TRUE(read.m_references.empty());
}

TEST(OneText, CharsetFromVersion111On)
{
    struct Case {
        uint16_t minor;
        bool hasCharset;
    };
    // Minor versions 10 and 11 are the two sides of the change; older records have no character
    // set, which then stays 0.
    for (const Case& c : {Case{9, false}, Case{10, false}, Case{11, true}, Case{20, true}}) {
        const Bytes& bytes = c.hasCharset ? kText120 : kText110;
        const COneText read = Load<COneText>(bytes, 1, c.minor);
        EXPECT_EQ(read.m_number, 0x1234) << c.minor;
        EXPECT_EQ(read.m_charset, c.hasCharset ? 3 : 0) << c.minor;
    }
    recordtest::ExpectEveryCutThrows<COneText>(kText120, 1, 20);
    recordtest::ExpectEveryCutThrows<COneText>(kText110, 1, 10);
}

TEST(OneText, ReferencesAreKeptOnce)
{
    COneText text;
    // Slots keep the order of their first use: 3, 1, 3, 0, 1 gives 3, 1, 0.
    for (unsigned slot : {3u, 1u, 3u, 0u, 1u})
        text.AddReference(slot);
    EXPECT_EQ(text.m_references, (std::vector<unsigned>{3, 1, 0}));
}
