#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// One typed argument of a message text.
class FormatArg {
public:
    FormatArg(const std::string& text) : m_value(text) {}
    FormatArg(std::string_view text) : m_value(std::string(text)) {}
    FormatArg(const char* text) : m_value(std::string(text ? text : "")) {}
    FormatArg(const std::filesystem::path& path) : m_value(path.string()) {}
    FormatArg(char character) : m_value(static_cast<long long>(static_cast<unsigned char>(character))) {}
    FormatArg(int number) : m_value(static_cast<long long>(number)) {}
    FormatArg(unsigned number) : m_value(static_cast<long long>(number)) {}
    FormatArg(long number) : m_value(static_cast<long long>(number)) {}
    FormatArg(unsigned long number) : m_value(static_cast<long long>(number)) {}
    FormatArg(long long number) : m_value(number) {}
    FormatArg(unsigned long long number) : m_value(static_cast<long long>(number)) {}
    FormatArg(double number) : m_value(number) {}

    const std::variant<std::string, long long, double>& Value() const { return m_value; }

private:
    std::variant<std::string, long long, double> m_value;
};

// Fills the printf-like conversions of a text from the language libraries with typed
// arguments. The text is never handed to printf, and an argument is never read as a
// format:
// - %s %d %i %u %x %X %o %c %e %E %f %g %G with flags "-+ #0", a width and a
//   precision (each at most 999), and the length modifiers h hh l ll I32 I64 L z j t;
// - integers have the widths of the Windows compilers: 32 bits without a modifier or
//   with l, 64 bits with ll or I64, 16 bits with h, 8 bits with hh;
// - a conversion without an argument, or one it does not know (%n, %p, %*d, %S ...),
//   stays in the result as written and takes no argument; "%%" gives "%";
// - a number given for %s is written in decimal; a text given for a number conversion
//   is formatted as that number when it is one, else inserted as it stands;
// - widths and precisions of texts count UTF-8 characters when the text is UTF-8.
std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args);
std::string FormatText(std::string_view format, const std::vector<FormatArg>& args);

// The letters of the conversions FormatText fills in a text, in order ("%d.%02d" gives
// "dd"; 'i' reads as 'd'). Translations of one text must give the same letters.
std::string ConversionKinds(std::string_view format);

}  // namespace platform
