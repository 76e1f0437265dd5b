/*
 * Checks PLC addresses against the syntaxes of a catalogue PLC and derives the limits and defaults
 * of its connections. ParsePlcAddress tries the syntaxes in order, hands a text of the right shape
 * to CheckAddressFields, and rewrites it once a syntax matches. The block check there takes its
 * limit from MaxBlockLength, which combines the block-length mask with two of the parameter
 * definitions. The PLC owns its syntaxes and definitions, so copying duplicates them, and a load
 * must finish its checks and the driver name conversion before the record is used.
 */
#include "designer/model/OnePlc.h"

#include <algorithm>

#include "designer/base/TextResources.h"
#include "designer/model/OneLink.h"
#include "designer/model/OnePanel.h"
#include "designer/model/OwnedCopies.h"
#include "platform/Archive.h"
#include "platform/Files.h"

VANTREL_REGISTER_SERIALIZABLE(COnePlc)

namespace {

struct FieldFailure {
    int* minimum;
    int* maximum;
    int* step;

    // Callers may leave out any of the three outs; a null pointer is skipped.
    void Report(const COneSyntax& syntax, size_t field) const
    {
        if (minimum)
            *minimum = syntax.m_minimum[field];
        if (maximum)
            *maximum = syntax.m_maximum[field];
        if (step)
            *step = syntax.m_step;
    }
};

// What the block holds from its start to the field's maximum, and the longest block the
// connection allows, both in units of the address unit. Without a limit (-1) nothing is
// allowed.
void BlockCapacityAndLimit(int unit, int64_t span, int64_t bitsPerStep, int64_t maxLength, int64_t* capacity,
                           int64_t* limit)
{
    // With 16 bits per step, a span of 10 is 160 bits, or a capacity of 10 words. A maxLength of
    // 128 bytes then gives a limit of 64 words. The divisions round down, so a partly covered unit
    // does not count.
    const int64_t bits = span * bitsPerStep;
    const bool limited = maxLength != -1;
    switch (unit) {
    case AddressUnit::Bit:
        *capacity = bits;
        *limit = limited ? 8 * maxLength : 0;
        break;
    case AddressUnit::Byte:
        *capacity = bits / 8;
        *limit = limited ? maxLength : 0;
        break;
    case AddressUnit::Word:
        *capacity = bits / 16;
        *limit = limited ? maxLength / 2 : 0;
        break;
    default:
        *capacity = bits / 32;
        *limit = limited ? maxLength / 4 : 0;
        break;
    }
}

}  // namespace

COnePlc::COnePlc()
{
    for (int i = 0; i < kParamDefCount; ++i) {
        auto definition = std::make_unique<COneParamDef>();
        definition->SetNotUsedLabels();
        m_paramDefs.push_back(std::move(definition));
    }
}

COnePlc::~COnePlc() = default;

COnePlc::COnePlc(const COnePlc& other) : platform::Serializable(other)
{
    CopyFrom(other);
}

COnePlc& COnePlc::operator=(const COnePlc& other)
{
    if (this != &other)
        CopyFrom(other);
    return *this;
}

std::unique_ptr<COnePlc> COnePlc::CreateForLoad()
{
    auto plc = std::make_unique<COnePlc>();
    // Drops the five placeholders the constructor made, so that the list starts empty for the
    // file's own definitions.
    plc->m_paramDefs.clear();
    return plc;
}

void COnePlc::CopyFrom(const COnePlc& other)
{
    // Both vectors hold unique_ptr elements, so the objects themselves must be duplicated. The
    // fields are listed by hand here: a new member has to be added, or copies will silently lose
    // it.
    m_syntaxes = CopiesOf(other.m_syntaxes);
    m_paramDefs = CopiesOf(other.m_paramDefs);
    m_name = other.m_name;
    m_driverFile = other.m_driverFile;
    m_infoText = other.m_infoText;
    m_plcId = other.m_plcId;
    m_blockLengthMask = other.m_blockLengthMask;
    m_displayNumber = other.m_displayNumber;
    m_reservedValue = other.m_reservedValue;
    m_slotOption1 = other.m_slotOption1;
    m_interfaceGeneration = other.m_interfaceGeneration;
    m_slotOption2 = other.m_slotOption2;
    m_protocolCode = other.m_protocolCode;
    m_protocolValue = other.m_protocolValue;
    m_interface = other.m_interface;
    m_baudSelectable = other.m_baudSelectable;
    m_dateTimeLength = other.m_dateTimeLength;
    m_controlLength = other.m_controlLength;
    m_plcKind = other.m_plcKind;
    m_reservedInts = other.m_reservedInts;
    m_baudIds = other.m_baudIds;
    m_flags = other.m_flags;
    m_lengthTable = other.m_lengthTable;
    m_texts = other.m_texts;
}

