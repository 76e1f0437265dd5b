/*
 * Loads, stores, checks, scales and formats the definition of a tag, with its limits, two scaled
 * representations and the masks that use it. Serialize follows the file version; after reading it
 * converts what older files hold as texts, recounts the display digits where needed and ends in
 * FinishLoad. Old unit texts reach the text list through a thread-local sink, so a ScopedLoadSink
 * has to be alive around such a load. Limit texts run from LimitValueOf through ScaleValue to the
 * number formatting, and the digit count is measured on those same texts.
 */
#include "designer/model/OneTagInfo.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <type_traits>

#include "designer/base/TextResources.h"
#include "designer/model/ProjectUtilities.h"
#include "designer/model/ValueTexts.h"
#include "designer/model/VersionGates.h"
#include "platform/Archive.h"
#include "platform/CompileLog.h"

VANTREL_REGISTER_SERIALIZABLE(COneTagInfo)

namespace {

// Each thread has its own sink, so a load on one thread does not see the sink of another. While it
// is null, old unit texts turn into 0, no unit.
thread_local COneTagInfo::LoadSink* t_loadSink = nullptr;

constexpr int kObsoleteUnitSet = 11;
constexpr int kNoTextNumber = 0xFFFF;

// Takes the codes from Byte to DoubleWord as one continuous range; the conversions of old files
// leave tags outside it alone.
bool IsValueType(int dataType)
{
    return dataType >= TagDataType::Byte && dataType <= TagDataType::DoubleWord;
}

// Values from a file may lie anywhere in 64 bits; the sum stops at the limits.
int64_t SaturatingAdd(int64_t value, int64_t offset)
{
    int64_t sum = 0;
    // A sum can only overflow in the direction of the offset, so its sign picks the limit: the
    // 64-bit maximum plus 1 stays the maximum.
    if (__builtin_add_overflow(value, offset, &sum))
        return offset > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return sum;
}

}  // namespace

// The base view knows no tags, masks or blocks. With it LimitValueOf falls back to the tag's own
// values and ListDataBlocks ends with its placeholder entries.
const COneTagInfo* COneTagInfo::ProjectView::FindTagByName(const std::string&) const
{
    return nullptr;
}

bool COneTagInfo::ProjectView::GetMaskNameByNumber(uint16_t, std::string&) const
{
    return false;
}

int COneTagInfo::ProjectView::CountDataBlocks() const
{
    return 0;
}

COneTagInfo::ProjectView::DataBlock COneTagInfo::ProjectView::GetDataBlock(int) const
{
    return {};
}

std::string COneTagInfo::ProjectView::FormatLinkElementAddress(const std::string&, int, int, int, int) const
{
    return {};
}

// Remembers the sink set before, so scopes can nest and must end in reverse order on the same
// thread. The sink is kept by address and has to outlive the scope.
COneTagInfo::ScopedLoadSink::ScopedLoadSink(LoadSink& sink) : m_previous(t_loadSink)
{
    t_loadSink = &sink;
}

COneTagInfo::ScopedLoadSink::~ScopedLoadSink()
{
    t_loadSink = m_previous;
}

