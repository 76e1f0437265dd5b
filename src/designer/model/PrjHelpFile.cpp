/*
 * Stores and restores the mask directory and curve totals of the last compile. SetEntries and
 * SetTotals fill the record, Serialize moves it to or from the side file, and LookupEntry later
 * gives a mask back its recorded mode.
 */
#include "designer/model/PrjHelpFile.h"

#include "designer/model/ModelContext.h"
#include "platform/Archive.h"
#include "platform/Files.h"

VANTREL_REGISTER_SERIALIZABLE(CPrjHelpFile)

namespace {
// The side file has no version record: its mask entries are always in the layout of the
// version this program writes.
constexpr uint16_t kEntriesMajor = 1;
constexpr uint16_t kEntriesMinor = 67;
}  // namespace

void CPrjHelpFile::Serialize(platform::Archive& archive)
{
    // A record loaded as format 1 is thus stored as 2, with totals; on loading, the version must
    // be set before the entries are read.
    if (archive.IsStoring())
        m_format = kCurrentFormat;
    else
        archive.SetFileVersion(kEntriesMajor, kEntriesMinor);
    archive.Exchange(m_format);
    archive.ExchangeObjectArray(m_entries);
    // LookupEntry relies on this, as it dereferences entries unchecked.
    for (const auto& entry : m_entries)
        if (!entry)
            throw platform::ArchiveError("side file mask list without an entry");
    if (archive.IsStoring() || m_format >= kCurrentFormat) {
        archive.Exchange(m_memoryTotal);
        archive.Exchange(m_sampleTotal);
    } else {
        GetModelContext().GetCurveArchiveTotals(&m_memoryTotal, &m_sampleTotal);
    }
    m_valid = 1;
}

int CPrjHelpFile::SetEntries(const std::vector<std::unique_ptr<CMaskData>>& entries)
{
    std::vector<std::unique_ptr<CMaskData>> copies;
    copies.reserve(entries.size());
    // Null entries are skipped, so five pointers with one null give a count of 4.
    for (const auto& entry : entries)
        if (entry)
            copies.push_back(std::make_unique<CMaskData>(*entry));
    m_entries = std::move(copies);
    return static_cast<int>(m_entries.size());
}

void CPrjHelpFile::SetTotals(double memoryTotal, double sampleTotal)
{
    m_memoryTotal = memoryTotal;
    m_sampleTotal = sampleTotal;
}

bool CPrjHelpFile::LookupEntry(CMaskData& mask, bool lookUp) const
{
    if (!lookUp)
        return false;
    for (const auto& entry : m_entries) {
        if (platform::NamesEqualIgnoringCase(entry->m_fileName, mask.m_fileName) &&
            entry->m_maskNumber == mask.m_maskNumber) {
            mask.m_mode = entry->m_mode;
            return true;
        }
    }
    return false;
}
