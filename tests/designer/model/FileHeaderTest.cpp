/*
 * Pins the 32-byte head that stands at the front of a stored file, and the check that compares a
 * loaded head with what a caller expects. CFileHeader::Serialize works in both directions: an
 * archive made empty takes the fields, and one made from bytes fills them. The store tests run
 * SetFileHeaderFields, then Stored, and compare raw bytes. The load tests start from raw bytes and
 * look at the fields. Both directions share kProjectHead, so a change of field order or width
 * shows up on each side.
 */
#include <gtest/gtest.h>

#include "designer/model/FileHeader.h"
#include "platform/Archive.h"
#include "platform/ArchiveGolden.h"

using test::Ascii;
using test::Bytes;
using test::Cat;
using test::Hex;

namespace {

// Takes the head by non-const reference because the one Serialize method also loads and so may
// change the object.
Bytes Stored(CFileHeader& head)
{
    platform::Archive archive;
    head.Serialize(archive);
    return archive.Bytes();
}

// A project file head: size 0x1234, format 221, compile counter 7, content version 100.
const Bytes kProjectHead = Cat(Ascii("PRJVF1"), Hex("00 00 34 12 00 00 DD 00 00 00 07 00 00 00 64 00 00 00"
                                                    " 00 00 00 00 00 00 00 00"));

}  // namespace

// The size is part of the expectation: 8 signature bytes, four 32-bit fields and 8 reserved bytes
// make 32. A field added to the record or left uninitialised breaks this first.
TEST(FileHeader, NewHeadIsThirtyTwoZeroBytes)
{
    CFileHeader head;
    EXPECT_EQ(Stored(head), Bytes(32, 0));
}

// Numbers go out with the low byte first, so size 0x1234 appears as 34 12 00 00 straight after the
// signature's two padding zeros.
TEST(FileHeader, StoresTheFieldsInOrder)
{
    CFileHeader head;
    SetFileHeaderFields(head, "PRJVF1", 0x1234, GetCompiledFormatVersion(), 7, 100);
    EXPECT_EQ(Stored(head), kProjectHead);
}

TEST(FileHeader, LoadsTheFieldsInOrder)
{
    CFileHeader head;
    platform::Archive archive(kProjectHead);
    head.Serialize(archive);
    EXPECT_EQ(head.Signature(), "PRJVF1");
    EXPECT_EQ(head.m_size, 0x1234u);
    EXPECT_EQ(head.m_formatVersion, 221u);
    EXPECT_EQ(head.m_compileCounter, 7u);
    EXPECT_EQ(head.m_contentVersion, 100u);
    EXPECT_TRUE(archive.AtEnd());

    // One byte short, 31 of 32, so the record ends inside the last reserved word. LoadArchive must
    // turn that into Damaged; the lambda's own 0 would come back if the read had passed.
    const Bytes truncated(kProjectHead.begin(), kProjectHead.end() - 1);
    CFileHeader other;
    EXPECT_EQ(platform::LoadArchive(truncated,
                                    [&](platform::Archive& a) {
                                        other.Serialize(a);
                                        return 0;
                                    }),
              platform::LoaderResult::Damaged);
}

TEST(FileHeader, CompiledFormatVersion)
{
    EXPECT_EQ(GetCompiledFormatVersion(), 221u);
}

// One signature as the caller gives it and the eight bytes it must become in the stored head.
struct SignatureCase {
    const char* signature;
    Bytes field;
};

// At most seven characters are kept. "DIR" gets five zeros behind it, "ABCDEFG" exactly one, and
// "ABCDEFGHIJ" loses HIJ.
TEST(FileHeader, SignatureFillsTheFieldWithZeros)
{
    const SignatureCase cases[] = {
        {"DIRVF1", Cat(Ascii("DIRVF1"), Hex("00 00"))},
        {"DIR", Cat(Ascii("DIR"), Hex("00 00 00 00 00"))},
        {"", Hex("00 00 00 00 00 00 00 00")},
        {"ABCDEFG", Cat(Ascii("ABCDEFG"), Hex("00"))},
        {"ABCDEFGHIJ", Cat(Ascii("ABCDEFG"), Hex("00"))},  // cut so the field ends in a zero
    };
    for (const SignatureCase& c : cases) {
        SCOPED_TRACE(c.signature);
        CFileHeader head;
        SetFileHeaderFields(head, c.signature, 0, 221, 0, 0);
        const Bytes stored = Stored(head);
        EXPECT_EQ(Bytes(stored.begin(), stored.begin() + 8), c.field);
    }
}

// The same head is filled twice. "USRREF" leaves six letters in the field, so writing "AB" has to
// clear the other six bytes too, or the stored signature would be "ABRREF".
TEST(FileHeader, ShorterSignatureOverALongerOneLeavesNoLetters)
{
    CFileHeader head;
    SetFileHeaderFields(head, "USRREF", 0, 221, 0, 100);
    head.m_reserved1 = 5;
    SetFileHeaderFields(head, "AB", 9, 221, 3, 0);
    const Bytes stored = Stored(head);
    EXPECT_EQ(Bytes(stored.begin(), stored.begin() + 8), Cat(Ascii("AB"), Hex("00 00 00 00 00 00")));
    EXPECT_EQ(head.m_reserved1, 5u);  // the reserved words are not touched
    EXPECT_EQ(head.m_contentVersion, 0u);
}

// A set of arguments for Check and its result: 0 for a match, 1 for another signature, 2 for
// another size or content version.
struct CheckCase {
    const char* what;
    const char* signature;
    uint32_t size;
    uint32_t contentVersion;
    int expected;
};

// The signature is compared first, so a head that differs in everything gives 1 and not 2. It must
// match in full and in case: "USRRE" and "USRREF1" both fail against "USRREF". An expected content
// version of 0 switches off that comparison only; the size still has to be 58.
TEST(FileHeader, Check)
{
    CFileHeader head;
    SetFileHeaderFields(head, "USRREF", 58, 221, 7, 100);
    const CheckCase cases[] = {
        {"all match", "USRREF", 58, 100, 0},
        {"content version 0 is not compared", "USRREF", 58, 0, 0},
        {"wrong content version", "USRREF", 58, 101, 2},
        {"wrong size", "USRREF", 57, 100, 2},
        {"wrong size, no content version", "USRREF", 59, 0, 2},
        {"wrong signature", "RCPREF", 58, 100, 1},
        {"wrong signature and the rest", "RCPREF", 1, 5, 1},
        {"case differs", "usrref", 58, 100, 1},
        {"prefix only", "USRRE", 58, 100, 1},
        {"longer", "USRREF1", 58, 100, 1},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(head.Check(c.signature, c.size, c.contentVersion), c.expected);
    }
}

// SetFileHeaderFields cannot produce this head, as it keeps the eighth byte zero, but a file can
// hold it. Reading the signature must then stop at the field's end after eight letters instead of
// looking for a zero. The seven-letter prefix must not pass as equal.
TEST(FileHeader, CheckOfASignatureWithoutZero)
{
    const Bytes stored = Cat(Ascii("ABCDEFGH"), Bytes(24, 0));
    CFileHeader head;
    platform::Archive archive(stored);
    head.Serialize(archive);
    EXPECT_EQ(head.Signature(), "ABCDEFGH");
    EXPECT_EQ(head.Check("ABCDEFGH", 0, 0), 0);
    EXPECT_EQ(head.Check("ABCDEFG", 0, 0), 1);
}
