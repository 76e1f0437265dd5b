/*
 * Reads the text source of the designer's function catalogue, one record per line with fields
 * separated by |, and checks it while filling m_catalogue. ReadText splits each line and ReadLine
 * passes it to the reader of its kind, which adds a record only after its checks have passed.
 * Faults are collected in m_errors with file and line, so one run reports the faults of many
 * lines. References between records are left to Finish, which has to run after the last source has
 * been read, because a line may name something that comes later.
 */
#include "FuncsSource.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "platform/Charset.h"
#include "platform/FileBytes.h"
#include "platform/Files.h"

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kPatternSeparators = ".: ,;/-\\";

std::string Trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(kBlanks);
    return std::string(text.substr(first, last - first + 1));
}

// Empty parts are kept, so a field's position never shifts: "a||b" gives three parts. There is at
// least one part even for empty text, which lets callers use front() and back() without a test.
std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        parts.push_back(Trim(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start)));
        if (at == std::string_view::npos)
            return parts;
        start = at + 1;
    }
}

std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream stream(text);
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

bool IsShortNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '~';
}

// A lower-case 8.3 file name, as the panel's file system and the 14-byte name records
// of the compiled project take it.
bool IsShortFileName(const std::string& name)
{
    // The first dot counts. A second one fails the character test below, so "a.b.c" is refused, as
    // are a name without a dot, an empty base and an empty extension.
    const size_t dot = name.find('.');
    if (dot == std::string::npos || dot == 0 || dot > 8 || name.size() - dot - 1 > 3 || name.size() - dot - 1 == 0)
        return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (i != dot && !IsShortNameCharacter(name[i]))
            return false;
    return true;
}

// Expects a name that has passed IsShortFileName, where the first dot is the only one.
std::string ReplaceExtension(const std::string& name, const std::string& extension)
{
    return name.substr(0, name.find('.')) + "." + extension;
}

}  // namespace

bool FuncsSource::ReadFile(const std::string& path)
{
    const platform::FileReadResult read = platform::ReadFileBytes(path);
    if (!read.ok) {
        m_errors.push_back(path + ": cannot be read: " + read.error);
        return false;
    }
    return ReadText(path, std::string(read.bytes.begin(), read.bytes.end()));
}

// May be called for several sources in turn: records and errors add up, and numbering goes on from
// one to the next. The result speaks only of this text, by comparing the error count before and
// after. A faulty line does not stop the reading.
bool FuncsSource::ReadText(const std::string& fileName, const std::string& text)
{
    const size_t errorsBefore = m_errors.size();
    m_place = {fileName, 0};
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Counted before blank and comment lines are skipped, so that the number in an error is
        // the line's place in the file, from 1.
        ++m_place.line;
        // Text with Windows line ends leaves a carriage return, which Trim would keep, as it
        // removes only blanks and tabs.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed.front() == '#')
            continue;
        ReadLine(Split(trimmed, '|'));
    }
    return m_errors.size() == errorsBefore;
}

void FuncsSource::ReadLine(const Fields& fields)
{
    const std::string& keyword = fields.front();
    // A function line has no keyword; its first field is the code, such as 1/5, and is recognised
    // by the leading digit.
    if (keyword == "category")
        ReadCategory(fields);
    else if (!keyword.empty() && keyword.front() >= '0' && keyword.front() <= '9')
        ReadFunctions(fields);
    else if (keyword == "font")
        ReadFont(fields);
    else if (keyword == "charset")
        ReadCharset(fields);
    else if (keyword == "format")
        ReadFormat(fields);
    else if (keyword == "colours")
        ReadColours(fields);
    else if (keyword == "reserved")
        ReadSingleValue(fields, m_catalogue.m_reserved, m_reservedSeen, INT32_MIN);
    else if (keyword == "transfer")
        ReadSingleValue(fields, m_catalogue.m_transferBaseSize, m_transferSeen, 0);
    else if (keyword == "filter")
        ReadFilter(fields);
    else
        Error("unknown line kind \"" + keyword + "\"");
}