// A copy takes the definition but not its use in the project: m_usage is left out and starts
// empty, the changed mark is cleared and the compiled index is reset. Because the members are
// listed by hand, a new one has to be added here or copies silently lose it.
COneTagInfo::COneTagInfo(const COneTagInfo& other)
    : platform::Serializable(other),
      m_bitPreset(other.m_bitPreset),
      m_maxTagName(other.m_maxTagName),
      m_upperTagName(other.m_upperTagName),
      m_lowerTagName(other.m_lowerTagName),
      m_minTagName(other.m_minTagName),
      m_maximum(other.m_maximum),
      m_upperLimit(other.m_upperLimit),
      m_preset(other.m_preset),
      m_lowerLimit(other.m_lowerLimit),
      m_minimum(other.m_minimum),
      m_scale1Numerator(other.m_scale1Numerator),
      m_scale1Denominator(other.m_scale1Denominator),
      m_scale1Offset(other.m_scale1Offset),
      m_scale2Numerator(other.m_scale2Numerator),
      m_scale2Denominator(other.m_scale2Denominator),
      m_scale2Offset(other.m_scale2Offset),
      m_unitSet(other.m_unitSet),
      m_decimals1(other.m_decimals1),
      m_decimals2(other.m_decimals2),
      m_digits1(other.m_digits1),
      m_digits2(other.m_digits2),
      m_sample1(other.m_sample1),
      m_sample2(other.m_sample2),
      m_unitText1(other.m_unitText1),
      m_unitText2(other.m_unitText2),
      m_errorNumber(other.m_errorNumber),
      m_errorTextNumber(other.m_errorTextNumber),
      m_helpTextNumber(other.m_helpTextNumber),
      m_reservedText(other.m_reservedText),
      m_reservedWord(0),
      m_changed(0),
      m_compiledIndex(kNotCompiled),
      m_name(other.m_name),
      m_dataType(other.m_dataType),
      m_format(other.m_format),
      m_class(other.m_class),
      m_limitMode(other.m_limitMode),
      m_scale1Mode(other.m_scale1Mode),
      m_scale2Mode(other.m_scale2Mode)
{
}

// Field order of the stored record; the gates follow the file version of the archive.
void COneTagInfo::Serialize(platform::Archive& archive)
{
    std::string oldPresetText;
    // Written empty; files older than 1.26 hold the samples the old scaling was defined
    // by there, so the conversion reads them.
    std::string oldSample1;
    std::string oldSample2;
    std::string oldUnit1;
    std::string oldUnit2;
    uint64_t oldScaling = 0;

    // Runs of numeric fields go as one: the int members are the stored 32-bit words.
    static_assert(std::is_same_v<int, int32_t>);
    archive.ExchangeWordArray(m_usage);
    archive.Exchange(m_name);
    archive.ExchangeFields(m_dataType, m_format, m_class, m_bitPreset, m_limitMode);
    ExchangeValueTexts(archive, oldPresetText);
    archive.ExchangeFields(m_unitSet, m_decimals1, m_decimals2);
    archive.Exchange(oldSample1);
    archive.Exchange(oldSample2);
    // Files before 1.27 do not hold these numbers; they are filled after reading, the values from
    // the old texts and the digits by CalcDisplayDigits.
    if (gates::From(archive, 27))
        archive.ExchangeFields(m_maximum, m_upperLimit, m_preset, m_lowerLimit, m_minimum, m_digits1, m_digits2);
    if (gates::From(archive, 10)) {
        archive.ExchangeFields(m_unitText1, m_unitText2);
    } else {
        archive.Exchange(oldUnit1);
        archive.Exchange(oldUnit2);
    }
    archive.ExchangeFields(m_errorNumber, m_errorTextNumber, m_helpTextNumber);
    archive.Exchange(m_reservedText);
    archive.ExchangeFields(m_reservedWord, m_changed);
    if (gates::From(archive, 26)) {
        archive.ExchangeFields(m_scale1Mode, m_scale1Numerator, m_scale1Denominator, m_scale1Offset, m_scale2Mode,
                               m_scale2Numerator, m_scale2Denominator, m_scale2Offset);
    } else {
        // Older files have a single 64-bit number in place of the eight scaling fields, so it must
        // be read here to keep the following data aligned.
        archive.Exchange(oldScaling);
    }
    // The conversions below change members and belong to loading alone.
    if (archive.IsStoring())
        return;

    // The order of these steps matters. CalcDisplayDigits formats the scaled limits, so both the
    // limit values and the scaling must be converted before it, and FinishLoad builds the samples
    // from the digits, so it comes last. A 1.09 file passes through all the conversions, a 1.26
    // file only through the value texts and the digit count.
    if (gates::UpTo(archive, 26))
        ConvertOldValueTexts(oldPresetText);
    if (!gates::From(archive, 10))
        ConvertOldUnitTexts(oldUnit1, oldUnit2);
    if (!gates::From(archive, 26)) {
        // The sample members only carry the old texts into ConvertOldScaling here; FinishLoad
        // overwrites them.
        m_sample1 = oldSample1;
        m_sample2 = oldSample2;
        ConvertOldScaling(oldScaling);
    }
    // The limit tags of the lists being read may not be loaded yet: own values count.
    if (gates::UpTo(archive, 26)) {
        CalcDisplayDigits(1, false);
        CalcDisplayDigits(2, false);
    }
    FinishLoad();
}

