/*
 * Holds the rules by which tags are created, changed, renamed and removed, and by which their
 * limits are checked. New tags pass the name checks, get a type and format that fit their list,
 * have their limits normalised and are then inserted in name order. Edits of existing tags go
 * through the store and apply functions, which mark the project as modified. Limits are either
 * values in the tag or names of other tags, chosen by the limit mode, and a change of mode resets
 * what no longer fits. Refusals are mostly reported to the user here, so callers just need to
 * stop.
 */
#include "designer/tags/TagSheetRules.h"

#include <algorithm>
#include <memory>

#include "designer/app/InputClasses.h"
#include "designer/app/TagReferences.h"
#include "designer/base/TextResources.h"
#include "designer/model/ModelContext.h"
#include "designer/model/ProjectData.h"
#include "designer/model/TagReferenceWalkers.h"
#include "designer/model/ValueTexts.h"

namespace {

constexpr unsigned kExclamation = platform::MessageStyle::Ok | platform::MessageStyle::IconWarning;
// Longest word SplitLimitGroupRow keeps; the rest of a longer word is dropped.
constexpr size_t kMaxLimitWord = 31;

void MarkModified()
{
    GetModelContext().SetProjectModified(true);
}

// The text of a data type (texts 161 to 165); "???" for any other.
std::string TypeNameOf(int dataType)
{
    if (dataType < TagDataType::Byte || dataType > TagDataType::Bit)
        return "???";
    return LoadResString(static_cast<unsigned>(161 + dataType));  // text numbers: 161-165
}

// Inserts the tag at its place in name order.
COneTagInfo* InsertSorted(CProjectData& project, int list, std::unique_ptr<COneTagInfo> tag)
{
    // The tag needs its final name before this search, since the name decides its place. The
    // position has to be computed before the tag is moved into the project.
    const TagList& tags = project.m_tagLists[static_cast<size_t>(list)];
    const auto place = std::lower_bound(tags.begin(), tags.end(), tag, TagNameLess);
    return project.InsertTag(list, static_cast<int>(place - tags.begin()), std::move(tag), true);
}

// The samples are derived from the format, type, decimals and digits, so they have to be rebuilt
// after a change to one of these.
void RebuildSamples(COneTagInfo& tag)
{
    tag.m_sample1 = BuildValueSampleText(tag.m_format, tag.m_dataType, tag.m_decimals1, tag.m_digits1);
    tag.m_sample2 = BuildValueSampleText(tag.m_format, tag.m_dataType, tag.m_decimals2, tag.m_digits2);
}

void GrowWidths(COneTagInfo& tag)
{
    // The digits are updated first because the samples are built from them.
    tag.CalcDisplayDigits(1, true);
    tag.CalcDisplayDigits(2, true);
    RebuildSamples(tag);
}

// Stores the values unchecked; CheckLimitValues uses it on a copy to test them.
void SetValues(COneTagInfo& tag, const LimitValues& values)
{
    tag.m_maximum = values.maximum;
    tag.m_upperLimit = values.upperLimit;
    tag.m_preset = values.preset;
    tag.m_lowerLimit = values.lowerLimit;
    tag.m_minimum = values.minimum;
}

bool IsValueTag(const COneTagInfo& tag)
{
    // Relies on the value types forming one unbroken range of numbers from Byte to DoubleWord.
    return tag.m_dataType >= TagDataType::Byte && tag.m_dataType <= TagDataType::DoubleWord;
}

bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix)
{
    // Tested first so that the comparison cannot run past the end of the text. Only the letters A
    // to Z are folded, and an empty prefix matches any text.
    if (prefix.size() > text.size())
        return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        return fold(a) == fold(b);
    });
}

}  // namespace

TagSettings DefaultSettingsOfList(int list)
{
    if (list == 1)
        return {TagDataType::ErrorBit, TagFormat::SignedDecimal, 2};
    if (list == 2)
        return {TagDataType::Bit, TagFormat::SignedDecimal, 0};
    return {TagDataType::Word, TagFormat::SignedDecimal, 0};
}