void FuncsSource::ReadCategory(const Fields& fields)
{
    int64_t number = 0;
    std::string name;
    if (!FieldCount(fields, 3, 3) || !ParseInt(fields[1], 0, 255, number, "category number") ||
        !AnsiText(fields[2], kMaxName, "category name", name))
        return;
    // The number has to equal the count of names so far, which makes it the index into the list.
    // Finish relies on this when it tests a function's category against the size of the list.
    if (static_cast<size_t>(number) != m_catalogue.m_categoryNames.size()) {
        Error("category " + fields[1] + " out of order: categories are numbered 0, 1, 2 ... in turn, next is " +
              std::to_string(m_catalogue.m_categoryNames.size()));
        return;
    }
    m_catalogue.m_categoryNames.push_back(name);
    m_categoryPlaces.push_back(m_place);
}

namespace {

// The name of one function of a range: %n the number, %0<w>n with w digits, %c its
// character. Empty with an error text when the template is wrong for that number.
std::string ExpandName(const std::string& pattern, int number, std::string& error)
{
    std::string name;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            name += pattern[i];
            continue;
        }
        size_t at = i + 1;
        int width = 0;
        while (at < pattern.size() && pattern[at] >= '0' && pattern[at] <= '9')
            width = width * 10 + (pattern[at++] - '0');
        // A template that ends within a placeholder gives the zero character here and falls
        // through to the error below.
        const char kind = at < pattern.size() ? pattern[at] : '\0';
        if (kind == 'n') {
            char text[32];
            // The width is capped at 9, so the text fits the buffer however wide the template
            // asks. For number 5, %n gives 5 and %02n gives 05.
            std::snprintf(text, sizeof text, "%0*d", std::min(width, 9), number);
            name += text;
        } else if (kind == 'c' && width == 0) {
            if (number < 32 || number > 126) {
                error = "%c of " + std::to_string(number) + " is no printable character";
                return {};
            }
            name += static_cast<char>(number);
        } else {
            error = "unknown placeholder in \"" + pattern + "\" (use %n, %02n or %c)";
            return {};
        }
        // Stands on the placeholder's letter; the loop's own step moves past it.
        i = at;
    }
    return name;
}

}  // namespace

// The fields are code, name, first parameter kind, tag selection bits, second parameter kind and
// options. A code such as 1/3-8 makes one function for each number of the range, with the other
// fields shared. The first fault ends the line, while functions already added from the range stay
// in the catalogue.
void FuncsSource::ReadFunctions(const Fields& fields)
{
    if (!FieldCount(fields, 6, 6))
        return;
    const std::vector<std::string> code = Split(fields[0], '/');
    if (code.size() != 2) {
        Error("function code \"" + fields[0] + "\" is not <category>/<number>");
        return;
    }
    const std::vector<std::string> range = Split(code[1], '-');
    int64_t category = 0;
    int64_t first = 0;
    int64_t last = 0;
    // The order of the tests matters: the start of the range is parsed first and is then the
    // minimum for its end, so 8-3 is refused. Without a range, back() is the same part as the
    // front, and the end equals the start.
    if (range.size() > 2 || !ParseInt(code[0], 0, 255, category, "category") ||
        !ParseInt(range[0], 0, 255, first, "function number") ||
        !ParseInt(range.back(), first, 255, last, "last function number of the range"))
        return;
    for (int64_t number = first; number <= last; ++number) {
        auto function = std::make_unique<COneFunc>();
        function->m_category = static_cast<uint8_t>(category);
        function->m_number = static_cast<uint8_t>(number);
        std::string error;
        // Placeholders are expanded only for a range; the name of a single function is taken as
        // written, percent signs included.
        const std::string name = range.size() == 2 ? ExpandName(fields[1], static_cast<int>(number), error) : fields[1];
        if (!error.empty()) {
            Error(error);
            return;
        }
        if (!AnsiText(name, kMaxFunctionName, "function name", function->m_name) || !ApplyParameters(*function, fields) ||
            !ApplyOptions(*function, fields[5]))
            return;
        // Combo boxes find a function by its name within its category.
        for (const auto& other : m_catalogue.m_functions) {
            if (other->m_category == function->m_category && other->m_name == function->m_name) {
                Error("function name \"" + name + "\" is used twice in category " + std::to_string(category));
                return;
            }
        }
        if (!m_functionCodes.insert({static_cast<int>(category), static_cast<int>(number)}).second) {
            Error("function " + std::to_string(category) + "/" + std::to_string(number) + " is listed twice");
            return;
        }
        m_catalogue.m_functions.push_back(std::move(function));
        // Kept in step with m_functions, since Finish finds a function's line by the same index.
        // The fonts and character sets have such lists too.
        m_functionPlaces.push_back(m_place);
    }
}