void COnePlc::Serialize(platform::Archive& archive)
{
    archive.ExchangeObjectArray(m_syntaxes);
    archive.Exchange(m_name);
    archive.Exchange(m_driverFile);
    archive.Exchange(m_infoText);
    archive.Exchange(m_blockLengthMask);
    archive.Exchange(m_displayNumber);
    archive.Exchange(m_reservedValue);
    archive.Exchange(m_slotOption1);
    archive.Exchange(m_interfaceGeneration);
    archive.Exchange(m_slotOption2);
    archive.Exchange(m_protocolCode);
    archive.Exchange(m_protocolValue);
    archive.Exchange(m_plcId);
    archive.Exchange(m_baudSelectable);
    archive.Exchange(m_dateTimeLength);
    archive.Exchange(m_controlLength);
    archive.Exchange(m_plcKind);
    for (int32_t& value : m_reservedInts)
        archive.Exchange(value);
    archive.ExchangeWordArray(m_baudIds);
    archive.Exchange(m_interface);
    archive.Exchange(m_flags);
    for (int32_t& length : m_lengthTable)
        archive.Exchange(length);
    for (std::string& text : m_texts) {
        // The nine texts keep their places in the format even though they are written empty;
        // leaving one out would shift everything read after it.
        if (archive.IsStoring())
            archive.WriteString({});
        else
            text = archive.ReadString();
    }
    archive.ExchangeObjectArray(m_paramDefs);
    if (archive.IsLoading()) {
        // The address and display methods dereference the syntaxes without a null test, so empty
        // entries have to be dealt with here.
        platform::RequireEveryObject(m_syntaxes, "PLCSETUP.CFG: empty entry in the syntaxes of " + m_name);
        platform::RequireEveryObject(m_paramDefs, "PLCSETUP.CFG: empty entry in the parameters of " + m_name);
        ConvertDriverFileName();
    }
}

// The driver lives in the program's runtime folder under its stem and ".BIN"; a stored
// path is cut to its file name first, so the name can never leave that folder.
void COnePlc::ConvertDriverFileName()
{
    std::string name = m_driverFile;
    const size_t separator = name.find_last_of("/\\");
    if (separator != std::string::npos)
        name.erase(0, separator + 1);
    // The first period counts: "DRV\ABC.V2.DRV" becomes "ABC.V2.DRV" and then "ABC.BIN". Without a
    // period, find gives npos and substr takes the whole name.
    const size_t period = name.find('.');
    m_driverFile = name.substr(0, period) + ".BIN";
}

bool COnePlc::HasDriverFile() const
{
    // The comparison ignores case because the stem keeps the spelling of the file, so "eprom.BIN"
    // also means no separate driver.
    return !m_driverFile.empty() && !platform::NamesEqualIgnoringCase(m_driverFile, kNoDriverFile);
}

const COneParamDef* COnePlc::GetParamDef(int index) const
{
    // A loaded PLC can have fewer definitions than the five constants name, so callers must test
    // for nullptr.
    if (index < 0 || index >= static_cast<int>(m_paramDefs.size()))
        return nullptr;
    return m_paramDefs[static_cast<size_t>(index)].get();
}

