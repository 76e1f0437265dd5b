#include "platform/Format.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace platform {
namespace {

struct Conversion {
    std::string spec;  // flags, width and precision, e.g. "-08.2"
    char kind = 0;     // the conversion letter
    size_t length = 0; // characters of the whole conversion in the format
};

bool IsLengthModifier(char c)
{
    return c == 'l' || c == 'h' || c == 'I' || c == 'L' || c == 'z' || c == 'j' || c == 't';
}

// Reads "%[flags][width][.precision][length]kind" at format[pos] == '%'.
Conversion ReadConversion(std::string_view format, size_t pos)
{
    Conversion conv;
    size_t i = pos + 1;
    while (i < format.size() && std::string_view("-+ #0").find(format[i]) != std::string_view::npos)
        conv.spec += format[i++];
    while (i < format.size() && format[i] >= '0' && format[i] <= '9' && conv.spec.size() < 8)
        conv.spec += format[i++];
    if (i < format.size() && format[i] == '.') {
        conv.spec += format[i++];
        while (i < format.size() && format[i] >= '0' && format[i] <= '9' && conv.spec.size() < 12)
            conv.spec += format[i++];
    }
    while (i < format.size() && IsLengthModifier(format[i]))
        ++i;
    if (i < format.size())
        conv.kind = format[i++];
    conv.length = i - pos;
    return conv;
}

long long AsInteger(const FormatArg& arg)
{
    const auto& v = arg.Value();
    if (auto n = std::get_if<long long>(&v))
        return *n;
    if (auto d = std::get_if<double>(&v))
        return static_cast<long long>(*d);
    return std::atoll(std::get<std::string>(v).c_str());
}

double AsDouble(const FormatArg& arg)
{
    const auto& v = arg.Value();
    if (auto d = std::get_if<double>(&v))
        return *d;
    if (auto n = std::get_if<long long>(&v))
        return static_cast<double>(*n);
    return std::atof(std::get<std::string>(v).c_str());
}

std::string AsText(const FormatArg& arg)
{
    const auto& v = arg.Value();
    if (auto s = std::get_if<std::string>(&v))
        return *s;
    if (auto n = std::get_if<long long>(&v))
        return std::to_string(*n);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", std::get<double>(v));
    return buffer;
}

// Pads a finished text to the width of the spec, as printf does for %s.
std::string PadText(const std::string& text, const std::string& spec)
{
    bool left = spec.find('-') != std::string::npos;
    size_t width = 0;
    size_t precision = std::string::npos;
    size_t i = 0;
    while (i < spec.size() && std::string_view("-+ #0").find(spec[i]) != std::string_view::npos)
        ++i;
    while (i < spec.size() && spec[i] >= '0' && spec[i] <= '9')
        width = width * 10 + static_cast<size_t>(spec[i++] - '0');
    if (i < spec.size() && spec[i] == '.') {
        precision = 0;
        ++i;
        while (i < spec.size() && spec[i] >= '0' && spec[i] <= '9')
            precision = precision * 10 + static_cast<size_t>(spec[i++] - '0');
    }
    std::string result = text.substr(0, precision);
    if (result.size() < width)
        result = left ? result + std::string(width - result.size(), ' ')
                      : std::string(width - result.size(), ' ') + result;
    return result;
}

// The spec is built only from the characters ReadConversion accepted, so the format
// handed to snprintf is always one well-formed conversion of our own making.
std::string FormatNumber(const Conversion& conv, const FormatArg& arg)
{
    char buffer[128];
    std::string fmt = "%" + conv.spec;
    switch (conv.kind) {
    case 'd':
    case 'i':
        fmt += "lld";
        std::snprintf(buffer, sizeof buffer, fmt.c_str(), AsInteger(arg));
        break;
    case 'u':
    case 'x':
    case 'X':
    case 'o':
        // Windows widths: an int argument is 32 bits wide.
        fmt += std::string("ll") + conv.kind;
        std::snprintf(buffer, sizeof buffer, fmt.c_str(),
                      static_cast<unsigned long long>(static_cast<unsigned>(AsInteger(arg))));
        break;
    case 'c':
        return PadText(std::string(1, static_cast<char>(AsInteger(arg))), conv.spec);
    default:  // e f g E G
        fmt += conv.kind;
        std::snprintf(buffer, sizeof buffer, fmt.c_str(), AsDouble(arg));
        break;
    }
    return buffer;
}

bool IsKnownKind(char kind)
{
    return std::string_view("sdiuxXocfeEgG").find(kind) != std::string_view::npos && kind != 0;
}

}  // namespace

std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args)
{
    std::vector<const FormatArg*> list;
    for (const auto& a : args)
        list.push_back(&a);
    std::string out;
    size_t next = 0;
    for (size_t pos = 0; pos < format.size();) {
        if (format[pos] != '%') {
            out += format[pos++];
            continue;
        }
        if (pos + 1 < format.size() && format[pos + 1] == '%') {
            out += '%';
            pos += 2;
            continue;
        }
        Conversion conv = ReadConversion(format, pos);
        if (!IsKnownKind(conv.kind) || next >= list.size()) {
            out += format.substr(pos, conv.length);
            pos += conv.length;
            continue;
        }
        const FormatArg& arg = *list[next++];
        out += conv.kind == 's' ? PadText(AsText(arg), conv.spec) : FormatNumber(conv, arg);
        pos += conv.length;
    }
    return out;
}

}  // namespace platform