// Fields 8 to 11 with the old preset text that files up to 1.26 keep between them.
void COneTagInfo::ExchangeValueTexts(platform::Archive& archive, std::string& oldPresetText)
{
    archive.Exchange(m_maxTagName);
    archive.Exchange(m_upperTagName);
    // The preset text sits in the middle, so the five texts run from the maximum down to the
    // minimum.
    if (gates::UpTo(archive, 26))
        archive.Exchange(oldPresetText);
    archive.Exchange(m_lowerTagName);
    archive.Exchange(m_minTagName);
}

// Up to 1.26 the limit tag names and the old preset text held the five values as texts.
void COneTagInfo::ConvertOldValueTexts(const std::string& oldPresetText)
{
    if (!IsValueType(m_dataType))
        return;
    // The texts are parsed as decimal whatever the display format is; the format only decides the
    // sign. A Word tag shown in BCD is therefore read as unsigned decimal.
    const int format = IsUnsigned() ? TagFormat::UnsignedDecimal : TagFormat::SignedDecimal;
    auto parse = [&](const std::string& text, int64_t& value) {
        if (!ParseStoredTagValue(m_dataType, format, text, value))
            value = 0;
    };
    // The preset is a number in both limit modes, so it is converted before the return below. With
    // limits from tags the other four texts really are tag names and stay as they are.
    parse(oldPresetText, m_preset);
    if (m_limitMode == kLimitsFromTags)
        return;
    parse(m_maxTagName, m_maximum);
    parse(m_upperTagName, m_upperLimit);
    parse(m_lowerTagName, m_lowerLimit);
    parse(m_minTagName, m_minimum);
    // These texts were values. Left in place they would be stored as tag names and looked up as
    // such once the limit mode is switched to tags.
    m_maxTagName.clear();
    m_upperTagName.clear();
    m_lowerTagName.clear();
    m_minTagName.clear();
}

// Below 1.10 the units were strings; they become texts of the standard list, and new
// ones are noted as changed for the other languages. An empty string means no unit.
void COneTagInfo::ConvertOldUnitTexts(const std::string& unit1, const std::string& unit2)
{
    auto convert = [](const std::string& unit) {
        if (unit.empty() || !t_loadSink)
            return 0;
        bool added = false;
        int number = t_loadSink->GetStandardTextNumber(unit, added);
        if (number < 0)
            return 0;
        if (added)
            t_loadSink->AddChangedTextNumber(number);
        return number;
    };
    m_unitText1 = convert(unit1);
    m_unitText2 = convert(unit2);
}

// Brings a loaded record into its working state. The samples are derived, not taken from the file,
// so format, type, decimals and digits must be final by now.
void COneTagInfo::FinishLoad()
{
    m_sample1 = BuildValueSampleText(m_format, m_dataType, m_decimals1, m_digits1);
    m_sample2 = BuildValueSampleText(m_format, m_dataType, m_decimals2, m_digits2);
    // Unit set 11 is folded into 0, the value CompareDefinition treats as having no second
    // representation.
    if (m_unitSet == kObsoleteUnitSet)
        m_unitSet = 0;
    // A file may mark a missing unit text with 0xFFFF; in memory 0 alone means none.
    if (m_unitText1 == kNoTextNumber)
        m_unitText1 = 0;
    if (m_unitText2 == kNoTextNumber)
        m_unitText2 = 0;
}

// Removes one entry at most and returns how many went, so a mask listed twice needs two calls.
int COneTagInfo::RemoveMaskUse(uint16_t mask)
{
    auto use = std::find(m_usage.begin(), m_usage.end(), mask);
    if (use == m_usage.end())
        return 0;
    m_usage.erase(use);
    return 1;
}

// Keeps a use only if the view can name its mask. The view must therefore know all masks of the
// project already; the base view would empty the list.
void COneTagInfo::PurgeMaskUses(const ProjectView& project)
{
    std::erase_if(m_usage, [&project](uint16_t mask) {
        std::string name;
        return !project.GetMaskNameByNumber(mask, name);
    });
}