int COnePlc::ParsePlcAddress(std::string& address, int blockType, int blockLength, int* resultCode,
                             int* failedMinimum, int* failedMaximum, int* failedStep, int* syntaxIndex,
                             std::string* syntaxFormat, AddressFields* fieldValues, const COneLink* link) const
{
    const int unit = AddressUnitOfBlockType(blockType);
    int code = AddressCode::Valid;
    bool found = false;
    const COneSyntax* matched = nullptr;
    AddressFields fields;
    fields.fill(-1);
    for (size_t i = 0; i < m_syntaxes.size() && !found; ++i) {
        const COneSyntax& syntax = *m_syntaxes[i];
        // Each syntax counts as matching until a test clears the flag; the loop ends as soon as
        // one leaves it set.
        found = true;
        // This test must come before address.front() below. An empty text can match no syntax, so
        // the search stops here.
        if (address.empty()) {
            found = false;
            code = AddressCode::Empty;
            break;
        }
        // -1 marks a field that was not read. Resetting for each syntax keeps numbers from an
        // earlier scan out of this one.
        fields.fill(-1);
        const int read = ScanAddressFields(address, syntax.m_format, fields);
        // A syntax of another unit is passed over without touching the code, which is how the end
        // of the method can tell that no syntax had the wanted unit.
        if (syntax.m_unit != unit) {
            found = false;
            continue;
        }
        if (syntax.m_format.empty() || address.front() != syntax.m_format.front()) {
            found = false;
            // The higher code wins, so the caller hears about the syntax that came closest. This
            // relies on the numeric order of the AddressCode values.
            code = std::max(code, AddressCode::FirstCharacter);
            continue;
        }
        // A syntax without fields, or with more than the five an address has, never
        // matches: a scan would pass a text that differs from such a format.
        const int count = syntax.CountFields();
        if (read != count || count < 1 || count > kAddressFieldCount) {
            found = false;
            code = std::max(code, AddressCode::Shape);
            continue;
        }
        std::array<bool, kAddressFieldCount> valid = {};
        // The code goes in and comes back, so failures of earlier syntaxes still count; found is
        // cleared through its reference.
        code = CheckAddressFields(code, syntax, found, blockLength, blockType, link, fields, valid, failedMinimum,
                                  failedMaximum, failedStep, count);
        if (found) {
            matched = &syntax;
            if (syntaxIndex)
                *syntaxIndex = static_cast<int>(i);
            if (syntaxFormat)
                *syntaxFormat = syntax.m_format;
        }
    }
    // The text is replaced only on a match; a rejected address stays as the caller passed it.
    if (matched)
        address = matched->FormatAddress(fields);
    else if (code == AddressCode::Valid)
        code = AddressCode::NoSyntax;
    if (fieldValues)
        *fieldValues = fields;
    if (resultCode)
        *resultCode = code;
    return matched ? 1 : 0;
}

// A field out of range is reported as such; the block and step checks only judge a
// value that lies in its range, so a wild number is never called a block that does not
// fit.
int COnePlc::CheckAddressFields(int resultCode, const COneSyntax& syntax, bool& found, int blockLength,
                                int blockType, const COneLink* link, const AddressFields& fields,
                                std::array<bool, kAddressFieldCount>& valid, int* failedMinimum,
                                int* failedMaximum, int* failedStep, int fieldCount) const
{
    const FieldFailure failure{failedMinimum, failedMaximum, failedStep};
    const int count = std::min(fieldCount, kAddressFieldCount);
    for (int i = 0; i < count && found; ++i) {
        const size_t field = static_cast<size_t>(i);
        const int64_t value = fields[field];
        // The test for -1 is separate because a syntax with a negative minimum would otherwise
        // accept an unread field.
        valid[field] = value != -1 && value >= syntax.m_minimum[field] && value <= syntax.m_maximum[field];
        if (!valid[field]) {
            found = false;
            failure.Report(syntax, field);
            resultCode = std::max(resultCode, AddressCode::Range);
            continue;
        }
        if (i == syntax.m_blockField) {
            // Without a connection the limit becomes 0, so a block length above 0 exceeds it.
            const int64_t maxLength = link ? MaxBlockLength(*link) : -1;
            int64_t capacity = 0;
            int64_t limit = 0;
            // The span includes the start itself: with maximum 255 and value 250 it is 6. At 16
            // bits per step that holds 6 words, and a block of 7 fails with BlockRange. The 64-bit
            // type keeps the subtraction from overflowing.
            BlockCapacityAndLimit(syntax.m_unit, int64_t{syntax.m_maximum[field]} - value + 1, syntax.m_bitsPerStep,
                                  maxLength, &capacity, &limit);
            if (blockLength > limit) {
                // These two block types may exceed the connection's limit. The code falls back to
                // Valid, which also discards codes from earlier syntaxes, but the capacity check
                // below still applies.
                if (blockType == 14 || blockType == 15) {
                    resultCode = AddressCode::Valid;
                } else {
                    // No field range is reported here, because the limit comes from the connection
                    // and not from the field.
                    found = false;
                    resultCode = std::max(resultCode, AddressCode::BlockTooLong);
                }
            }
            if (blockLength > capacity) {
                found = false;
                failure.Report(syntax, field);
                resultCode = std::max(resultCode, AddressCode::BlockRange);
            }
        }
        // Steps count from the minimum, not from 0: with minimum 10 and step 4, 14 passes and 12
        // fails. The test for a positive step also prevents a division by zero.
        if (i == syntax.m_stepField && syntax.m_step > 0 && (value - syntax.m_minimum[field]) % syntax.m_step != 0) {
            found = false;
            failure.Report(syntax, field);
            resultCode = std::max(resultCode, AddressCode::Step);
        }
    }
    return resultCode;
}

