/*
 * Stores, copies and searches one curve archive block. Serialize runs the same field sequence for
 * loading and storing, with version gates around the later additions. Copy constructor and
 * assignment both go through Assign, so a new field has to be added there and, if it is stored,
 * behind a gate in Serialize.
 */
#include "designer/model/GraphBlock.h"

#include "designer/model/VersionGates.h"
#include "platform/Archive.h"
#include "platform/Files.h"

VANTREL_REGISTER_SERIALIZABLE(CGraphBlock)

namespace {

bool From(const platform::Archive& archive, uint16_t minor)
{
    // For minor 60, a file of 1.59 fails, while 1.60 and 2.10 pass.
    return gates::MajorAboveOneOrMinorFrom(archive, minor);
}

}  // namespace

void CGraphBlock::Serialize(platform::Archive& archive)
{
    // A fresh block supplies the initial values for fields an older file lacks, so that a block
    // loaded over earlier contents does not keep stale ones.
    const CGraphBlock defaults;
    archive.Exchange(m_name);
    archive.Exchange(m_number);
    archive.Exchange(m_sampleCount);
    archive.Exchange(m_samplingPeriod);
    if (From(archive, 60)) {
        archive.Exchange(m_options);
        archive.Exchange(m_maskSwitches);
        archive.Exchange(m_mask1);
        archive.Exchange(m_mask2);
        archive.Exchange(m_mask3);
        archive.Exchange(m_group1Value);
        archive.Exchange(m_group1Tag);
        archive.Exchange(m_group1Selector);
        archive.Exchange(m_group2Value);
        archive.Exchange(m_group2Tag);
        archive.Exchange(m_group2Selector);
        archive.Exchange(m_timeFormat);
        archive.Exchange(m_filePath);
    } else {
        m_options = defaults.m_options;
        m_maskSwitches = defaults.m_maskSwitches;
        m_mask1 = m_mask2 = m_mask3 = kNoMask;
        m_group1Value = m_group2Value = 0;
        m_group1Tag.clear();
        m_group2Tag.clear();
        m_group1Selector = m_group2Selector = 0;
        m_timeFormat = defaults.m_timeFormat;
        m_filePath.clear();
    }
    if (From(archive, 61))
        archive.Exchange(m_fileByte);
    else
        m_fileByte = defaults.m_fileByte;
    // The extras came with a later gate than their groups, so they stand after the file byte and
    // not beside the group fields.
    if (From(archive, 62)) {
        archive.Exchange(m_group1Extra);
        archive.Exchange(m_group2Extra);
    } else {
        m_group1Extra = m_group2Extra = 0;
    }
    if (From(archive, 65))
        archive.Exchange(m_archiveOption);
    else
        m_archiveOption = defaults.m_archiveOption;
    // Raises a stored count of 3 to 5, for instance. Storing writes the count as it is.
    if (archive.IsLoading() && m_sampleCount < kMinimumSampleCount)
        m_sampleCount = kMinimumSampleCount;
    archive.ExchangeStringArray(m_tagNames);
}

// The in-use mark is copied although it is not stored.
void CGraphBlock::Assign(const CGraphBlock& other)
{
    if (this == &other)
        return;
    std::vector<uint16_t> wordList = std::move(m_wordList);
    // Every field but the word list, which stays this block's own.
    m_name = other.m_name;
    m_number = other.m_number;
    m_sampleCount = other.m_sampleCount;
    m_samplingPeriod = other.m_samplingPeriod;
    m_options = other.m_options;
    m_maskSwitches = other.m_maskSwitches;
    m_mask1 = other.m_mask1;
    m_mask2 = other.m_mask2;
    m_mask3 = other.m_mask3;
    m_group1Value = other.m_group1Value;
    m_group1Tag = other.m_group1Tag;
    m_group1Selector = other.m_group1Selector;
    m_group1Extra = other.m_group1Extra;
    m_group2Value = other.m_group2Value;
    m_group2Tag = other.m_group2Tag;
    m_group2Selector = other.m_group2Selector;
    m_group2Extra = other.m_group2Extra;
    m_timeFormat = other.m_timeFormat;
    m_filePath = other.m_filePath;
    m_fileByte = other.m_fileByte;
    m_archiveOption = other.m_archiveOption;
    m_inUse = other.m_inUse;
    m_tagNames = other.m_tagNames;
    m_wordList = std::move(wordList);
}

bool CGraphBlock::FormatFitsPeriod(const std::string& format) const
{
    // The limits add up: 30 s needs "ss", "mm" and "hh", 600 s needs "mm" and "hh", 7200 s only
    // "hh". The search is case-sensitive, so "HH" does not count as hours.
    const uint32_t period = m_samplingPeriod;
    if (period >= 86400)
        return false;
    auto holds = [&format](const char* part) { return format.find(part) != std::string::npos; };
    if (period < 60 && !holds("ss"))
        return false;
    if (period < 3600 && !holds("mm"))
        return false;
    return holds("hh");
}

int CGraphBlock::FindTagName(const std::string& tagName) const
{
    // Without this test an empty name would match an empty entry in the list.
    if (tagName.empty())
        return -1;
    for (size_t i = 0; i < m_tagNames.size(); ++i)
        if (platform::NamesEqualIgnoringCase(m_tagNames[i], tagName))
            return static_cast<int>(i);
    return -1;
}
