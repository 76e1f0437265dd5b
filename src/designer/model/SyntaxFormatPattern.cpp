/*
 * Turns a printf-style format into a display pattern in two passes, fields first and doubled
 * percent signs second.
 */
#include "designer/model/SyntaxFormatPattern.h"

namespace {

std::string ReplaceFields(std::string_view format)
{
    std::string out;
    char letter = 'a';
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 'd') {
            out += letter;
            out += letter;
            // Past the 26th field the letters would run into other characters.
            if (letter < 'z')
                ++letter;
            // With the loop's own increment this passes both characters of the field.
            ++i;
            continue;
        }
        out += format[i];
    }
    return out;
}

std::string CollapseDoublePercents(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        // Skips the second sign of a pair: four in a row leave two, a lone one stays.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%')
            ++i;
    }
    return out;
}

}  // namespace

std::string ConvertSyntaxFormat(std::string_view format)
{
    return CollapseDoublePercents(ReplaceFields(format));
}