int EffectiveDataType(int list, int shownDataType)
{
    // Lists 1 and 2 fix the type, giving 3 and 4 whatever the page shows. For other lists the
    // shown type is clamped into the range of value types.
    if (list == 1 || list == 2)
        return 2 + list;
    return std::clamp(shownDataType, TagDataType::Byte, TagDataType::DoubleWord);
}

// The way back from a type to its list; duplicating and removing a tag use it because they are not
// told the list.
int ListOfDataType(int dataType)
{
    if (dataType == TagDataType::ErrorBit)
        return 1;
    if (dataType == TagDataType::Bit)
        return 2;
    return 0;
}

bool CorrectDoubleWordFormat(TagSettings& settings)
{
    // Needs the final data type, so callers settle the type first. The result tells whether the
    // format was changed.
    if (settings.dataType != TagDataType::DoubleWord || settings.format != TagFormat::UnsignedDecimal)
        return false;
    settings.format = TagFormat::SignedDecimal;
    return true;
}

int ClassForList(int list, int tagClass)
{
    // List 1 forces class 2, which no other list can get: there, anything but 0 and 1 becomes 0.
    if (list == 1)
        return 2;
    return (tagClass == 0 || tagClass == 1) ? tagClass : 0;
}

bool IsTagNameText(const std::string& name)
{
    if (name.empty() || name.size() > COneTagInfo::kMaxNameLength)
        return false;
    // The length is counted in bytes. The unsigned cast makes bytes above 127 fail the range test
    // instead of turning negative, and the input class is asked only for the codes left.
    return std::all_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 32 && byte < 128 && InputClassAccepts(InputClass::AsciiName, byte);
    });
}

bool NextNumberedName(const std::string& name, std::string& next)
{
    // Splits off the trailing digits: "Motor19" becomes "Motor" and "19". A name without digits at
    // its end leaves an empty number.
    size_t digitsStart = name.size();
    while (digitsStart > 0 && name[digitsStart - 1] >= '0' && name[digitsStart - 1] <= '9')
        --digitsStart;
    const std::string prefix = name.substr(0, digitsStart);
    std::string number = name.substr(digitsStart);
    const size_t padding = number.size();
    // The digit string is counted up as text, so no run of digits can overflow.
    size_t position = number.size();
    // Each 9 at the end becomes 0 and the carry moves left, stopping behind the digit to raise:
    // "T099" gives "T100".
    while (position > 0 && number[position - 1] == '9')
        number[--position] = '0';
    // Reached when the number was all nines or empty, so the carry needs a new digit: "Pump9"
    // gives "Pump10" and "Pump" gives "Pump1".
    if (position == 0)
        number.insert(number.begin(), '1');
    else
        ++number[position - 1];
    // Leading zeros beyond the old length are not kept: "9" gives "10", "009" gives "010".
    while (number.size() > std::max<size_t>(padding, 1) && number.front() == '0')
        number.erase(number.begin());
    // The length can grow by one through the carry, so it is checked on the finished parts. On
    // failure next is left untouched.
    if (prefix.size() + number.size() > COneTagInfo::kMaxNameLength) {
        MessageBoxById(33021, {static_cast<int>(COneTagInfo::kMaxNameLength)}, kExclamation);
        return false;
    }
    next = prefix + number;
    return true;
}

bool ReportTakenTagName(const CProjectData& project, const std::string& name)
{
    // True means the name is taken and the user has already been told, so callers return without a
    // message of their own.
    const COneTagInfo* existing = project.FindTagByName(name);
    if (!existing)
        return false;
    MessageBoxById(33014, {name, TypeNameOf(existing->m_dataType)}, kExclamation);
    return true;
}

COneTagInfo* AddProjectTag(CProjectData& project, const std::string& name, int list, const TagSettings& settings)
{
    // An empty name is tested separately because IsTagNameText would refuse it too, but under the
    // message for bad characters.
    if (name.empty()) {
        MessageBoxById(33015, "", kExclamation);
        return nullptr;
    }
    if (!IsTagNameText(name)) {
        MessageBoxById(43701, name, kExclamation);
        return nullptr;
    }
    if (ReportTakenTagName(project, name))
        return nullptr;
    auto tag = std::make_unique<COneTagInfo>();
    tag->m_name = name;
    // The type comes first, since the format correction, the limits and the sample texts depend on
    // it. The settings are corrected in a copy, as the argument is constant.
    tag->m_dataType = EffectiveDataType(list, settings.dataType);
    TagSettings corrected = settings;
    corrected.dataType = tag->m_dataType;
    CorrectDoubleWordFormat(corrected);
    tag->m_format = corrected.format;
    tag->m_class = ClassForList(list, settings.tagClass);
    tag->ResetLimitsToType();
    NormalizeTagLimits(*tag);
    return InsertSorted(project, list, std::move(tag));
}

