#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

// One typed argument of a message text.
class FormatArg {
public:
    FormatArg(const std::string& text) : m_value(text) {}
    FormatArg(std::string_view text) : m_value(std::string(text)) {}
    FormatArg(const char* text) : m_value(std::string(text ? text : "")) {}
    FormatArg(int number) : m_value(static_cast<long long>(number)) {}
    FormatArg(unsigned number) : m_value(static_cast<long long>(number)) {}
    FormatArg(long number) : m_value(static_cast<long long>(number)) {}
    FormatArg(unsigned long number) : m_value(static_cast<long long>(number)) {}
    FormatArg(long long number) : m_value(number) {}
    FormatArg(double number) : m_value(number) {}

    const std::variant<std::string, long long, double>& Value() const { return m_value; }

private:
    std::variant<std::string, long long, double> m_value;
};

// Fills the printf-like conversions of a text from the language libraries with typed
// arguments. The text is never handed to printf: a conversion without an argument, or
// one it does not know, stays in the result as written, and "%%" gives "%".
std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args);

}  // namespace platform
