/*
 * Checks the CPrjHelpFile record, which keeps a list of masks and two totals. The byte fixtures
 * describe the same single mask in both stored formats, so a test can compare them directly.
 * Format 2 carries its totals; for format 1 loading asks the global model context, which a test
 * must set before Serialize and reset afterwards.
 */
#include <gtest/gtest.h>

#include "designer/model/ModelContext.h"
#include "designer/model/ModelRecordGolden.h"
#include "designer/model/PrjHelpFile.h"

using recordtest::Load;
using recordtest::Store;
using recordtest::Str;
using test::Ascii;
using test::Bytes;
using test::Cat;
using test::Hex;

namespace {

// One mask "main.msk", number 3, id 1, open, mode 2.
const Bytes kMasks = Cat(Hex("01 00 FF FF 01 00 09 00"), Ascii("CMaskData"), Str("main.msk"),
                         Hex("03 00 01 00 01 00 00 00 02 00 00 00"));
// Format 2, the masks, memory total 1234.5 and sample total 10.0 as IEEE doubles.
const Bytes kRecord = Cat(Hex("02 00 00 00"), kMasks, Hex("00 00 00 00 00 4A 93 40 00 00 00 00 00 00 24 40"));
// Format 1 carries no totals.
const Bytes kFormat1 = Cat(Hex("01 00 00 00"), kMasks);

// Answers with totals that differ from the 1234.5 and 10.0 in kRecord, so a test can tell which
// source was used.
class TotalsContext : public ModelContext {
public:
    void GetCurveArchiveTotals(double* memoryTotal, double* sampleTotal) const override
    {
        *memoryTotal = 522.0;
        *sampleTotal = 25.0;
    }
};

// Id 1 and open 1 are fixed to match the bytes in kMasks.
std::unique_ptr<CMaskData> Mask(const std::string& name, uint16_t number, int mode)
{
    auto mask = std::make_unique<CMaskData>();
    mask->m_fileName = name;
    mask->m_maskNumber = number;
    mask->m_maskId = 1;
    mask->m_open = 1;
    mask->m_mode = mode;
    return mask;
}

}  // namespace

TEST(PrjHelpFile, NewRecordDefaults)
{
    const CPrjHelpFile record;
    EXPECT_EQ(record.m_format, 2);
    EXPECT_EQ(record.m_valid, 1);
    EXPECT_EQ(record.m_memoryTotal, 0.0);
    EXPECT_EQ(record.m_sampleTotal, 0.0);
    EXPECT_TRUE(record.m_entries.empty());
}

// Starts from format 1 and an invalid record to show that the old values do not reach the file:
// format 2 is written and the record ends up valid.
TEST(PrjHelpFile, StoresFormatTwoMasksAndTotals)
{
    CPrjHelpFile record;
    record.m_format = 1;
    record.m_valid = 0;
    std::vector<std::unique_ptr<CMaskData>> masks;
    masks.push_back(Mask("main.msk", 3, 2));
    EXPECT_EQ(record.SetEntries(masks), 1);
    record.SetTotals(1234.5, 10.0);
    EXPECT_EQ(Store(record), kRecord);
    EXPECT_EQ(record.m_format, 2);
    EXPECT_EQ(record.m_valid, 1);
}

TEST(PrjHelpFile, FormatTwoKeepsItsTotals)
{
    TotalsContext context;
    SetModelContext(&context);
    CPrjHelpFile record;
    record.m_valid = 0;
    platform::Archive archive{std::span<const uint8_t>(kRecord)};
    record.Serialize(archive);
    // The context is a local object, so the global pointer is cleared before an ASSERT can leave
    // the test.
    SetModelContext(nullptr);
    EXPECT_TRUE(archive.AtEnd());
    EXPECT_EQ(record.m_memoryTotal, 1234.5);
    EXPECT_EQ(record.m_sampleTotal, 10.0);
    EXPECT_EQ(record.m_valid, 1);
    ASSERT_EQ(record.m_entries.size(), 1u);
    EXPECT_EQ(record.m_entries[0]->m_fileName, "main.msk");
    EXPECT_EQ(record.m_entries[0]->m_mode, 2);
}

TEST(PrjHelpFile, FormatOneTakesTheCurrentTotals)
{
    TotalsContext context;
    SetModelContext(&context);
    CPrjHelpFile record;
    platform::Archive archive{std::span<const uint8_t>(kFormat1)};
    record.Serialize(archive);
    SetModelContext(nullptr);
    EXPECT_TRUE(archive.AtEnd());
    // Loading keeps the format number it found; only storing moves the record to format 2.
    EXPECT_EQ(record.m_format, 1);
    EXPECT_EQ(record.m_memoryTotal, 522.0);
    EXPECT_EQ(record.m_sampleTotal, 25.0);
    EXPECT_EQ(record.m_entries.size(), 1u);
}

// The record owns copies, so changing the caller's mask later has no effect on it. An empty list
// replaces the old entries with none.
TEST(PrjHelpFile, SetEntriesCopies)
{
    std::vector<std::unique_ptr<CMaskData>> masks;
    masks.push_back(Mask("a.msk", 0, 1));
    masks.push_back(Mask("b.msk", 1, 2));
    CPrjHelpFile record;
    record.SetEntries(masks);
    masks[0]->m_mode = 0;
    EXPECT_EQ(record.m_entries[0]->m_mode, 1);
    EXPECT_EQ(record.SetEntries({}), 0);
    EXPECT_TRUE(record.m_entries.empty());
}

// The mask is both key and result: on a hit its mode changes from 0 to 2. With false as second
// argument the same mask is not found and stays unchanged.
TEST(PrjHelpFile, LookupEntryMatchesNameIgnoringCaseAndNumber)
{
    std::vector<std::unique_ptr<CMaskData>> masks;
    masks.push_back(Mask("main.msk", 3, 2));
    CPrjHelpFile record;
    record.SetEntries(masks);

    CMaskData mask = *Mask("MAIN.msk", 3, 0);
    EXPECT_FALSE(record.LookupEntry(mask, false));
    EXPECT_EQ(mask.m_mode, 0);
    EXPECT_TRUE(record.LookupEntry(mask, true));
    EXPECT_EQ(mask.m_mode, 2);

    CMaskData renumbered = *Mask("main.msk", 4, 0);
    EXPECT_FALSE(record.LookupEntry(renumbered, true));
    EXPECT_EQ(renumbered.m_mode, 0);
}

// Ending kRecord right after the masks must fail, although the same length is a complete record in
// format 1.
TEST(PrjHelpFile, TruncatedRecordsAreRefused)
{
    recordtest::ExpectEveryCutThrows<CPrjHelpFile>(kRecord);
    recordtest::ExpectEveryCutThrows<CPrjHelpFile>(kFormat1);
}
