#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Serializable.h"

// One curve archive block: the tags sampled, the sampling period and capacity, two tag
// groups, three masks and the archive's file options. Curve diagrams name it.
class CGraphBlock : public platform::Serializable {
    VANTREL_SERIALIZABLE(CGraphBlock)

    static constexpr uint32_t kMinimumSampleCount = 5;
    static constexpr int32_t kNoMask = 65000;
    // Option word: the larger sample layout; compiled as is (old curve diagrams); tag
    // groups 1 and 2 in use.
    static constexpr uint32_t kOptionLargeSamples = 0x2;
    static constexpr uint32_t kOptionCompiledAsIs = 0x4;
    static constexpr uint32_t kOptionGroup1 = 0x10;
    static constexpr uint32_t kOptionGroup2 = 0x20;
    // Mask switches: mask 1 is bit 1, mask 2 bit 0, mask 3 bit 2.
    static constexpr uint32_t kSwitchMask1 = 0x2;
    static constexpr uint32_t kSwitchMask2 = 0x1;
    static constexpr uint32_t kSwitchMask3 = 0x4;

    CGraphBlock() = default;
    // Copies take every field but the compiler's word list.
    CGraphBlock(const CGraphBlock& other) { Assign(other); }
    CGraphBlock& operator=(const CGraphBlock& other)
    {
        Assign(other);
        return *this;
    }

    // Its gates open when the file's major is above 1 or its minor at least the gate's:
    // name, number, sample count, period; from 1.60 the options, masks, tag groups (their
    // extras from 1.62), time format and file path; the file byte from 1.61; the archive
    // option from 1.65; then the tag names. A load gives at least 5 samples.
    void Serialize(platform::Archive& archive) override;

    void Assign(const CGraphBlock& other);

    bool GetOptionBit1() const { return (m_options & kOptionLargeSamples) != 0; }
    // Whether a date/time format can show the sampling period: below 60 s it needs "ss",
    // below 3600 s "mm", below 86400 s "hh" (each that applies); from 86400 s none fits.
    bool FormatFitsPeriod(const std::string& format) const;
    // The index of the tag name, compared ignoring case; -1 for an empty or unknown name.
    int FindTagName(const std::string& tagName) const;

    std::string m_name;
    // Finds the block when a diagram gives no name.
    int32_t m_number = 0;
    uint32_t m_sampleCount = 10;
    // Seconds between samples.
    uint32_t m_samplingPeriod = 5;
    uint32_t m_options = 0;
    uint32_t m_maskSwitches = 0;
    int32_t m_mask1 = kNoMask;
    int32_t m_mask2 = kNoMask;
    int32_t m_mask3 = kNoMask;
    int32_t m_group1Value = 0;
    std::string m_group1Tag;
    // Its low four bits are compiled.
    int32_t m_group1Selector = 0;
    int32_t m_group1Extra = 0;
    int32_t m_group2Value = 0;
    std::string m_group2Tag;
    int32_t m_group2Selector = 0;
    int32_t m_group2Extra = 0;
    // The date/time format of the time axis.
    int32_t m_timeFormat = 0;
    // The archive's file on the panel.
    std::string m_filePath;
    int32_t m_fileByte = 0;
    int32_t m_archiveOption = 1;
    // Not stored: set by the compiler when a curve diagram uses the block.
    int32_t m_inUse = 0;
    std::vector<std::string> m_tagNames;
    // Neither stored nor copied: the compiler's and the usage walk's working list.
    std::vector<uint16_t> m_wordList;
};
