#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "designer/model/MaskData.h"
#include "platform/Serializable.h"

// The compile-state record of the project's side file (extension "prh"): the mask
// directory as it was at the last compile and two totals of the curve archive blocks.
// The side file holds this record alone, without version record or object tag.
class CPrjHelpFile : public platform::Serializable {
    VANTREL_SERIALIZABLE(CPrjHelpFile)

    static constexpr int32_t kCurrentFormat = 2;

    CPrjHelpFile() = default;
    CPrjHelpFile(const CPrjHelpFile&) = delete;
    CPrjHelpFile& operator=(const CPrjHelpFile&) = delete;

    // Format word (stored as 2), mask entries, then the memory and sample totals as 64-bit
    // floats. A record of an older format has no totals: they are taken from the project's
    // curve archive blocks (ModelContext::GetCurveArchiveTotals). Either way valid becomes 1.
    void Serialize(platform::Archive& archive) override;

    // Replaces the entries by copies of the given ones; the count.
    int SetEntries(const std::vector<std::unique_ptr<CMaskData>>& entries);
    void SetTotals(double memoryTotal, double sampleTotal);
    // With the flag set: finds the first entry with the mask's name (ignoring case) and
    // mask number and copies its mode into the mask; false when none matches or the flag
    // is clear.
    bool LookupEntry(CMaskData& mask, bool lookUp) const;

    int32_t m_format = kCurrentFormat;
    // 1 after every load or store; the side file's reader reports success by it.
    int32_t m_valid = 1;
    double m_memoryTotal = 0.0;
    double m_sampleTotal = 0.0;
    std::vector<std::unique_ptr<CMaskData>> m_entries;
};