// A dash marks a field as unused. The selection bits and a tag parameter require each other:
// either one without the other is an error.
bool FuncsSource::ApplyParameters(COneFunc& function, const Fields& fields)
{
    const std::string* kinds[2] = {&fields[2], &fields[4]};
    int32_t* targets[2] = {&function.m_param1Kind, &function.m_param2Kind};
    const uint32_t usedBits[2] = {COneFunc::kFirstParameter, COneFunc::kSecondParameter};
    bool tagParameter = false;
    for (int i = 0; i < 2; ++i) {
        if (*kinds[i] == "-")
            continue;
        const int32_t kind = COneFunc::KindOfShortName(*kinds[i]);
        if (kind < 0) {
            Error("unknown parameter kind \"" + *kinds[i] + "\"");
            return false;
        }
        *targets[i] = kind;
        function.m_flags |= usedBits[i];
        tagParameter = tagParameter || kind == COneFunc::kKindTag;
    }
    if (fields[4] != "-" && fields[2] == "-") {
        Error("a second parameter needs a first one");
        return false;
    }
    if (fields[3] == "-") {
        if (tagParameter)
            Error("a tag parameter needs the tag selection bits");
        return !tagParameter;
    }
    if (!tagParameter) {
        Error("tag selection bits without a tag parameter");
        return false;
    }
    int64_t bits = 0;
    if (!ParseInt(fields[3], 1, 0x3F, bits, "tag selection bits"))
        return false;
    // The upper three bits choose tag lists and the lower three choose classes, and each group
    // needs at least one. 0x09 passes with 0x08 and 0x01; 0x18 names two lists but no class and is
    // refused.
    if ((bits & 0x38) == 0 || (bits & 0x07) == 0) {
        Error("tag selection bits must offer a tag list (0x08, 0x10, 0x20) and accept a class (0x01, 0x02, 0x04)");
        return false;
    }
    function.m_tagSelection = static_cast<int32_t>(bits);
    return true;
}

bool FuncsSource::ApplyOptions(COneFunc& function, const std::string& options)
{
    struct Option {
        const char* word;
        uint32_t bits;
    };
    static const Option kFlags[] = {
        {"repeat", COneFunc::kRepeat},
        {"text", COneFunc::kParameterText},
        {"mode1", COneFunc::kAllowedInMode1},
        {"onlymode1", COneFunc::kAllowedInMode1 | COneFunc::kOnlyInMode1},
        {"notkey", COneFunc::kNotForKeys},
    };
    static const Option kEntries[] = {{"value", 0}, {"textentry", 1}, {"anyentry", 2}};
    // Has to be tracked apart from the flags, because "value" stands for 0 and leaves no bit
    // behind that could show it was given.
    bool entrySeen = false;
    for (const std::string& word : Words(options)) {
        const auto flag = std::find_if(std::begin(kFlags), std::end(kFlags), [&](const Option& o) { return word == o.word; });
        if (flag != std::end(kFlags)) {
            function.m_flags |= flag->bits;
            continue;
        }
        const auto entry = std::find_if(std::begin(kEntries), std::end(kEntries), [&](const Option& o) { return word == o.word; });
        if (entry == std::end(kEntries)) {
            Error("unknown option \"" + word + "\"");
            return false;
        }
        // The entry options belong to category 1, and exactly one is required there: a second is
        // refused here, a missing one after the loop.
        if (function.m_category != 1 || entrySeen) {
            Error(entrySeen ? "two entry options" : "only input windows (category 1) are offered to entry objects");
            return false;
        }
        entrySeen = true;
        function.m_flags |= entry->bits << COneFunc::kAvailabilityShift;
    }
    if (function.m_category == 1 && !entrySeen) {
        Error("an input window needs value, textentry or anyentry");
        return false;
    }
    // Tested after the loop, so that the order of the option words makes no difference.
    if (function.HasFlag(COneFunc::kParameterText) && function.HasFlag(COneFunc::kRepeat)) {
        Error("a key showing a text takes no touch and cannot repeat");
        return false;
    }
    return true;
}

