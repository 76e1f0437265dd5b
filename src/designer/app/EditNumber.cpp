/*
 * Turns the text of a number field into a value within limits and decides whether to beep and
 * rewrite the field. CheckEditNumber first settles the minus signs, then scans the result for a
 * number, then picks the value by mode and range. The helpers keep no state between calls. The
 * scanner sees the shuffled text, not the text as typed, so a minus entered at the end still
 * counts.
 */
#include "designer/app/EditNumber.h"

#include <cctype>
#include <cstdint>
#include <limits>

namespace {

// The cast matters: isspace is undefined for negative char values, which bytes above 127 have
// where char is signed.
bool IsBlank(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

int SaturatedInt(int64_t magnitude, bool negative)
{
    const int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace

ScannedNumber ScanNumberAndCharacter(std::string_view text)
{
    ScannedNumber result;
    size_t pos = 0;
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        negative = text[pos] == '-';
        ++pos;
    }
    const size_t firstDigit = pos;
    // Beyond this the value is saturated anyway; stop growing so nothing overflows.
    constexpr int64_t kCap = int64_t{1} << 40;
    int64_t magnitude = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        // Digits past the cap are still skipped, so trailing becomes the first character after the
        // whole number. magnitude stays below about 1.1e13, far inside 64 bits.
        if (magnitude < kCap)
            magnitude = magnitude * 10 + (text[pos] - '0');
        ++pos;
    }
    if (pos == firstDigit)
        return result;
    result.value = SaturatedInt(magnitude, negative);
    result.fields = 1;
    if (pos < text.size()) {
        result.trailing = text[pos];
        result.fields = 2;
    }
    return result;
}

std::string ShuffleMinusSigns(std::string_view text, bool* altered)
{
    std::string result(text);
    bool changed = false;
    // Typing a minus at the end flips the sign: "5-" becomes "-5", while "-5-" becomes "--5" here
    // and loses both signs in the loop below, giving "5".
    const size_t misplaced = result.find('-', 1);
    if (misplaced != std::string::npos) {
        result.erase(misplaced, 1);
        result.insert(result.begin(), '-');
        changed = true;
    }
    for (;;) {
        const size_t first = result.find('-');
        const size_t last = result.rfind('-');
        if (first == std::string::npos || first == last)
            break;
        // The last sign is erased first, so that the index of the first one stays right.
        result.erase(last, 1);
        result.erase(first, 1);
        changed = true;
    }
    if (altered)
        *altered = changed;
    return result;
}

int ClampToLimits(int value, int minimum, int maximum)
{
    if (value > maximum)
        value = maximum;
    if (value < minimum)
        value = minimum;
    return value;
}

EditNumberCheck CheckEditNumber(std::string_view text, int minimum, int maximum, int mode)
{
    EditNumberCheck check;
    bool altered = false;
    const std::string shuffled = ShuffleMinusSigns(text, &altered);
    const ScannedNumber scanned = ScanNumberAndCharacter(shuffled);

    if (scanned.fields == 0) {
        if (mode == EditNumberMode::EmptyIsMinimum || mode == EditNumberMode::EmptyIsMaximum) {
            check.value = mode == EditNumberMode::EmptyIsMinimum ? minimum : maximum;
            check.beep = true;
            check.writeBack = true;
        } else {
            check.value = ClampToLimits(0, minimum, maximum);
            check.writeBack = altered;
        }
        return check;
    }

    if (scanned.value < minimum || scanned.value > maximum) {
        check.beep = true;
        check.writeBack = true;
        if (mode == EditNumberMode::ClampOutOfRange) {
            check.value = ClampToLimits(scanned.value, minimum, maximum);
        } else {
            // A number was found, so the text is not empty and size() - 1 is in range. With a
            // maximum of 255, "300" shortens to 30, while "3000" shortens to 300 and is then
            // clamped to 255.
            const ScannedNumber shortened = ScanNumberAndCharacter(std::string_view(shuffled).substr(0, shuffled.size() - 1));
            check.value = ClampToLimits(shortened.fields > 0 ? shortened.value : 0, minimum, maximum);
        }
    } else {
        check.value = scanned.value;
    }

    if (scanned.fields == 2)
        check.beep = true;
    if (scanned.fields == 2 || altered)
        check.writeBack = true;
    return check;
}
