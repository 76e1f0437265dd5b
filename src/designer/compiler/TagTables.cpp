/*
 * Turns the project's tag lists into nine tables of records and writes them, along with the
 * references from the levels to bit tags. BuildTagTables has to run first: it gives a tag its
 * position in the table of its kind and stores that number in the tag itself, where limit tags and
 * level references look it up. The tables stay in the compile context until WriteTagTables puts
 * them into the archive. Problems go to the compile log as errors or warnings, and the work
 * carries on with the next tag.
 */
#include "designer/compiler/TagTables.h"

#include <limits>
#include <memory>
#include <string>

#include "designer/app/TextLists.h"
#include "designer/base/TextResources.h"
#include "designer/compiler/TagBitRW.h"
#include "designer/compiler/TagDWordRW.h"
#include "designer/compiler/TagErr.h"
#include "designer/model/OneLevel.h"
#include "designer/model/ProjectData.h"
#include "designer/model/TextListOperations.h"
#include "platform/Archive.h"

namespace {

constexpr int kDataList = 0;
constexpr int kErrorList = 1;
constexpr int kBitList = 2;
constexpr size_t kStandardTexts = 0;
constexpr size_t kHelpTexts = 1;
constexpr size_t kErrorTexts = 2;
constexpr size_t kMaxUnitTextLength = 20;

// A compiled number is 16 bits and 0xFFFF means none, so a table holds one record less.
constexpr size_t kMaxTableRecords = COneTagInfo::kNotCompiled;

// The list is const but holds pointers, so callers can still set a tag's compiled number through
// it.
const TagList& ListOf(const CCompileContext& context, int list)
{
    return context.Project().m_tagLists[static_cast<size_t>(list)];
}

// Appends the record to the table of its kind and gives the tag its position; a full
// table refuses the tag with an error line.
void AppendRecord(CCompileContext& context, COneTagInfo& tag, std::unique_ptr<CTagRecord> record)
{
    const int kind = record->m_head.m_kind;
    CCompileContext::TagTableRecords* table = context.TagTable(kind);
    if (table->size() >= kMaxTableRecords) {
        context.CompileLogLine(FormatResString(44150, {kind, tag.m_name}), CCompileContext::kError);
        // The record is dropped and the tag keeps kNotCompiled from the reset, by which
        // ResolveLimitTag later knows that it has no record.
        return;
    }
    // Taken before the push, so the first record gets 0 and the last one that fits gets 65534.
    tag.m_compiledIndex = static_cast<uint16_t>(table->size());
    table->push_back(std::move(record));
}

// Numbers left from an earlier build would pass for valid ones, since a tag without a record is
// known only by kNotCompiled.
void ResetCompiledNumbers(const CProjectData& project)
{
    for (const TagList& list : project.m_tagLists) {
        for (const auto& tag : list)
            tag->m_compiledIndex = COneTagInfo::kNotCompiled;
    }
}

// Tags keep their list order within the table. Any preset other than 0 becomes a start value of 1.
void AddBitTags(CCompileContext& context, int tagClass, uint8_t kind)
{
    for (const auto& tag : ListOf(context, kBitList)) {
        if (tag->m_dataType == TagDataType::Bit && tag->m_class == tagClass)
            AppendRecord(context, *tag, std::make_unique<CTagBitRW>(kind, tag->m_bitPreset != 0));
    }
}

// The position of a numbered text in its list; a number that is not found gives 0 without a log
// line.
uint16_t TextIndex(const TextList& list, int number)
{
    int index = 0;
    if (!FindTextByNumber(number, list, &index))
        return 0;
    return static_cast<uint16_t>(index);
}

// Error tags are not split by class: CTagErr fixes the kind at 3, so they share one table.
void AddErrorTags(CCompileContext& context)
{
    const TextListSet& texts = context.Project().m_textLists;
    for (const auto& tag : ListOf(context, kErrorList)) {
        if (tag->m_dataType != TagDataType::ErrorBit)
            continue;
        auto record = std::make_unique<CTagErr>();
        record->m_errorText = TextIndex(texts[kErrorTexts], tag->m_errorTextNumber);
        record->m_helpText = TextIndex(texts[kHelpTexts], tag->m_helpTextNumber);
        record->m_errorNumber = static_cast<uint16_t>(tag->m_errorNumber);
        AppendRecord(context, *tag, std::move(record));
    }
}

// Two passes over the data tags of one data type and class: the tags with constant limits
// first, so that the tags taking their limits from tags can refer to them.
void AddValueTags(CCompileContext& context, int dataType, int tagClass, uint8_t kind)
{
    // Each pass follows the list order. A limit tag in the same table that itself takes its limits
    // from tags therefore has a number only if it stands earlier in the list.
    for (const bool fromTags : {false, true}) {
        for (const auto& tag : ListOf(context, kDataList)) {
            if (tag->m_dataType != dataType || tag->m_class != tagClass)
                continue;
            if ((tag->m_limitMode == COneTagInfo::kLimitsFromTags) != fromTags)
                continue;
            if (dataType == TagDataType::DoubleWord)
                MakeDWordTagRecord(*tag, kind, context);
            else
                MakeByteWordTagRecord(*tag, kind, context);
        }
    }
}

void FillValueRecord(CCompileContext& context, COneTagInfo& tag, CTagByteWordRW& record)
{
    record.m_format = static_cast<uint8_t>(tag.m_format);
    record.m_limitMode = static_cast<uint8_t>(tag.m_limitMode);
    record.m_unitSwitch = static_cast<uint8_t>(tag.m_unitSet);
    GetUnitTextIndexes(context, tag, record.m_unitTextA, record.m_unitTextB);
    record.m_widthA = static_cast<uint8_t>(tag.m_digits1);
    record.m_widthB = static_cast<uint8_t>(tag.m_digits2);
    // In other formats the decimals stay at the record's default of 0.
    if (tag.m_format == TagFormat::SignedDecimal || tag.m_format == TagFormat::UnsignedDecimal) {
        record.m_decimalsA = static_cast<uint8_t>(tag.m_decimals1);
        record.m_decimalsB = static_cast<uint8_t>(tag.m_decimals2);
    }
    // When the check returns 0, both unit sets keep the record's defaults: a factor of 1/1, offset
    // 0 and offset modes 0.
    if (tag.CheckLimitsForCompile(context) != 0) {
        // The second set's mode goes into the high four bits and the first set's into the low
        // four: modes 2 and 1 give 0x21.
        record.m_offsetModes = static_cast<uint8_t>(((tag.m_scale2Mode & 0x0F) << 4) | (tag.m_scale1Mode & 0x0F));
        record.m_numeratorA = tag.m_scale1Numerator;
        record.m_denominatorA = tag.m_scale1Denominator;
        record.m_offsetA = tag.m_scale1Offset;
        record.m_numeratorB = tag.m_scale2Numerator;
        record.m_denominatorB = tag.m_scale2Denominator;
        record.m_offsetB = tag.m_scale2Offset;
    }
    for (size_t i = 0; i < record.m_limits.size(); ++i)
        record.m_limits[i] = record.CutToLimitWidth(ResolveLimitValue(context, tag, CTagByteWordRW::kLimitIndexes[i]));
    // Comes last because it reads the scaling and the cut limits back from the record.
    CheckScaledRange(context, tag, record);
}

// Filling comes before appending, so the tag has no number yet while its limit tags are resolved.
// A tag that names itself as its limit is thus treated as not compiled.
void AddValueRecord(CCompileContext& context, COneTagInfo& tag, std::unique_ptr<CTagByteWordRW> record)
{
    FillValueRecord(context, tag, *record);
    AppendRecord(context, tag, std::move(record));
}

// The result is a reference, so the empty name for an index without a limit tag, such as the
// preset, has to be a static string.
const std::string& LimitTagName(const COneTagInfo& tag, int which)
{
    static const std::string kNone;
    switch (which) {
    case COneTagInfo::kValueMaximum:
        return tag.m_maxTagName;
    case COneTagInfo::kValueUpperLimit:
        return tag.m_upperTagName;
    case COneTagInfo::kValueLowerLimit:
        return tag.m_lowerTagName;
    case COneTagInfo::kValueMinimum:
        return tag.m_minTagName;
    default:
        return kNone;
    }
}

int64_t LimitValue(const COneTagInfo& tag, int which)
{
    switch (which) {
    case COneTagInfo::kValueMinimum:
        return tag.m_minimum;
    case COneTagInfo::kValueLowerLimit:
        return tag.m_lowerLimit;
    case COneTagInfo::kValuePreset:
        return tag.m_preset;
    case COneTagInfo::kValueUpperLimit:
        return tag.m_upperLimit;
    case COneTagInfo::kValueMaximum:
        return tag.m_maximum;
    default:
        return 0;
    }
}

// The compiled number of a limit tag, with the lines for a limit tag that does not fit.
uint32_t ResolveLimitTag(CCompileContext& context, const COneTagInfo& tag, const std::string& name)
{
    int index = 0;
    if (!context.Project().FindSortedTag(name, index, TagDataType::Byte, kDataList, true)) {
        // A failed lookup with an empty name means that no limit tag was entered, which has its
        // own message.
        if (name.empty())
            context.CompileLogLine(FormatResString(539, {tag.m_name}), CCompileContext::kError);
        else
            context.CompileLogLine(FormatResString(540, {tag.m_name, name}), CCompileContext::kError);
        return CCompileContext::kNoTag;
    }
    const COneTagInfo& found = *ListOf(context, kDataList)[static_cast<size_t>(index)];
    // The tag exists but has no record at this point: its table was full, or its turn comes later
    // in the build.
    if (found.m_compiledIndex == COneTagInfo::kNotCompiled) {
        context.CompileLogLine(FormatResString(179, {tag.m_name, found.m_name, 65535}), CCompileContext::kWarning);
        return CCompileContext::kNoTag;
    }
    // The next three differences are only logged; the lookup goes on and can still return the
    // number.
    if (found.CompareDataWidth(tag) != 0)
        context.CompileLogLine(FormatResString(393, {found.m_name, tag.m_name}), CCompileContext::kError);
    if (found.m_format != tag.m_format)
        context.CompileLogLine(FormatResString(186, {found.m_name, tag.m_name}), CCompileContext::kWarning);
    if (found.CompareDefinition(tag) != 0)
        context.CompileLogLine(FormatResString(375, {found.m_name, tag.m_name}), CCompileContext::kWarning);
    // The panel reads a limit tag in the tag's own table: a limit tag of the same data
    // type but of the other class would name an unrelated record there.
    if (found.m_dataType == tag.m_dataType && found.m_class != tag.m_class) {
        context.CompileLogLine(FormatResString(44151, {found.m_name, tag.m_name}), CCompileContext::kError);
        return CCompileContext::kNoTag;
    }
    return found.m_compiledIndex;
}

// The scaled value of a limit, in 64 bits; a stored denominator of 0 scales as 1.
int64_t ScaleLimit(int64_t value, uint32_t numerator, uint32_t denominator, int32_t offset)
{
    const int64_t divisor = denominator == 0 ? 1 : static_cast<int64_t>(denominator);
    // Multiplying first keeps the fraction until the division, which cuts toward zero: 7 at 1/2
    // with offset 10 gives 3 + 10 = 13. A signed 32-bit limit times a 32-bit numerator fits in 64
    // bits, and so does the sum with the offset.
    return value * static_cast<int64_t>(numerator) / divisor + offset;
}

void CheckUnitSet(CCompileContext& context, const COneTagInfo& tag, int64_t maximum, int64_t minimum,
                  uint32_t numerator, uint32_t denominator, int32_t offset, unsigned aboveId, unsigned belowId)
{
    // Numerator and denominator are unsigned, so scaling does not swap the order of the limits;
    // with the maximum not below the minimum, one test at each end is enough. A maximum of
    // 2147483647 at 2/1 gives 4294967294 and draws the warning.
    if (ScaleLimit(maximum, numerator, denominator, offset) > std::numeric_limits<int32_t>::max()) {
        // text numbers: passed in
        context.CompileLogLine(FormatResString(aboveId, {tag.m_name}), CCompileContext::kWarning);
    }
    if (ScaleLimit(minimum, numerator, denominator, offset) < std::numeric_limits<int32_t>::min()) {
        // text numbers: passed in
        context.CompileLogLine(FormatResString(belowId, {tag.m_name}), CCompileContext::kWarning);
    }
}

uint16_t UnitTextIndex(CCompileContext& context, const COneTagInfo& tag, int number)
{
    const TextList& standard = context.Project().m_textLists[kStandardTexts];
    std::string text;
    const int lines = CountTextLines(number, standard, &text);
    if (lines < 0)
        return 0;
    // A text of 21 bytes or of two lines only draws a warning; the record still refers to it.
    if (text.size() > kMaxUnitTextLength || lines > 1)
        context.CompileLogLine(FormatResString(409, {text, tag.m_name}), CCompileContext::kWarning);
    return TextIndex(standard, number);
}

// Call it before the first record of a section is written, because the position taken here is the
// section's start.
SectionPlace PlaceHere(const platform::Archive& archive, size_t count)
{
    return {static_cast<uint32_t>(archive.Position()), static_cast<uint32_t>(count)};
}

// Both ways out write four bytes, so a level whose tag is missing does not shift the entries after
// it.
void WriteLevelReference(CCompileContext& context, platform::Archive& archive, const COneLevel& level, int position)
{
    int index = 0;
    if (!context.Project().FindSortedTag(level.m_tagName, index, TagDataType::Bit, kBitList, true)) {
        archive.WriteU16(CCompileContext::kNoTag);
        archive.WriteU16(0);
        context.CompileLogLine(FormatResString(498, {position}), CCompileContext::kError);
        return;
    }
    const COneTagInfo& tag = *ListOf(context, kBitList)[static_cast<size_t>(index)];
    archive.WriteU16(tag.m_compiledIndex);
    archive.WriteU8(context.MapTagKindCode(tag));
    archive.WriteU8(0);
}

}  // namespace

