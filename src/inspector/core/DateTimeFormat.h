#pragma once

#include <cstdint>
#include <string>

#include "inspector/core/RuntimeObjects.h"

// The panel's dates and times: formatting by a format text, reading a text back, the
// second count of the panel calendar and Julian day numbers. A date/time record has the
// layout of the runtime clock; its system byte is the 12-hour flag (nonzero: hours 1 to 12
// with " am"/" pm", and day and month exchanged in the DD and MM fields).
//
// The second count runs from 1 January 1997 in a calendar of 31-day months and 372-day
// years, so a computed date may be 31 February: these fields never pass through QDate.

// Why a text was refused by ReadDateTimeText.
enum class EDateTimeRefusal : uint8_t {
    None,
    Length,      // the text is not as long as its format
    NotANumber,  // a field holds something other than its digits
    OutOfRange,  // a field lies outside its range, or the date beyond the second count
};

struct SDateTimeRead {
    uint32_t seconds = 0;
    EDateTimeRefusal refusal = EDateTimeRefusal::None;
    bool Accepted() const { return refusal == EDateTimeRefusal::None; }
};

// Characters that end a field of a format text.
inline constexpr char kDateFieldSeparators[] = ".: ,;/-\\";
// The text shown for a format number the project does not have.
inline constexpr char kUnknownDateFormat[] = "Dateformat ?";

std::string FormatDateTime(const CRuntimeClock& date, const std::string& format);

// The second count of the text read by the format; a text written in 12-hour mode (the
// format's length and " am" or " pm") is read back as the formatter wrote it.
SDateTimeRead ReadDateTimeText(const std::string& format, const std::string& text);
// The same, 0 for a refused text.
uint32_t ParseDateTimeText(const std::string& format, const std::string& text);
// The number at the place where the field first occurs in the format, read as exactly
// width decimal digits; false when the format lacks the field or the text has no number
// there.
bool ExtractDateField(const std::string& field, size_t width, const std::string& format, const std::string& text,
                      int& number);
// The message of a refusal in the system language (empty for none).
std::string DateTimeRefusalMessage(EDateTimeRefusal refusal);

// In unsigned 32-bit arithmetic, as stored in histories and archives.
uint32_t DateTimeToSeconds(const CRuntimeClock& date);
// The record of a second count with the given 12-hour flag; the other overload takes the
// flag of the runtime clock.
CRuntimeClock SecondsToDateTime(uint32_t seconds, uint8_t twelveHourFlag);
CRuntimeClock SecondsToDateTime(uint32_t seconds);

// Julian day numbers of the Gregorian calendar (Fliegel and Van Flandern).
int32_t DateToJulianDay(const CRuntimeClock& date);
void JulianDayToDate(int32_t day, int& year, int& month, int& dayOfMonth);

// True when a clock field the format shows differs from the one cached, which then takes
// the new value.
bool TimeDateChanged(const CRuntimeClock& clock, const std::string& format, uint32_t& cache);
