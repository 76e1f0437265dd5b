/*
 * Reads, writes and searches the device catalogue. Serialize fixes one record order for both
 * directions; LoadPlcSetup runs it on a scratch object and TakeContents then moves the result in,
 * so a damaged file cannot leave half a catalogue behind. The finders scan the lists linearly and
 * hand out pointers to records that the catalogue still owns. A later load that takes over new
 * contents destroys the old records, so such pointers must not be kept across it.
 */
#include "designer/model/PlcSetup.h"

#include "designer/base/TextResources.h"
#include "platform/Archive.h"
#include "platform/CompileLog.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"

VANTREL_REGISTER_SERIALIZABLE(CPlcSetup)

namespace {

// The finders dereference list elements without a null test, so each loaded list has to pass this
// check first.
template <class Record>
void RequireRecords(const std::vector<std::unique_ptr<Record>>& records, const char* what)
{
    platform::RequireEveryObject(records, std::string("PLCSETUP.CFG: empty entry in the list of ") + what);
}

}  // namespace

CPlcSetup::~CPlcSetup() = default;

int CPlcSetup::LoadPlcSetup(const std::string& path)
{
    CPlcSetup read;
    const std::string file = platform::ResolvePathOrKeep(path);
    const int result = platform::LoadArchiveFile(file, [&read](platform::Archive& archive) {
        read.Serialize(archive);
        return read.m_versionOk ? platform::LoaderResult::Ok : platform::LoaderResult::VersionMismatch;
    });
    // A version mismatch does not return here: the scratch object then holds the file's version
    // and empty lists, and these replace the present contents.
    if (result == platform::LoaderResult::Damaged)
        return result;
    TakeContents(read);
    return result;
}

void CPlcSetup::TakeContents(CPlcSetup& other)
{
    m_version = other.m_version;
    m_versionOk = other.m_versionOk;
    m_reserved = other.m_reserved;
    m_reservedTexts = std::move(other.m_reservedTexts);
    m_busEntries = std::move(other.m_busEntries);
    m_bauds = std::move(other.m_bauds);
    m_plcs = std::move(other.m_plcs);
    m_panels = std::move(other.m_panels);
}

int CPlcSetup::Save(const std::string& path)
{
    // Set before writing, because Serialize stores m_version as it stands, which after a
    // mismatched load is the foreign number.
    m_version = CVersion(kMajor, kMinor);
    const platform::FileWriteResult written = platform::SaveArchiveFile(
        platform::ResolvePathForWriting(path), [this](platform::Archive& archive) { Serialize(archive); });
    return written.ok ? 1 : 0;
}

void CPlcSetup::Serialize(platform::Archive& archive)
{
    m_version.Serialize(archive);
    if (archive.IsLoading()) {
        // Version 1.29 gives false here and returns before any list is read, since the layout that
        // follows is the one of 1.30.
        const bool accepted = m_strictCheck == 0 || m_version == CVersion(kMajor, kMinor);
        m_versionOk = accepted ? 1 : 0;
        if (!accepted)
            return;
    }
    for (int32_t& value : m_reserved)
        archive.Exchange(value);
    archive.ExchangeObjectArray(m_bauds);
    archive.ExchangeObjectArray(m_plcs);
    archive.ExchangeStringArray(m_reservedTexts);
    archive.ExchangeObjectArray(m_panels);
    archive.ExchangeObjectArray(m_busEntries);
    if (archive.IsLoading()) {
        RequireRecords(m_bauds, "baud rates");
        RequireRecords(m_plcs, "PLCs");
        RequireRecords(m_panels, "panels");
        RequireRecords(m_busEntries, "bus entries");
    }
}

bool CPlcSetup::HasRequiredEntries() const
{
    if (m_panels.empty())
        return false;
    // One complete PLC is enough: with 0, 4 and 5 definitions the third one gives true.
    for (const auto& plc : m_plcs)
        if (plc->m_paramDefs.size() >= static_cast<size_t>(COnePlc::kParamDefCount))
            return true;
    return false;
}

const COnePlc* CPlcSetup::FindPlcById(int plcId, int index, platform::CompileLog* log) const
{
    const COnePlc* found = nullptr;
    // There is no break, so with ids 4, 7, 7 a search for 7 yields the third PLC, whereas
    // FindPlcIndexById yields index 1.
    for (const auto& plc : m_plcs)
        if (plc->m_plcId == plcId)
            found = plc.get();
    if (found)
        return found;
    if (log)
        log->AddErrorLine(FormatResString(33044, {index}));
    else
        MessageBoxById(33044, {index}, platform::MessageStyle::Ok);
    // The substitute has a different id from the one asked for, and callers still need a null test
    // for an empty list.
    return m_plcs.empty() ? nullptr : m_plcs.front().get();
}

int CPlcSetup::FindPlcByName(const std::string& name, const COnePlc** plc, int* index) const
{
    for (size_t i = 0; i < m_plcs.size(); ++i) {
        if (platform::NamesEqualIgnoringCase(m_plcs[i]->m_name, name)) {
            if (plc)
                *plc = m_plcs[i].get();
            if (index)
                *index = static_cast<int>(i);
            return 1;
        }
    }
    // On a miss *index stays untouched, so callers must go by the return value.
    if (plc)
        *plc = nullptr;
    return 0;
}

int CPlcSetup::FindPlcIndexById(int plcId) const
{
    for (size_t i = 0; i < m_plcs.size(); ++i)
        if (m_plcs[i]->m_plcId == plcId)
            return static_cast<int>(i);
    return -1;
}

const COnePanel* CPlcSetup::FindPanelByType(int panelType) const
{
    for (const auto& panel : m_panels)
        if (panel->m_type == panelType)
            return panel.get();
    return nullptr;
}

const COneBaud* CPlcSetup::FindBaudById(int baudId) const
{
    for (const auto& baud : m_bauds)
        if (baud->m_id == baudId)
            return baud.get();
    return nullptr;
}

const COneQdx* CPlcSetup::FindBusEntry(int interfaceNumber) const
{
    for (const auto& entry : m_busEntries)
        if (entry->m_interface == interfaceNumber)
            return entry.get();
    return nullptr;
}

std::string CPlcSetup::GetInterfaceName(const COnePlc& plc) const
{
    const COneQdx* entry = FindBusEntry(plc.m_interface);
    return entry ? entry->GetDisplayName() : std::string();
}