void BuildTagTables(CCompileContext& context)
{
    // Only the numbers are reset, not the tables: records are appended to what the context holds,
    // so a build needs a context with empty tables.
    ResetCompiledNumbers(context.Project());
    AddBitTags(context, 1, 1);
    AddBitTags(context, 0, 2);
    AddErrorTags(context);
    // The order of these calls decides which limit tags can be found. While tables 4 and 5 are
    // built, word tags have no numbers yet, so a byte tag that names one gets kNoTag and a
    // warning.
    AddValueTags(context, TagDataType::Byte, 1, 4);
    AddValueTags(context, TagDataType::Byte, 0, 5);
    AddValueTags(context, TagDataType::Word, 1, 6);
    AddValueTags(context, TagDataType::Word, 0, 7);
    AddValueTags(context, TagDataType::DoubleWord, 1, 8);
    AddValueTags(context, TagDataType::DoubleWord, 0, 9);
}

void MakeByteWordTagRecord(COneTagInfo& tag, uint8_t kind, CCompileContext& context)
{
    AddValueRecord(context, tag, std::make_unique<CTagByteWordRW>(kind));
}

// The derived type only brings the limit width of 4 into the shared path, so CutToLimitWidth
// leaves all 32 bits in place.
void MakeDWordTagRecord(COneTagInfo& tag, uint8_t kind, CCompileContext& context)
{
    AddValueRecord(context, tag, std::make_unique<CTagDWordRW>(kind));
}