// Fields 1 to 7 are number, display name, face, font file, character set index, sizes and the
// template of the size files. Availability and the two attribute bytes may follow; the bytes can
// only be given together with an availability.
void FuncsSource::ReadFont(const Fields& fields)
{
    if (!FieldCount(fields, 8, 10))
        return;
    auto font = std::make_unique<COneFont>();
    int64_t number = 0;
    int64_t charset = 0;
    if (!ParseInt(fields[1], 0, INT32_MAX, number, "font number") ||
        !AnsiText(fields[2], kMaxName, "display name", font->m_displayName) ||
        !AnsiText(fields[3], kMaxFaceName, "face name", font->m_faceName) ||
        !AnsiText(fields[4], 255, "font file", font->m_fileName) ||
        !ParseInt(fields[5], 0, INT32_MAX, charset, "character set index"))
        return;
    if (font->m_fileName.find_first_of("/\\") != std::string::npos) {
        Error("the font file is a bare file name");
        return;
    }
    font->m_number = static_cast<int32_t>(number);
    font->m_charset = static_cast<int32_t>(charset);
    if (fields.size() >= 9) {
        int64_t availability = 0;
        // ParseInt leaves the value at 0 when it fails and has then reported the fault itself. The
        // inner test therefore adds its message only for an odd number that was parsed, such as 3.
        if (!ParseInt(fields[8], 0, 6, availability, "availability") || (availability & 1) != 0) {
            if ((availability & 1) != 0)
                Error("availability is 0, 2, 4 or 6");
            return;
        }
        font->m_availability = static_cast<int32_t>(availability);
    }
    if (fields.size() == 10) {
        const std::vector<std::string> bytes = Words(fields[9]);
        int64_t first = 0;
        int64_t second = 0;
        if (bytes.size() != 2) {
            Error("two attribute bytes");
            return;
        }
        if (!ParseInt(bytes[0], 0, 255, first, "attribute byte") || !ParseInt(bytes[1], 0, 255, second, "attribute byte"))
            return;
        font->m_attribute1 = static_cast<uint8_t>(first);
        font->m_attribute2 = static_cast<uint8_t>(second);
    }
    for (const auto& other : m_catalogue.m_fonts) {
        if (other->m_number == font->m_number || platform::NamesEqualIgnoringCase(other->m_displayName, font->m_displayName)) {
            Error("font " + fields[1] + " \"" + fields[2] + "\": number or display name already used");
            return;
        }
    }
    // Comes after the other checks, because it claims file names in m_sizeFileKeys and adds to
    // m_fontFiles. A font refused earlier leaves both untouched.
    if (!AddFontSizes(*font, fields[6], fields[7]))
        return;
    m_catalogue.m_fonts.push_back(std::move(font));
    m_fontPlaces.push_back(m_place);
}