// A negative format stands for the tag's own. A double word is signed in every format, while for
// the other types everything except signed decimal, BCD included, counts as unsigned.
bool COneTagInfo::IsUnsigned(int format) const
{
    if (format < 0)
        format = m_format;
    return format != TagFormat::SignedDecimal && m_dataType != TagDataType::DoubleWord;
}

// The range follows width and sign only. BCD does not narrow it: a Word in BCD gets 65535 here,
// while ResetLimitsToType sets 0x9999, which is 39321.
void COneTagInfo::GetTypeRange(int64_t& maximum, int64_t& minimum, int format) const
{
    const bool isUnsigned = IsUnsigned(format);
    switch (m_dataType) {
    case TagDataType::Byte:
        maximum = isUnsigned ? 255 : 127;
        minimum = isUnsigned ? 0 : -128;
        break;
    case TagDataType::Word:
        maximum = isUnsigned ? 65535 : 32767;
        minimum = isUnsigned ? 0 : -32768;
        break;
    case TagDataType::DoubleWord:
        maximum = 2147483647;
        minimum = -2147483648LL;
        break;
    // Every other type is treated as a single bit, 0 or 1.
    default:
        maximum = 1;
        minimum = 0;
        break;
    }
}

void COneTagInfo::ResetLimitsToType()
{
    auto set = [this](int64_t maximum, int64_t minimum) {
        m_maximum = maximum;
        m_upperLimit = maximum;
        m_preset = 0;
        m_lowerLimit = minimum;
        m_minimum = minimum;
    };
    // BCD maximums are kept as the coded bits, not as the decimal number they show: 0x99 is 153 in
    // memory, and its hex digits read 99.
    const bool bcd = m_format == TagFormat::Bcd;
    const bool signedDecimal = m_format == TagFormat::SignedDecimal;
    switch (m_dataType) {
    case TagDataType::Byte:
        signedDecimal ? set(127, -128) : set(bcd ? 0x99 : 255, 0);
        break;
    case TagDataType::Word:
        signedDecimal ? set(32767, -32768) : set(bcd ? 0x9999 : 65535, 0);
        break;
    case TagDataType::DoubleWord:
        // The top digit stops at 7 because double words are signed: 0x79999999 is 2040109465 and
        // fits under 2147483647, while 0x99999999 would not.
        bcd ? set(0x79999999, 0) : set(2147483647, -2147483648LL);
        break;
    default:
        // Only the bit preset is reset; the numeric limits of such a tag stay untouched.
        m_bitPreset = 0;
        break;
    }
}

// Returns 1 when the limits fit together. Otherwise it returns 0 and names the fields of the first
// failing check; on success both arguments keep what the caller put in them.
int COneTagInfo::ValidateLimitFields(int& firstField, int& secondField) const
{
    int64_t typeMaximum = 0;
    int64_t typeMinimum = 0;
    GetTypeRange(typeMaximum, typeMinimum);
    struct Check {
        bool fails;
        int first;
        int second;
    };
    // Together these demand minimum <= lower limit <= upper limit <= maximum inside the type
    // range, and a preset between minimum and maximum; the preset may lie outside the lower and
    // upper limits. The order decides what is reported: an unsigned Byte with maximum 300 and
    // preset 400 yields kMaximum alone, from the type check, before the preset is looked at.
    const Check checks[] = {
        {m_maximum > typeMaximum, kMaximum, kNoField},
        {m_minimum < typeMinimum, kMinimum, kNoField},
        {m_minimum > m_lowerLimit, kLowerLimit, kMinimum},
        {m_minimum > m_preset, kPreset, kMinimum},
        {m_preset > m_maximum, kMaximum, kPreset},
        {m_upperLimit > m_maximum, kMaximum, kUpperLimit},
        {m_lowerLimit > m_upperLimit, kUpperLimit, kLowerLimit},
    };
    for (const Check& check : checks) {
        if (check.fails) {
            firstField = check.first;
            secondField = check.second;
            return 0;
        }
    }
    return 1;
}