uint32_t ResolveLimitValue(CCompileContext& context, const COneTagInfo& tag, int which)
{
    // The preset is a plain number in both modes. For the other limits this mode gives the record
    // number of a limit tag instead of a value.
    if (which != COneTagInfo::kValuePreset && tag.m_limitMode == COneTagInfo::kLimitsFromTags)
        return ResolveLimitTag(context, tag, LimitTagName(tag, which));
    // A negative limit survives the cast: -5 becomes 0xFFFFFFFB, a 16-bit field keeps 0xFFFB, and
    // SignedLimit turns that back into -5.
    return static_cast<uint32_t>(LimitValue(tag, which));
}

void CheckScaledRange(CCompileContext& context, const COneTagInfo& tag, const CTagByteWordRW& record)
{
    // In this mode the limit fields hold record numbers, which cannot be scaled as values.
    if (tag.m_limitMode == COneTagInfo::kLimitsFromTags)
        return;
    // The file order of kLimitIndexes puts the maximum first and the minimum last; a change to
    // that order has to be followed here.
    const int64_t maximum = record.SignedLimit(record.m_limits.front());
    const int64_t minimum = record.SignedLimit(record.m_limits.back());
    CheckUnitSet(context, tag, maximum, minimum, record.m_numeratorA, record.m_denominatorA, record.m_offsetA,
                 TextId(395), TextId(397));
    // The second set goes into the record whatever m_unitSet is, but it is checked only when that
    // is not 0.
    if (tag.m_unitSet != 0) {
        CheckUnitSet(context, tag, maximum, minimum, record.m_numeratorB, record.m_denominatorB, record.m_offsetB,
                     TextId(396), TextId(398));
    }
}