bool FuncsSource::AddFontSizes(COneFont& font, const std::string& sizes, const std::string& fileTemplate)
{
    const std::vector<std::string> words = Words(sizes);
    if (words.empty()) {
        Error("a font needs at least one size");
        return false;
    }
    // Without the size in it, the template would give the same file name for each size.
    if (fileTemplate.find("%n") == std::string::npos) {
        Error("the size file \"" + fileTemplate + "\" needs %n for the size");
        return false;
    }
    int64_t previous = 0;
    std::vector<CompiledFontFile> files;
    for (const std::string& word : words) {
        int64_t size = 0;
        // The compiled font definition holds the size in one byte.
        if (!ParseInt(word, 1, 255, size, "font size"))
            return false;
        // Starting from 0, this lets a first size of 1 or more pass and refuses repeats: "8 10 10"
        // fails at the second 10.
        if (size <= previous) {
            Error("font sizes must rise: " + word + " after " + std::to_string(previous));
            return false;
        }
        previous = size;
        std::string error;
        const std::string name = ExpandName(fileTemplate, static_cast<int>(size), error);
        if (!error.empty() || !IsShortFileName(name)) {
            Error(error.empty() ? "size file \"" + name + "\" is not a lower-case 8.3 name" : error);
            return false;
        }
        // Each size claims its own file name and the same base with the extension fn0. Two names
        // that differ only in their extension, such as ab8.fnt and ab8.fon, therefore collide on
        // ab8.fn0.
        for (const std::string& twin : {name, ReplaceExtension(name, "fn0")}) {
            if (!m_sizeFileKeys.insert(platform::CaseKey(twin)).second) {
                Error("size file \"" + twin + "\" is used twice");
                return false;
            }
        }
        font.m_sizes.push_back(std::make_unique<COneSize>(static_cast<int32_t>(size), name));
        // The character set number is filled in by Finish, as the charset line may come after the
        // font.
        files.push_back({name, font.m_faceName, static_cast<int32_t>(size), 0, font.m_number});
    }
    // Collected in a local list first, so that a fault in a later size adds none of the font's
    // files.
    m_fontFiles.insert(m_fontFiles.end(), files.begin(), files.end());
    return true;
}

void FuncsSource::ReadCharset(const Fields& fields)
{
    if (!FieldCount(fields, 8, 8))
        return;
    auto charset = std::make_unique<COneCharset>();
    int64_t index = 0;
    int64_t number = 0;
    if (!ParseInt(fields[1], 0, INT32_MAX, index, "character set index") ||
        !ParseInt(fields[2], 0, 255, number, "Windows character-set number") ||
        !AnsiText(fields[3], kMaxFaceName, "font face", charset->m_fontFace) ||
        !AnsiText(fields[4], kMaxName, "English name", charset->m_englishName) ||
        !AnsiText(fields[5], kMaxShortName, "English short name", charset->m_englishShortName) ||
        !AnsiText(fields[6], kMaxName, "German name", charset->m_germanName) ||
        !AnsiText(fields[7], kMaxShortName, "German short name", charset->m_germanShortName))
        return;
    // Fonts refer to a character set by its index, so the index has to be the position in the
    // list. The Windows number in the next field is a separate value and need not follow any
    // order.
    if (static_cast<size_t>(index) != m_catalogue.m_charsets.size()) {
        Error("character set " + fields[1] + " out of order: next is " + std::to_string(m_catalogue.m_charsets.size()));
        return;
    }
    charset->m_number = static_cast<int32_t>(number);
    // A number without a code page of its own would be read as another set.
    if (number != platform::CharsetNumber::Ansi && number != platform::CharsetNumber::Default &&
        platform::CodePageOfCharset(static_cast<int>(number)) == platform::CodePage::Ansi) {
        Error("Windows character-set number " + fields[2] + " has no code page");
        return;
    }
    for (const auto& other : m_catalogue.m_charsets) {
        if (other->m_number == charset->m_number) {
            Error("Windows character-set number " + fields[2] + " is listed twice");
            return;
        }
    }
    m_catalogue.m_charsets.push_back(std::move(charset));
    m_charsetPlaces.push_back(m_place);
}

void FuncsSource::ReadFormat(const Fields& fields)
{
    int64_t number = 0;
    std::string pattern;
    if (!FieldCount(fields, 3, 3) || !ParseInt(fields[1], 0, INT32_MAX, number, "format number") ||
        !AnsiText(fields[2], kMaxPattern, "pattern", pattern) || !CheckPattern(pattern))
        return;
    for (const auto& other : m_catalogue.m_dateTimes) {
        if (other->m_number == number || platform::NamesEqualIgnoringCase(other->m_pattern, pattern)) {
            Error("format " + fields[1] + " \"" + pattern + "\": number or pattern already used");
            return;
        }
    }
    m_catalogue.m_dateTimes.push_back(std::make_unique<COneDateTime>(pattern, static_cast<int32_t>(number)));
}