COneTagInfo* DuplicateProjectTag(CProjectData& project, const COneTagInfo& tag)
{
    std::string name;
    // Just the next number is tried: if "Motor10" is taken, duplicating "Motor9" ends with the
    // message and null instead of going on to "Motor11".
    if (!NextNumberedName(tag.m_name, name) || ReportTakenTagName(project, name))
        return nullptr;
    auto copy = std::make_unique<COneTagInfo>(tag);
    copy->m_name = name;
    // The copy keeps the type of the original and therefore goes into the same list.
    return InsertSorted(project, ListOfDataType(tag.m_dataType), std::move(copy));
}

bool StoreTagSettings(COneTagInfo& tag, int list, TagSettings shown, const TagSettings& atSelection)
{
    // The shown settings are corrected before they are compared, so the comparison uses what will
    // really be stored.
    shown.dataType = EffectiveDataType(list, shown.dataType);
    CorrectDoubleWordFormat(shown);
    const int newClass = ClassForList(list, shown.tagClass);
    // Two comparisons with different purposes: against the state at selection, to learn whether
    // type or format was edited, and against the tag, to learn whether the project changes. Both
    // must be made before the fields are overwritten.
    const bool definitionChanged = shown.format != atSelection.format || shown.dataType != atSelection.dataType;
    const bool changed = shown.format != tag.m_format || shown.dataType != tag.m_dataType || newClass != tag.m_class;
    tag.m_format = shown.format;
    tag.m_dataType = shown.dataType;
    tag.m_class = newClass;
    // ApplyModeDefaults reads this flag later to decide whether limits of mode 1 still fit.
    tag.m_changed = definitionChanged ? 1 : 0;
    // In the other modes the limits are not reset here; NormalizeTagLimits below resets them only
    // if they fail the check.
    if (definitionChanged && tag.m_limitMode == 0)
        tag.ResetLimitsToType();
    NormalizeTagLimits(tag);
    if (changed)
        MarkModified();
    return changed;
}

void NormalizeTagLimits(COneTagInfo& tag)
{
    int first = COneTagInfo::kNoField;
    int second = COneTagInfo::kNoField;
    // Limits that fail the check are replaced as a whole, not repaired one by one, and the user is
    // told the tag's name. The widths are renewed in either case, since the type or format may
    // have changed.
    if (!tag.ValidateLimitFields(first, second)) {
        tag.ResetLimitsToType();
        MessageBoxById(538, tag.m_name, kExclamation);
    }
    GrowWidths(tag);
}

LimitValues LimitValuesOf(const COneTagInfo& tag)
{
    // The order must follow the members of LimitValues: maximum, upper limit, preset, lower limit,
    // minimum.
    return {tag.m_maximum, tag.m_upperLimit, tag.m_preset, tag.m_lowerLimit, tag.m_minimum};
}

int LimitFieldLabel(int field)
{
    static constexpr unsigned kLabels[] = {TextId(1249), TextId(1251), TextId(1274), TextId(1276), TextId(1278)};
    // Fields run from 0 to 4; 0 as a result means no label, which cannot clash with a real text
    // number.
    if (field < 0 || field > 4)
        return 0;
    return static_cast<int>(kLabels[field]);
}