void GetUnitTextIndexes(CCompileContext& context, const COneTagInfo& tag, uint16_t& indexA, uint16_t& indexB)
{
    indexA = UnitTextIndex(context, tag, tag.m_unitText1);
    indexB = UnitTextIndex(context, tag, tag.m_unitText2);
}

std::array<SectionPlace, CCompileContext::kTagTableCount> WriteTagTables(platform::Archive& archive,
                                                                           CCompileContext& context)
{
    // One count message per table, in table order, so this list has to grow along with
    // kTagTableCount.
    constexpr std::array<unsigned, CCompileContext::kTagTableCount> kCountMessages = {
        TextId(129), TextId(130), TextId(131), TextId(132), TextId(133),
        TextId(134), TextId(135), TextId(136), TextId(137)};
    context.CompileLogText(LoadResString(1622), false);
    std::array<SectionPlace, CCompileContext::kTagTableCount> places;
    for (int n = 1; n <= CCompileContext::kTagTableCount; ++n) {
        const CCompileContext::TagTableRecords& table = *context.TagTable(n);
        archive.Flush();
        // Tables count from 1 and the array from 0. An empty table still gets its place, with
        // count 0, so slot n - 1 belongs to table n.
        places[static_cast<size_t>(n - 1)] = PlaceHere(archive, table.size());
        for (const auto& record : table)
            record->Serialize(archive);
        context.CompileLogMessage(kCountMessages[static_cast<size_t>(n - 1)], static_cast<int>(table.size()));
    }
    return places;
}

SectionPlace WriteTagRefSection(CCompileContext& context, platform::Archive& archive)
{
    const auto& levels = context.Project().m_projInfo.m_levels;
    archive.Flush();
    // The count is the number of levels, found or not, because each one writes an entry.
    const SectionPlace place = PlaceHere(archive, levels.size());
    for (size_t i = 0; i < levels.size(); ++i)
        WriteLevelReference(context, archive, *levels[i], static_cast<int>(i));
    context.CompileLogText(FormatResString(193, {static_cast<int>(levels.size()), LoadResString(198)}), false);
    return place;
}