std::string COnePlc::FormatSyntaxText(int unit, bool fallback, int* startIndex, int ordinal) const
{
    int seen = 0;
    // The start index itself is searched, so a caller walking through the syntaxes must pass the
    // returned index plus one. A negative start counts as 0.
    for (size_t i = startIndex ? static_cast<size_t>(std::max(*startIndex, 0)) : 0; i < m_syntaxes.size(); ++i) {
        if (m_syntaxes[i]->m_unit != unit)
            continue;
        // Only syntaxes of the unit are counted: ordinal 1 skips the first of them and takes the
        // second.
        if (seen++ < ordinal)
            continue;
        if (startIndex)
            *startIndex = static_cast<int>(i);
        return CollapsePercentRuns(m_syntaxes[i]->m_format);
    }
    // With a start index, the empty text tells the caller that the search has ended; the index
    // keeps its value.
    if (startIndex)
        return {};
    return fallback ? LoadResString(33093) : LoadResString(33006);
}

int COnePlc::MaxBlockLength(const COneLink& link) const
{
    int length = 0;
    // Searches from the top so that the highest set bit decides: bit 15 gives 32 bytes, bit 63
    // gives 128. An empty mask leaves the length at 0.
    for (int bit = 63; bit >= 0; --bit) {
        if ((m_blockLengthMask >> bit) & 1u) {
            length = 2 * bit + 2;
            break;
        }
    }
    // Parameter 1 replaces the length from the mask and may therefore raise it as well as lower
    // it.
    if (const COneParamDef* definition = GetParamDef(kParam1))
        definition->ApplyBlockLengthLimit(length, link.m_param1, *this);
    // Starting from the first result makes a second parameter without a limit neutral.
    int second = length;
    if (const COneParamDef* definition = GetParamDef(kParam2))
        definition->ApplyBlockLengthLimit(second, link.m_param2, *this);
    // The second result can lower the first but not raise it: 64 and 32 give 32, 64 and 100 give
    // 64. If the first is -1, the second is taken whatever it is.
    return length == -1 || second < length ? second : length;
}

int COnePlc::ApplyDefaultParams(COneLink& link) const
{
    // A definition the PLC does not have gives 0, like one that is not used.
    auto newValue = [this](int index) {
        const COneParamDef* definition = GetParamDef(index);
        return definition ? definition->GetNewValue() : 0;
    };
    // The PLC id, flags and port of the connection are left as they are.
    link.m_baudId = 0;
    link.m_stationA = newValue(kStationA);
    link.m_stationB = newValue(kStationB);
    link.m_mode = newValue(kMode);
    link.m_param1 = newValue(kParam1);
    link.m_param2 = newValue(kParam2);
    link.m_script.clear();
    return 1;
}

int COnePlc::IsComdrvInterface() const
{
    return InterfaceTableName(m_interface).find("COMDRV") != std::string_view::npos ? 1 : 0;
}

int COnePlc::CheckComdrvLinkOption(const COnePanel* panel) const
{
    // Other interfaces are accepted before the panel is looked at, so they pass even with a null
    // panel.
    if (!IsComdrvInterface())
        return 1;
    const bool hasSystemPort = panel && panel->m_systemPorts >= 1;
    if (m_protocolCode >= 100 && m_protocolCode <= 105)
        return hasSystemPort ? 1 : 0;
    if (m_protocolCode >= 106 && m_protocolCode <= 109)
        return hasSystemPort && panel->SupportsProtocol(m_protocolCode) ? 1 : 0;
    return 0;
}