int CheckLimitValues(const COneTagInfo& tag, const LimitValues& values)
{
    // The values are tried on a copy, so a refused input leaves the tag unchanged.
    COneTagInfo probe(tag);
    SetValues(probe, values);
    int first = COneTagInfo::kNoField;
    int second = COneTagInfo::kNoField;
    if (probe.ValidateLimitFields(first, second))
        return 0;
    const int firstLabel = LimitFieldLabel(first);
    const std::string firstText = LoadResString(static_cast<unsigned>(firstLabel));  // text numbers: passed in
    // A single faulty field gets message 108; a pair that contradicts each other gets 33059 with
    // both labels. The return value is the label of the first field, so 0 can stand for no fault.
    if (second == COneTagInfo::kNoField)
        MessageBoxById(108, firstText, kExclamation);
    else
        MessageBoxById(33059, {firstText, LoadResString(static_cast<unsigned>(LimitFieldLabel(second)))},  // text numbers: passed in
                       kExclamation);
    return firstLabel;
}

int ApplyLimitValues(COneTagInfo& tag, const LimitValues& values)
{
    // A fault has already been reported by the check, and the tag is left as it was.
    if (const int fault = CheckLimitValues(tag, values))
        return fault;
    // Compared before the values are stored, because afterwards no difference could be seen.
    // Storing equal values does not mark the project.
    if (values.maximum != tag.m_maximum || values.upperLimit != tag.m_upperLimit || values.preset != tag.m_preset ||
        values.lowerLimit != tag.m_lowerLimit || values.minimum != tag.m_minimum)
        MarkModified();
    SetValues(tag, values);
    GrowWidths(tag);
    return 0;
}

std::vector<std::string> LimitSourceCandidates(const CProjectData& project, const COneTagInfo& tag)
{
    std::vector<std::string> names;
    // A source must have exactly the same type and hold its own limits (mode 0 or 1). The tag
    // itself is excluded by address, so it cannot become its own source.
    for (const auto& other : project.m_tagLists[static_cast<size_t>(ListOfDataType(tag.m_dataType))])
        if (other->m_dataType == tag.m_dataType && (other->m_limitMode == 0 || other->m_limitMode == 1) &&
            other.get() != &tag)
            names.push_back(other->m_name);
    return names;
}

int MatchLimitSource(const std::vector<std::string>& candidates, const std::string& name)
{
    // Returns the first candidate that begins with the name, so "mo" finds "Motor1" and an empty
    // name finds index 0 if there are candidates.
    for (size_t i = 0; i < candidates.size(); ++i)
        if (StartsWithIgnoringCase(candidates[i], name))
            return static_cast<int>(i);
    return -1;
}

static void ClearLimitNames(COneTagInfo& tag)
{
    tag.m_maxTagName.clear();
    tag.m_upperTagName.clear();
    tag.m_lowerTagName.clear();
    tag.m_minTagName.clear();
}

void ApplyModeDefaults(COneTagInfo& tag, int previousMode)
{
    // Bit and error tags have no limits to choose: they get maximum 1, the rest 0 and no source
    // names.
    if (!IsValueTag(tag)) {
        ClearLimitNames(tag);
        SetValues(tag, {1, 0, 0, 0, 0});
        return;
    }
    // Mode 0 takes the limits of the type each time. Mode 1 keeps entered values unless the type
    // or format was edited or the tag comes from mode 2, where it had no values of its own.
    if (tag.m_limitMode == 0 || (tag.m_limitMode == 1 && (tag.m_changed || previousMode == 2)))
        tag.ResetLimitsToType();
    // The page's combos still show the sources; its next store writes them back.
    if (tag.m_limitMode == COneTagInfo::kLimitsFromTags) {
        ClearLimitNames(tag);
        tag.m_preset = 0;
    }
}

bool ChangeLimitMode(CProjectData& project, COneTagInfo& tag, int mode)
{
    if (mode < 0 || mode > 2 || !IsValueTag(tag))
        return false;
    if (mode == COneTagInfo::kLimitsFromTags) {
        std::string message;
        // A tag that serves as limit source for another must keep its own limits, so the switch is
        // refused with the place that refers to it. Nothing has been changed at this point.
        if (FindTagLimitReference(project, tag, &message, nullptr)) {
            platform::ShowMessage(message + "\n" + LoadResString(33024), kExclamation);
            return false;
        }
    }
    // The old mode is saved before it is overwritten, because ApplyModeDefaults reads the new one
    // from the tag and needs the old one as well.
    const int previous = tag.m_limitMode;
    tag.m_limitMode = mode;
    ApplyModeDefaults(tag, previous);
    MarkModified();
    return true;
}

