/*
 * Pins down the 58 stored bytes of CPwmFileHead by comparing them with reference bytes in both
 * directions. The first 32 bytes are the leading head that SetFileHeaderFields fills and Check
 * compares; counts, key bytes and table offsets follow from byte 32. Store writes a head into a
 * fresh archive, while a load runs Serialize over an archive made from a span, so a test can load
 * altered bytes and store the result again.
 */
#include <gtest/gtest.h>

#include <span>

#include "designer/model/PwmFileHead.h"
#include "platform/Archive.h"
#include "platform/ArchiveGolden.h"

using test::Ascii;
using test::Bytes;
using test::Cat;
using test::Hex;

namespace {

Bytes Store(CPwmFileHead& head)
{
    platform::Archive archive;
    head.Serialize(archive);
    return archive.Bytes();
}

// "USRREF", size 0x01B0, format 221, compile counter 7, content version 100; 2 users, key
// bytes 1 to 6, 3 levels, level table at 58, user limit 5, user table at 88.
const Bytes kHead = Cat(Ascii("USRREF"), Hex("00 00  B0 01 00 00  DD 00 00 00  07 00 00 00  64 00 00 00"),
                        Hex("00 00 00 00  00 00 00 00"),
                        Hex("02 00  01 02 03 04 05 06  00 00  03 00  3A 00 00 00  05 00  58 00 00 00  00 00  00 00"));

}  // namespace

TEST(PwmFileHead, NewHeadIs58ZeroBytes)
{
    CPwmFileHead head;
    EXPECT_EQ(Store(head), Bytes(58, 0));
    EXPECT_EQ(CPwmFileHead::kSize, 58u);
}

TEST(PwmFileHead, StoresTheFieldsAtTheirOffsets)
{
    CPwmFileHead head;
    SetFileHeaderFields(head.m_head, "USRREF", 0x01B0, 221, 7, 100);
    head.m_userCount = 2;
    head.m_keyBytes = {1, 2, 3, 4, 5, 6};
    head.m_spare = {0xAA, 0xBB};  // written 0 whatever they hold
    head.m_levelCount = 3;
    head.m_levelTableOffset = 58;
    head.m_userLimit = 5;
    head.m_userTableOffset = 88;
    // Nonzero values show that the last two words, at offsets 54 and 56, are written as 0
    // regardless of what the object holds.
    head.m_reserved1 = 9;
    head.m_reserved2 = 9;
    EXPECT_EQ(Store(head), kHead);
}

TEST(PwmFileHead, LoadsTheFields)
{
    Bytes bytes = kHead;
    bytes[40] = 0xAA;  // spare bytes and the last two words are read, not kept in the file
    // Byte 55 is the high byte of the word at 54. Storing the head again at the end must bring
    // this byte and byte 40 back to 0.
    bytes[55] = 0x11;
    CPwmFileHead head;
    platform::Archive archive{std::span<const uint8_t>(bytes)};
    head.Serialize(archive);
    EXPECT_TRUE(archive.AtEnd());
    EXPECT_EQ(head.m_head.Check("USRREF", 0x01B0, 100), 0);
    EXPECT_EQ(head.m_head.m_compileCounter, 7u);
    EXPECT_EQ(head.m_userCount, 2);
    EXPECT_EQ(head.m_keyBytes, (std::array<uint8_t, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(head.m_spare[0], 0xAA);
    EXPECT_EQ(head.m_levelCount, 3);
    EXPECT_EQ(head.m_levelTableOffset, 58u);
    EXPECT_EQ(head.m_userLimit, 5);
    EXPECT_EQ(head.m_userTableOffset, 88u);
    EXPECT_EQ(Store(head), kHead);
}

TEST(PwmFileHead, EveryCutThrows)
{
    // Cuts run from 0 to 57, so they fall inside the leading head as well as in the fields after
    // it.
    for (size_t cut = 0; cut < kHead.size(); ++cut) {
        const Bytes prefix(kHead.begin(), kHead.begin() + static_cast<std::ptrdiff_t>(cut));
        platform::Archive archive{std::span<const uint8_t>(prefix)};
        CPwmFileHead head;
        EXPECT_THROW(head.Serialize(archive), platform::ArchiveError) << "cut at " << cut;
    }
}