// Applies the rules of ValidateLimitFields to the compile log, but goes on after a failure, so one
// call can add several lines. Returns 1 only if nothing was reported.
int COneTagInfo::CheckLimitsForCompile(platform::CompileLog& log) const
{
    // With limits from tags the check passes at once, and the preset is not looked at either.
    if (m_limitMode == kLimitsFromTags)
        return 1;
    int64_t typeMaximum = 0;
    int64_t typeMinimum = 0;
    GetTypeRange(typeMaximum, typeMinimum);
    const bool isUnsigned = IsUnsigned();
    // text numbers: 161-165, 138, 139
    const std::string typeName = LoadResString(161 + static_cast<unsigned>(std::clamp(m_dataType, 0, 4)));
    const std::string signName = LoadResString(138 + (isUnsigned ? 1u : 0u));
    bool allPassed = true;
    auto report = [&](bool fails, unsigned message, int64_t value) {
        if (!fails)
            return;
        std::string valueText;
        // The message shows the number in decimal even if the tag is displayed in another format;
        // -1 asks for no fixed width.
        FormatNumber(isUnsigned ? TagFormat::UnsignedDecimal : TagFormat::SignedDecimal, value, valueText, -1, false);
        // text numbers: 33180-33184
        log.AddErrorLine(FormatResString(message, {valueText, typeName, m_name, signName}));
        allPassed = false;
    };
    report(m_minimum < typeMinimum, TextId(33184), m_minimum);
    report(m_maximum > typeMaximum, TextId(33180), m_maximum);
    // Crossed limits are put down to the lower one: with minimum 0, lower limit 50, upper limit 40
    // and maximum 100 this line reports 50, and the upper limit gets no line of its own.
    report(m_lowerLimit < m_minimum || m_lowerLimit > m_upperLimit, TextId(33183), m_lowerLimit);
    report(m_preset < m_minimum || m_preset > m_maximum, TextId(33182), m_preset);
    report(m_upperLimit > m_maximum, TextId(33181), m_upperLimit);
    return allPassed ? 1 : 0;
}

// Appends to the caller's lists. The placeholders at the end are added only to a list that is
// still empty, so the lists should arrive empty.
void COneTagInfo::ListDataBlocks(const ProjectView& project, std::vector<std::string>& blockNames,
                                 std::vector<std::string>& addresses, std::vector<std::string>& maskNames) const
{
    const std::string noAddress = LoadResString(33134);
    const int blockCount = project.CountDataBlocks();
    for (int b = 0; b < blockCount; ++b) {
        const ProjectView::DataBlock block = project.GetDataBlock(b);
        const int tagCount = static_cast<int>(block.tagNames.size());
        // The search goes on after a hit, since the address depends on the element's position: a
        // tag placed twice in a block lists the block twice, with the addresses of both places.
        for (int element = 0; element < tagCount; ++element) {
            if (block.tagNames[static_cast<size_t>(element)] != m_name)
                continue;
            blockNames.push_back(block.name);
            for (size_t slot = 0; slot < block.connections.size(); ++slot) {
                // A slot counts only with both a connection and a start address. The two arrays
                // are read with one index, so startAddresses must be at least as long as
                // connections.
                if (block.connections[slot] == 0xFFFF || block.startAddresses[slot].empty())
                    continue;
                std::string address = project.FormatLinkElementAddress(
                    block.startAddresses[slot], block.connections[slot], block.type, tagCount, element);
                addresses.push_back(address.empty() ? noAddress : address);
            }
        }
    }
    for (uint16_t mask : m_usage) {
        std::string name;
        // Numbers the project cannot name are passed over, and a name is listed once even if
        // several uses lead to it.
        if (project.GetMaskNameByNumber(mask, name) &&
            std::find(maskNames.begin(), maskNames.end(), name) == maskNames.end())
            maskNames.push_back(name);
    }
    if (blockNames.empty())
        blockNames.push_back("---");
    if (addresses.empty())
        addresses.push_back(noAddress);
    if (maskNames.empty())
        maskNames.push_back(LoadResString(33135));
}

