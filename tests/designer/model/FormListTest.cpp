/*
 * Fixes the stored form of a CFormList, which owns a list of COneFormEntry objects followed by
 * seven 32-bit numbers. kForm holds the expected bytes and Sample builds the matching object, so
 * storing Sample must give kForm and loading kForm must give Sample's values back. The other tests
 * cover deep copies, a null entry in the list and records that end too early. When a field is
 * added or moved, kForm and Sample have to change together.
 */
#include <gtest/gtest.h>

#include "designer/model/FormList.h"
#include "designer/model/ModelRecordGolden.h"

using recordtest::Load;
using recordtest::Store;
using recordtest::Str;
using test::Ascii;
using test::Bytes;
using test::Cat;
using test::Hex;

namespace {

// Text 12 with tag "level".
const Bytes kEntry = Cat(Hex("0C 00 00 00"), Str("level"));
// Two entries (the second a known class: tag 0x8001), then form number 4, type 2,
// option 1 = 1, option 3 = 3, option 2 = 0, date/time format 6 and title text 9 last.
const Bytes kForm = Cat(Hex("02 00"), Hex("FF FF 01 00 0D 00"), Ascii("COneFormEntry"), kEntry, Hex("01 80"),
                        Hex("07 00 00 00"), Str(""),
                        Hex("04 00 00 00 02 00 00 00 01 00 00 00 03 00 00 00 00 00 00 00 06 00 00 00 09 00 00 00"));

// Must stay equal to kForm field by field. The values differ from one another, so two swapped
// fields cannot cancel out. Only the first entry has a tag name; the second shows how an empty
// string is stored.
CFormList Sample()
{
    CFormList form;
    form.m_formNumber = 4;
    form.m_formType = 2;
    form.m_option1 = 1;
    form.m_option3 = 3;
    form.m_option2 = 0;
    form.m_dateTimeFormat = 6;
    form.m_titleText = 9;
    auto first = std::make_unique<COneFormEntry>();
    first->m_textNumber = 12;
    first->m_tagName = "level";
    auto second = std::make_unique<COneFormEntry>();
    second->m_textNumber = 7;
    form.m_entries.push_back(std::move(first));
    form.m_entries.push_back(std::move(second));
    return form;
}

}  // namespace

TEST(FormList, NewFormIsEmpty)
{
    const CFormList form;
    EXPECT_EQ(form.m_formNumber, 0);
    EXPECT_EQ(form.m_titleText, 0);
    EXPECT_EQ(form.m_formType, 0);
    EXPECT_EQ(form.m_option1 + form.m_option2 + form.m_option3 + form.m_dateTimeFormat, 0);
    EXPECT_TRUE(form.m_entries.empty());
    const COneFormEntry entry;
    EXPECT_EQ(entry.m_textNumber, 0);
    EXPECT_EQ(entry.m_tagName, "");
}

// An entry alone has no class tag and no count in front: four bytes of text number, then the
// string. The list around it adds the tags.
TEST(FormList, EntryStoresTextNumberThenTag)
{
    COneFormEntry entry;
    entry.m_textNumber = 12;
    entry.m_tagName = "level";
    EXPECT_EQ(Store(entry), kEntry);
    EXPECT_EQ(Load<COneFormEntry>(kEntry).m_tagName, "level");
}

// The entries come before the form number although they are the variable part, so no number has a
// fixed offset. Option 3 is stored before option 2, which is easy to undo by mistake when the
// fields are sorted.
TEST(FormList, StoresEntriesFirstAndTitleLast)
{
    CFormList form = Sample();
    EXPECT_EQ(Store(form), kForm);
}

// The second entry carries only the tag 0x8001, which points back to the class named with the
// first one. Reading 7 from it proves that the reader remembers classes between entries.
TEST(FormList, LoadsEveryField)
{
    const CFormList form = Load<CFormList>(kForm);
    EXPECT_EQ(form.m_formNumber, 4);
    EXPECT_EQ(form.m_formType, 2);
    EXPECT_EQ(form.m_option1, 1);
    EXPECT_EQ(form.m_option3, 3);
    EXPECT_EQ(form.m_option2, 0);
    EXPECT_EQ(form.m_dateTimeFormat, 6);
    EXPECT_EQ(form.m_titleText, 9);
    // Stops the test here if the count is wrong, since the lines below index the list.
    ASSERT_EQ(form.m_entries.size(), 2u);
    EXPECT_EQ(form.m_entries[0]->m_textNumber, 12);
    EXPECT_EQ(form.m_entries[0]->m_tagName, "level");
    EXPECT_EQ(form.m_entries[1]->m_textNumber, 7);
}

// The list holds unique_ptr, so a copy has to make new entries. A change through the copy must
// leave the original at "level", and assignment has to copy as deeply as the constructor;
// comparing the stored bytes covers each field at once.
TEST(FormList, CopiesOwnTheirEntries)
{
    const CFormList original = Sample();
    CFormList copy(original);
    copy.m_entries[0]->m_tagName = "changed";
    EXPECT_EQ(original.m_entries[0]->m_tagName, "level");
    EXPECT_EQ(copy.m_titleText, 9);
    CFormList assigned;
    assigned = original;
    EXPECT_EQ(Store(assigned), kForm);
}

// The count is 1 and the object tag that follows is 0, which stands for a null pointer. The 28
// zero bytes after it are exactly the seven numbers, so the record is long enough and the null
// entry alone can cause the error.
TEST(FormList, AMissingEntryIsRefused)
{
    const Bytes withNull = Cat(Hex("01 00 00 00"), Hex("00 00 00 00 00 00 00 00 00 00 00 00 00 00"),
                               Hex("00 00 00 00 00 00 00 00 00 00 00 00 00 00"));
    // Serialize is called on a bare archive, without LoadArchive, so that the ArchiveError reaches
    // the test as an exception.
    platform::Archive archive{std::span<const uint8_t>(withNull)};
    CFormList form;
    EXPECT_THROW(form.Serialize(archive), platform::ArchiveError);
}

// The form and the single entry are tried separately, because the form's record also has a count,
// class tags and trailing numbers in which a cut can fall.
TEST(FormList, TruncatedRecordsAreRefused)
{
    recordtest::ExpectEveryCutThrows<CFormList>(kForm);
    recordtest::ExpectEveryCutThrows<COneFormEntry>(kEntry);
}