void ApplyLimitSources(const CProjectData& project, COneTagInfo& tag, const std::array<std::string, 4>& names,
                       int64_t preset, const std::array<std::string, 4>& kept)
{
    const std::vector<std::string> candidates = LimitSourceCandidates(project, tag);
    // A name is stored if it is a candidate or equals the one kept for that limit, so a source
    // that no longer qualifies survives unless the user changes it; otherwise the limit gets no
    // source. Unlike MatchLimitSource this compares whole names, with letter case. The indexes are
    // 0 maximum, 1 upper, 2 lower, 3 minimum.
    auto take = [&candidates, &names, &kept](size_t limit) {
        const std::string& name = names[limit];
        const bool candidate = std::find(candidates.begin(), candidates.end(), name) != candidates.end();
        return candidate || name == kept[limit] ? name : std::string();
    };
    tag.m_maxTagName = take(0);
    tag.m_upperTagName = take(1);
    tag.m_lowerTagName = take(2);
    tag.m_minTagName = take(3);
    tag.m_preset = preset;
    MarkModified();
}

void SetBitPreset(COneTagInfo& tag, int preset)
{
    // Any value other than 0 counts as set and is stored as 1.
    tag.m_bitPreset = preset ? 1 : 0;
    MarkModified();
}

std::array<std::string, 5> SplitLimitGroupRow(const std::string& row)
{
    // Missing words stay "0": "100", tab, "90" gives 100, 90, 0, 0, 0. Words after the fifth are
    // ignored.
    std::array<std::string, 5> words = {"0", "0", "0", "0", "0"};
    size_t word = 0;
    size_t position = 0;
    while (word < words.size()) {
        // Several blanks or tabs in a row count as one separator, so an empty column does not hold
        // its place and later words move forward.
        position = row.find_first_not_of(" \t", position);
        if (position == std::string::npos)
            break;
        const size_t end = row.find_first_of(" \t", position);
        const std::string text = row.substr(position, end == std::string::npos ? std::string::npos : end - position);
        words[word++] = text.substr(0, kMaxLimitWord);
        // After the last word this is npos, and the next search from there finds nothing and ends
        // the loop.
        position = end;
    }
    return words;
}

std::string JoinLimitGroupRow(const std::array<std::string, 5>& words)
{
    // SplitLimitGroupRow reads the row back unchanged as long as no word is empty, holds blanks or
    // is longer than 31 characters.
    return words[0] + '\t' + words[1] + '\t' + words[2] + '\t' + words[3] + '\t' + words[4];
}

bool RenameListedTag(ReferenceScope& scope, const std::string& oldName, const std::string& newName)
{
    if (newName.empty()) {
        MessageBoxById(33020, "", kExclamation);
        return false;
    }
    // An unchanged name ends without a message and returns false, since nothing was renamed. It is
    // tested first, as the tag's own name would otherwise be reported as taken.
    if (newName == oldName || ReportTakenTagName(scope.project, newName))
        return false;
    return RenameProjectTag(scope, oldName, newName);
}

bool RemoveListedTags(ReferenceScope& scope, const std::vector<std::string>& names)
{
    if (names.empty()) {
        MessageBoxById(33020, "", kExclamation);
        return false;
    }
    TagReferenceRequest request;
    request.names = &names;
    request.mode = TagReferenceMode::kRemove | TagReferenceMode::kShowList;
    // References are dealt with before the tags go, while the names can still be resolved. If this
    // step returns false, no tag is removed from the lists.
    if (!ReplaceTagReferences(scope, request))
        return false;
    // Each tag is looked up again by name, because every removal can shift the indexes of those
    // behind it. A name not found is reported and skipped, and the result is still true.
    for (const std::string& name : names) {
        int index = -1;
        const COneTagInfo* tag = scope.project.FindTagByName(name, &index);
        if (!tag) {
            MessageBoxById(33022, name, kExclamation);
            continue;
        }
        // The list is derived from the tag before the removal, as the pointer must not be used
        // afterwards.
        scope.project.RemoveTag(ListOfDataType(tag->m_dataType), index, false);
    }
    return true;
}