// Finds the unscaled value behind an index; an unknown index gives the maximum. The preset always
// comes from this tag.
int64_t COneTagInfo::LimitValueOf(int valueIndex, const ProjectView* project) const
{
    auto fromTag = [&](const std::string& name, int64_t COneTagInfo::*value) {
        if (m_limitMode == kLimitsFromTags && project) {
            // Reads the source tag's own member and does not follow its limit tags in turn, so two
            // tags that refer to each other cannot loop. If no project is given or the name is not
            // found, this tag's own value is used.
            if (const COneTagInfo* source = project->FindTagByName(name))
                return source->*value;
        }
        return this->*value;
    };
    switch (valueIndex) {
    case kValueMinimum:
        return fromTag(m_minTagName, &COneTagInfo::m_minimum);
    case kValueLowerLimit:
        return fromTag(m_lowerTagName, &COneTagInfo::m_lowerLimit);
    case kValuePreset:
        return m_preset;
    case kValueUpperLimit:
        return fromTag(m_upperTagName, &COneTagInfo::m_upperLimit);
    default:
        return fromTag(m_maxTagName, &COneTagInfo::m_maximum);
    }
}

// A stored denominator of 0 would divide by zero; it scales as 1. Results beyond 64 bits
// stop at the limits.
int64_t COneTagInfo::ScaleValue(int64_t value, int representation) const
{
    const bool second = representation == 2;
    const int mode = second ? m_scale2Mode : m_scale1Mode;
    const double numerator = second ? m_scale2Numerator : m_scale1Numerator;
    const uint32_t storedDenominator = second ? m_scale2Denominator : m_scale1Denominator;
    const double denominator = storedDenominator == 0 ? 1.0 : storedDenominator;
    const int64_t offset = second ? m_scale2Offset : m_scale1Offset;
    // The modes differ in when the offset is added. Value 100 with fraction 1/10 and offset 20
    // gives 10 + 20 = 30 in mode 1 and 120 / 10 = 12 in mode 2. Any other mode ignores both
    // fraction and offset.
    switch (mode) {
    case 1:
        return SaturatingAdd(RoundToInt(static_cast<double>(value) * numerator / denominator), offset);
    case 2:
        return RoundToInt((static_cast<double>(value) + static_cast<double>(offset)) * numerator / denominator);
    default:
        return value;
    }
}

std::string COneTagInfo::GetLimitText(int valueIndex, int representation, bool noWidth, bool zeroPad,
                                      const ProjectView* project) const
{
    const bool second = representation == 2;
    // Scaling comes before formatting, so width and digits apply to the value as displayed, not to
    // the raw one.
    const int64_t value = ScaleValue(LimitValueOf(valueIndex, project), representation);
    std::string text;
    FormatNumber(m_format, value, text, noWidth ? -1 : (second ? m_digits2 : m_digits1), zeroPad);
    return FormatValueText(*this, text, second);
}

int COneTagInfo::CalcDisplayDigits(int representation, bool growOnly, const ProjectView* project)
{
    // Sign and decimal point take no digit: "-12.5" has five characters and counts as 3.
    auto digitsOf = [](const std::string& text) {
        int count = static_cast<int>(text.size());
        if (text.find('-') != std::string::npos)
            --count;
        if (text.find('.') != std::string::npos)
            --count;
        return count;
    };
    // Both ends are measured because the minimum can be the longer one: -1000 to 50 in unscaled
    // signed decimal needs 4 digits. The texts are made without a width, otherwise the stored
    // digit count would feed into its own calculation.
    int digits = std::max(digitsOf(GetLimitText(kValueMinimum, representation, true, false, project)),
                          digitsOf(GetLimitText(kValueMaximum, representation, true, false, project)));
    int& stored = representation == 2 ? m_digits2 : m_digits1;
    if (growOnly)
        digits = std::max(digits, stored);
    stored = digits;
    return digits;
}

