/*
 * Turns typed texts and chosen numbers into stored tag and project fields, refusing or clamping
 * what is out of range before it is written. The scale text parsers just convert; their results
 * reach a tag through SetScaling, which clamps them again. Sample texts are built from a tag's
 * decimals and digits, so the setters settle those first and rebuild the samples last. Unit set
 * names are kept in the ANSI code page and cross to UTF-8 for display. Changes are reported
 * through the global model context, not through the tag or project passed in.
 */
#include "designer/tags/TagUnitRules.h"

#include <algorithm>
#include <charconv>

#include "designer/base/TextResources.h"
#include "designer/model/ModelContext.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ValueTexts.h"
#include "platform/Charset.h"

namespace {

constexpr unsigned kExclamation = platform::MessageStyle::Ok | platform::MessageStyle::IconWarning;
// The largest signed 32-bit value, although factors are held unsigned. ParseScaleFactorText
// refuses anything above it, while ScaleFactorOf clamps to it.
constexpr uint32_t kMaxFactor = 2147483647u;

void MarkModified()
{
    GetModelContext().SetProjectModified(true);
}

std::string DefaultUnitSetName(int index)
{
    if (index == 0)
        return LoadResString(33056);
    return LoadResString(33057) + std::to_string(index);
}

bool IsDecimalFormat(int format)
{
    return format == TagFormat::SignedDecimal || format == TagFormat::UnsignedDecimal;
}

void RebuildSample(COneTagInfo& tag, int representation)
{
    if (representation == 2)
        tag.m_sample2 = BuildValueSampleText(tag.m_format, tag.m_dataType, tag.m_decimals2, tag.m_digits2);
    else
        tag.m_sample1 = BuildValueSampleText(tag.m_format, tag.m_dataType, tag.m_decimals1, tag.m_digits1);
}

// The whole text must be consumed: "12a" stops at the "a" and gives false, yet value already holds
// 12, so callers must check the result before using it. Leading blanks and a plus sign fail, as
// does a number too large for the type.
template <class Number>
bool ParseWhole(const std::string& text, Number& value)
{
    if (text.empty()) {
        value = 0;
        return true;
    }
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

}  // namespace

std::vector<std::string> UnitSetNamesForDisplay(const CProjectData& project)
{
    std::vector<std::string> names;
    for (int i = 0; i < kUnitSetCount; ++i) {
        // The stored list may be shorter than the fixed count, so each missing position is filled
        // for display without touching the project.
        if (static_cast<size_t>(i) < project.m_unitSetNames.size())
            names.push_back(platform::CodePageToUtf8(project.m_unitSetNames[static_cast<size_t>(i)],
                                                     platform::CodePage::Ansi));
        else
            names.push_back(DefaultUnitSetName(i));
    }
    return names;
}

bool RenameUnitSet(CProjectData& project, int index, const std::string& utf8Name)
{
    // Entry 0 stands for "none" and cannot be renamed.
    if (index < 1 || index >= kUnitSetCount)
        return false;
    bool replaced = false;
    const std::string stored = platform::Utf8ToCodePage(utf8Name, platform::CodePage::Ansi, &replaced);
    if (replaced) {
        MessageBoxById(44401, utf8Name, kExclamation);
        return false;
    }
    // The length is measured after conversion, because a character can take two bytes in UTF-8 and
    // one in the code page.
    if (stored.size() > kMaxUnitSetNameBytes) {
        MessageBoxById(44400, {static_cast<int>(kMaxUnitSetNameBytes)}, kExclamation);
        return false;
    }
    // Runs after the checks, so a refusal leaves the list as it was. It fills up to the full
    // count, not just up to index: with 3 names stored, entries 3 to 10 are appended, which makes
    // the assignment below valid for every accepted index.
    while (project.m_unitSetNames.size() < static_cast<size_t>(kUnitSetCount)) {
        const int missing = static_cast<int>(project.m_unitSetNames.size());
        project.m_unitSetNames.push_back(
            platform::Utf8ToCodePage(DefaultUnitSetName(missing), platform::CodePage::Ansi));
    }
    project.m_unitSetNames[static_cast<size_t>(index)] = stored;
    MarkModified();
    return true;
}

void SetUnitSetChoice(COneTagInfo& tag, int choice)
{
    tag.m_unitSet = std::clamp(choice, 0, kUnitSetCount - 1);
    MarkModified();
}

bool ParseScaleFactorText(const std::string& text, uint32_t& value)
{
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    uint64_t parsed = 0;
    if (!ParseWhole(text, parsed) || parsed > kMaxFactor)
        return false;
    // Written after both checks, so a refused text such as "3000000000" leaves the caller's number
    // alone.
    value = static_cast<uint32_t>(parsed);
    return true;
}

uint32_t ScaleFactorOf(uint32_t typed)
{
    return std::clamp<uint32_t>(typed, 1, kMaxFactor);
}

bool ParseScaleOffsetText(const std::string& text, int32_t& value)
{
    // A lone minus sign has no digits and would fail in ParseWhole; here it counts as 0, like an
    // empty text.
    if (text == "-") {
        value = 0;
        return true;
    }
    return ParseWhole(text, value);
}

TagScaling ScalingOf(const COneTagInfo& tag, int representation)
{
    if (representation == 2)
        return {tag.m_scale2Mode, tag.m_scale2Numerator, tag.m_scale2Denominator, tag.m_scale2Offset};
    return {tag.m_scale1Mode, tag.m_scale1Numerator, tag.m_scale1Denominator, tag.m_scale1Offset};
}

void SetScaling(COneTagInfo& tag, int representation, TagScaling scaling)
{
    scaling.mode = std::clamp(scaling.mode, 0, 2);
    // Mode 0 drops the factors and offset passed in, so stale values cannot stay behind an
    // inactive scaling.
    if (scaling.mode == 0)
        scaling = {0, 1, 1, 0};
    scaling.numerator = ScaleFactorOf(scaling.numerator);
    scaling.denominator = ScaleFactorOf(scaling.denominator);
    // Must be read before the writes below, or the comparison at the end would find no difference.
    const TagScaling before = ScalingOf(tag, representation);
    const bool second = representation == 2;
    (second ? tag.m_scale2Mode : tag.m_scale1Mode) = scaling.mode;
    (second ? tag.m_scale2Numerator : tag.m_scale1Numerator) = scaling.numerator;
    (second ? tag.m_scale2Denominator : tag.m_scale1Denominator) = scaling.denominator;
    (second ? tag.m_scale2Offset : tag.m_scale1Offset) = scaling.offset;
    // Both representations are recalculated whichever one was set, and before the samples, which
    // use the digits.
    tag.CalcDisplayDigits(1, true);
    tag.CalcDisplayDigits(2, true);
    RebuildSample(tag, 1);
    RebuildSample(tag, 2);
    // Compares the values after clamping: a factor of 0 over a stored 1 is no change.
    if (before.mode != scaling.mode || before.numerator != scaling.numerator ||
        before.denominator != scaling.denominator || before.offset != scaling.offset)
        MarkModified();
}

int MinimumDisplayWidth(const COneTagInfo& tag, int representation)
{
    // Measured on a copy: showing a tag never raises its stored width.
    COneTagInfo measured(tag);
    return measured.CalcDisplayDigits(representation == 2 ? 2 : 1, true);
}

void SetDisplayFormat(COneTagInfo& tag, int representation, int decimals, int width)
{
    const bool second = representation == 2;
    const int minimum = MinimumDisplayWidth(tag, representation);
    decimals = IsDecimalFormat(tag.m_format) ? std::clamp(decimals, 0, kMaxDecimals) : 0;
    // std::clamp needs its lower bound not above the upper one, so a minimum of more than 32
    // digits is cut to 32 first.
    width = std::clamp(width, std::min(minimum, kMaxDisplayWidth), kMaxDisplayWidth);
    // Decimals are final by now, at most 10, so this raises the width to 11 at most.
    if (decimals >= width)
        width = std::min(decimals + 1, kMaxDisplayWidth + 1);
    (second ? tag.m_decimals2 : tag.m_decimals1) = decimals;
    (second ? tag.m_digits2 : tag.m_digits1) = width;
    RebuildSample(tag, representation);
    MarkModified();
}

void ClearDecimalsForFormat(COneTagInfo& tag)
{
    if (IsDecimalFormat(tag.m_format))
        return;
    // The display widths stay as they are; the samples are rebuilt because they depend on the
    // decimals.
    tag.m_decimals1 = 0;
    tag.m_decimals2 = 0;
    RebuildSample(tag, 1);
    RebuildSample(tag, 2);
}

void SetUnitText(COneTagInfo& tag, int representation, int textNumber)
{
    (representation == 2 ? tag.m_unitText2 : tag.m_unitText1) = std::max(textNumber, 0);
    MarkModified();
}

bool SetErrorNumberText(COneTagInfo& tag, const std::string& text)
{
    uint32_t number = 0;
    const bool digitsOnly =
        !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    // An empty text is refused here, though ParseWhole would read it as 0. "70000" parses but
    // exceeds the limit, and "5000000000" already fails in the parser.
    if (!digitsOnly || !ParseWhole(text, number) || number > 65535) {
        MessageBoxById(44402, text, kExclamation);
        return false;
    }
    if (tag.m_errorNumber != number)
        MarkModified();
    tag.m_errorNumber = number;
    return true;
}

void SetErrorTextNumber(COneTagInfo& tag, int number)
{
    // Clamped before narrowing to 16 bits: 65536 would otherwise wrap to 0 and select no text,
    // whereas it becomes 65534.
    const auto chosen = static_cast<uint16_t>(std::clamp(number, 0, 65534));
    if (tag.m_errorTextNumber != chosen)
        MarkModified();
    tag.m_errorTextNumber = chosen;
}

void SetHelpTextNumber(COneTagInfo& tag, int number)
{
    // The same clamp as for the alarm text, so a negative number becomes 0.
    const auto chosen = static_cast<uint16_t>(std::clamp(number, 0, 65534));
    if (tag.m_helpTextNumber != chosen)
        MarkModified();
    tag.m_helpTextNumber = chosen;
}