// The designer turns a pattern into its time format by the first letter of each field
// and drops what it does not know; the inspector fills the fields by their names and
// copies everything else. Only patterns both read alike are taken.
bool FuncsSource::CheckPattern(const std::string& pattern)
{
    static const std::set<std::string> kFields = {"ss", "mm", "hh", "DD", "MM", "YY", "YYYY"};
    size_t start = 0;
    while (true) {
        const size_t at = pattern.find_first_of(kPatternSeparators, start);
        const std::string field = pattern.substr(start, at == std::string::npos ? std::string::npos : at - start);
        if (!kFields.contains(field)) {
            Error("pattern \"" + pattern + "\": \"" + field +
                  "\" is no field (ss, mm, hh, DD, MM, YY, YYYY with one separator between two)");
            return false;
        }
        if (at == std::string::npos)
            return true;
        start = at + 1;
    }
}

void FuncsSource::ReadColours(const Fields& fields)
{
    if (!FieldCount(fields, 2, 2))
        return;
    const std::vector<std::string> range = Split(fields[1], '-');
    int64_t first = 0;
    int64_t last = 0;
    // As in ReadFunctions, a single index is a range of one, and a falling range is refused. 0-15
    // adds 16 colours.
    if (range.size() > 2 || !ParseInt(range[0], 0, 255, first, "palette index") ||
        !ParseInt(range.back(), first, 255, last, "last palette index"))
        return;
    for (int64_t value = first; value <= last; ++value) {
        for (const auto& other : m_catalogue.m_colors) {
            if (other->m_value == value) {
                Error("colour " + std::to_string(value) + " is listed twice");
                return;
            }
        }
        m_catalogue.m_colors.push_back(std::make_unique<COneColor>(static_cast<int32_t>(value)));
    }
}

// Serves the keywords that may stand only once. The caller passes the target and its flag; a
// repeated line is reported, and the first value stays. The keyword itself names the value in a
// range error.
void FuncsSource::ReadSingleValue(const Fields& fields, int32_t& value, bool& seen, int64_t minimum)
{
    int64_t number = 0;
    if (!FieldCount(fields, 2, 2) || !ParseInt(fields[1], minimum, INT32_MAX, number, fields[0].c_str()))
        return;
    if (seen) {
        Error("\"" + fields[0] + "\" is given twice");
        return;
    }
    seen = true;
    value = static_cast<int32_t>(number);
}

void FuncsSource::ReadFilter(const Fields& fields)
{
    std::string name;
    std::string patterns;
    if (!FieldCount(fields, 3, 3) || !AnsiText(fields[1], 255, "filter name", name) ||
        !AnsiText(fields[2], 255, "filter patterns", patterns))
        return;
    // Joined with a | after each part, so "Bitmaps | *.bmp" is stored as "Bitmaps|*.bmp|".
    m_catalogue.m_pictureFilters.push_back(name + "|" + patterns + "|");
}

// Checks what single lines could not: references between records and the parts a catalogue must
// have. The result covers only the faults found here, so a caller also needs the results of the
// reads before it.
bool FuncsSource::Finish()
{
    const size_t errorsBefore = m_errors.size();
    for (size_t i = 0; i < m_catalogue.m_functions.size(); ++i) {
        const COneFunc& function = *m_catalogue.m_functions[i];
        if (function.m_category >= m_catalogue.m_categoryNames.size())
            ErrorAt(m_functionPlaces[i], "category " + std::to_string(function.m_category) + " has no name");
    }
    for (size_t i = 0; i < m_catalogue.m_fonts.size(); ++i) {
        COneFont& font = *m_catalogue.m_fonts[i];
        // Indexes are positions from 0, so the size of the list is the first one that does not
        // exist. Such a font skips the number check below.
        if (static_cast<size_t>(font.m_charset) >= m_catalogue.m_charsets.size()) {
            ErrorAt(m_fontPlaces[i], "font " + std::to_string(font.m_number) + ": no character set " +
                                         std::to_string(font.m_charset));
            continue;
        }
        // New languages put the first seven fonts into their font slots 0 to 6 by number.
        if (i < 7 && font.m_number != static_cast<int32_t>(i))
            ErrorAt(m_fontPlaces[i], "the first seven fonts carry the numbers 0 to 6 in turn");
    }
    // The files know their font by number, and the font knows its character set by index; the
    // lookup turns this into the Windows number that the file entry carries.
    for (CompiledFontFile& file : m_fontFiles) {
        const COneFont* font = m_catalogue.FindFontByNumber(file.fontNumber);
        file.charsetNumber = font ? m_catalogue.GetCharsetNumber(font->m_charset) : 0;
    }
    for (size_t i = 0; i < m_catalogue.m_charsets.size(); ++i) {
        const COneCharset& charset = *m_catalogue.m_charsets[i];
        if (!m_catalogue.FindFontByName(charset.m_fontFace, CFuncs::GetInstallMode()))
            ErrorAt(m_charsetPlaces[i], "no font has the face \"" + charset.m_fontFace + "\" of this character set");
    }
    // These errors carry no file and line, since something absent has no line to point to.
    if (m_catalogue.m_categoryNames.empty())
        m_errors.push_back("the catalogue needs its category names");
    if (m_catalogue.m_dateTimes.empty())
        m_errors.push_back("the catalogue needs at least one date/time format");
    if (m_catalogue.m_charsets.empty())
        m_errors.push_back("the catalogue needs at least one character set");
    if (m_catalogue.m_fonts.empty())
        m_errors.push_back("the catalogue needs at least one font");
    if (!m_transferSeen)
        m_errors.push_back("the catalogue needs its transfer base size (transfer | <bytes>)");
    return m_errors.size() == errorsBefore;
}