// Old files describe a scaling by the text a raw value is shown as, so the fraction is sample over
// raw value. In a decimal format, sample "50.0" for 1000 loses its dot and gives 500/1000, which
// reduces to 1/2 with mode 1.
void COneTagInfo::ConvertScaling(std::string& sample, uint32_t& numerator, uint32_t& denominator, int& mode,
                                 uint32_t oldValue)
{
    RemoveDots(sample);
    int64_t parsed = 0;
    if (!ParseStoredTagValue(m_dataType, m_format, sample, parsed)) {
        // An unreadable sample is replaced by the raw value itself, which makes the fraction 1/1
        // and the mode 0.
        parsed = oldValue;
        FormatNumber(m_format, oldValue, sample, -1, false);
    }
    numerator = static_cast<uint32_t>(parsed);
    denominator = oldValue;
    bool changed = false;
    ReduceScaleFraction(numerator, denominator, changed);
    mode = changed ? 1 : 0;
}

void COneTagInfo::ConvertOldScaling(uint64_t oldValue)
{
    if (!IsValueType(m_dataType))
        return;
    // Only the low 32 bits of the old number are the raw value both samples refer to.
    const uint32_t value = static_cast<uint32_t>(oldValue);
    ConvertScaling(m_sample1, m_scale1Numerator, m_scale1Denominator, m_scale1Mode, value);
    if (m_unitSet == 0) {
        m_scale2Numerator = 1;
        m_scale2Denominator = 1;
    } else {
        ConvertScaling(m_sample2, m_scale2Numerator, m_scale2Denominator, m_scale2Mode, value);
    }
    // The old form has no offsets, so none may remain from before the load.
    m_scale1Offset = 0;
    m_scale2Offset = 0;
}

// Compares only unit set and scaling and returns the code of the first difference, 0 for none. The
// codes do not follow the order of the tests: the first scale mode gives 2 and is tested before
// the unit set, which gives 1.
int COneTagInfo::CompareDefinition(const COneTagInfo& other) const
{
    if (m_scale1Mode != other.m_scale1Mode)
        return 2;
    if (m_unitSet != other.m_unitSet)
        return 1;
    if (m_scale1Numerator != other.m_scale1Numerator)
        return 3;
    if (m_scale1Denominator != other.m_scale1Denominator)
        return 4;
    if (m_scale1Offset != other.m_scale1Offset)
        return 5;
    // Without a unit set the second scaling does not count, so differences in it are passed over.
    if (m_unitSet == 0 && other.m_unitSet == 0)
        return 0;
    if (m_scale2Mode != other.m_scale2Mode)
        return 6;
    if (m_scale2Numerator != other.m_scale2Numerator)
        return 7;
    if (m_scale2Denominator != other.m_scale2Denominator)
        return 8;
    if (m_scale2Offset != other.m_scale2Offset)
        return 9;
    return 0;
}

int COneTagInfo::CompareDataWidth(const COneTagInfo& other) const
{
    if (m_dataType == other.m_dataType)
        return 0;
    switch (other.m_dataType) {
    case TagDataType::Byte:
        return m_dataType == TagDataType::Word || m_dataType == TagDataType::DoubleWord ? 2 : 1;
    case TagDataType::Word:
        return m_dataType == TagDataType::DoubleWord ? 2 : 1;
    case TagDataType::DoubleWord:
        return 2;
    default:
        return 1;
    }
}

void COneTagInfo::ReduceScaleFraction(uint32_t& numerator, uint32_t& denominator, bool& changed)
{
    // Neither modulo below may meet a zero. A single zero side becomes 1, so 0/5 turns into 1/5,
    // and two zeros fall into the equal case and become 1/1.
    if (numerator != 0 && denominator == 0)
        denominator = 1;
    else if (numerator == 0 && denominator != 0)
        numerator = 1;
    if (numerator == denominator) {
        numerator = 1;
        denominator = 1;
    } else if (numerator % denominator == 0) {
        numerator /= denominator;
        denominator = 1;
    } else if (denominator % numerator == 0) {
        denominator /= numerator;
        numerator = 1;
    }
    // Covers pairs where neither side divides the other: 6/4 has the divisor 2 and becomes 3/2.
    const uint32_t divisor = std::gcd(numerator, denominator);
    numerator /= divisor;
    denominator /= divisor;
    // Says whether the fraction scales at all, not whether it was reduced: 3/2 passes through
    // unaltered and still gives true, while 7/7 becomes 1/1 and gives false.
    changed = numerator != denominator;
}
