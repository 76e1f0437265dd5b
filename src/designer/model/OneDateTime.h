#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/Serializable.h"

class QDateTime;

// One date/time display format: its pattern in the panel's field notation ("DD.MM.YYYY
// hh:mm"), the number projects refer to it by, and, made after each load, the format
// for the time-formatting routine and an example text of the time of the load.
class COneDateTime : public platform::Serializable {
    VANTREL_SERIALIZABLE(COneDateTime)

    COneDateTime() = default;
    COneDateTime(std::string pattern, int32_t number) : m_pattern(std::move(pattern)), m_number(number) {}

    // Pattern, then number; the derived texts are not stored.
    void Serialize(platform::Archive& archive) override;

    // Turns the pattern into the time format (fields D M Y h m s by their first letter,
    // "%y" for a two-letter year) and stores the time formatted with it as the example.
    void BuildTimeFormat(const QDateTime& time);

    const std::string& GetTimeFormat() const { return m_timeFormat; }
    const std::string& GetExample() const { return m_example; }

    std::string m_pattern;
    int32_t m_number = 0;

private:
    std::string m_timeFormat;
    std::string m_example;
};

// The pattern as a format of %d %m %y %Y %H %M %S with its separators.
std::string BuildTimeFormatText(const std::string& pattern);
// The time formatted with such a format; conversions other than those stay as written.
std::string FormatTimeText(const std::string& format, const QDateTime& time);