// The limits count the keyword, the message does not: a font line, with limits 8 and 10, is said
// to take 7 to 9 fields.
bool FuncsSource::FieldCount(const Fields& fields, size_t minimum, size_t maximum)
{
    if (fields.size() >= minimum && fields.size() <= maximum)
        return true;
    Error("\"" + fields.front() + "\" takes " + std::to_string(minimum - 1) +
          (minimum == maximum ? "" : " to " + std::to_string(maximum - 1)) + " fields separated by |, not " +
          std::to_string(fields.size() - 1));
    return false;
}

// Takes decimal numbers with an optional minus and hexadecimal ones after 0x, where 0x3F is 63. A
// failure is reported here with the name in what, and value is left as it was.
bool FuncsSource::ParseInt(const std::string& text, int64_t minimum, int64_t maximum, int64_t& value, const char* what)
{
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const bool negative = !hex && !text.empty() && text[0] == '-';
    const size_t start = hex ? 2 : (negative ? 1 : 0);
    int64_t number = 0;
    // Refuses text without digits, such as a lone minus, and more than ten digits. Ten digits of
    // either base stay far below the range of int64_t, so the sum below cannot overflow before the
    // limits are tested.
    bool valid = start < text.size() && text.size() - start <= 10;
    for (size_t i = start; valid && i < text.size(); ++i) {
        const char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        valid = digit >= 0;
        number = number * (hex ? 16 : 10) + digit;
    }
    if (negative)
        number = -number;
    if (!valid || number < minimum || number > maximum) {
        Error(std::string(what) + " \"" + text + "\" is not a number from " + std::to_string(minimum) + " to " +
              std::to_string(maximum));
        return false;
    }
    value = number;
    return true;
}

// The maximum applies to the converted text, where a character such as ä takes one byte instead of
// its two in UTF-8. Empty text is an error for each field read this way. The target is written
// even on failure, so callers use it only after a true result.
bool FuncsSource::AnsiText(const std::string& utf8, size_t maximum, const char* what, std::string& ansi)
{
    bool replaced = false;
    ansi = platform::Utf8ToCharset(utf8, platform::CharsetNumber::Ansi, &replaced);
    if (ansi.empty())
        Error(std::string(what) + " is empty");
    else if (replaced)
        Error(std::string(what) + " \"" + utf8 + "\" has characters outside the ANSI code page");
    else if (ansi.size() > maximum)
        Error(std::string(what) + " \"" + utf8 + "\" is longer than " + std::to_string(maximum) + " characters");
    else
        return true;
    return false;
}

// Blames the line being read; Finish uses ErrorAt with the places kept for its records, because by
// then m_place only tells where the reading ended.
void FuncsSource::Error(const std::string& text)
{
    ErrorAt(m_place, text);
}

void FuncsSource::ErrorAt(const Place& place, const std::string& text)
{
    m_errors.push_back(place.file + ":" + std::to_string(place.line) + ": " + text);
}
