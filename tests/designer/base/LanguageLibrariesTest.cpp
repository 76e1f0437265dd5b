/*
 * Collects the text numbers used in the designer's sources and checks the five language libraries
 * against them, against each other and against the built-in texts. ScanSources strips comments and
 * literals from the files, looks for calls of the text functions and gathers numbers and faults;
 * Libraries loads the string tables. Both do their work on the first call and hand out the same
 * constant result afterwards, so the tests can run in any order. The scanner has a test of its own
 * on a small sample at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "designer/base/TextResources.h"
#include "platform/Format.h"
#include "platform/ProgramVersion.h"
#include "platform/StringTable.h"
#include "support/TempDir.h"

// Every text number the designer's code uses must have a text in each of the five
// language libraries of the program folder, with the conversions of the English one.
// How numbers are written so that this test finds them is explained at the top of
// designer/app/TextResources.h.

namespace fs = std::filesystem;

namespace {

// English has to stay first, because English() takes the front element and the other libraries are
// compared with it.
const std::vector<std::string> kLibraries = {"VanEng.str", "VanGer.str", "VanFra.str", "VanSpa.str", "VanIta.str"};
const std::vector<std::string> kTextFunctions = {"LoadResString", "FormatResString", "MessageBoxById", "TextId",
                                                 "ResText"};
// The workshop and the inspector have text tables of their own.
const std::vector<std::string> kFoldersWithOwnTexts = {"src/workshop", "src/inspector"};
constexpr unsigned kHighestNumber = 65535;
const std::string kDeclarationKey = "text numbers:";
constexpr int kDeclarationReach = 3;  // lines above a call that may declare its numbers
constexpr unsigned kFirstKindName = 1298;
constexpr unsigned kLastKindName = 1315;
constexpr size_t kKindNameLength = 24;

struct Place {
    std::string file;
    int line = 0;
    std::string Text() const { return file + ":" + std::to_string(line); }
};

struct SourceScan {
    std::map<unsigned, Place> numbers;  // each number with the first place that uses it
    std::vector<std::string> faults;    // undeclared computed numbers, bad declarations
};

// Binary mode keeps the bytes as they are, which the comparison of built and source libraries
// relies on. A file that cannot be opened gives an empty string, just as an empty file does.
std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string Trim(std::string text)
{
    // Taking unsigned char keeps std::isspace defined for bytes above 127, which would be negative
    // as plain char on many platforms.
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    // base() turns the reverse position into the one just after the last character that is not
    // blank. Text made of blanks alone is already empty here, and the erase then does nothing.
    text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
    return text;
}

bool IsIdentifierChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// A decimal or hexadecimal literal, with an optional u/U suffix.
bool ParseNumber(std::string text, unsigned& number)
{
    text = Trim(text);
    if (!text.empty() && (text.back() == 'u' || text.back() == 'U'))
        text.pop_back();
    // Catches an empty argument as well as a lone "u" whose suffix was just removed.
    if (text.empty())
        return false;
    int base = 10;
    size_t start = 0;
    // The length test demands a digit after the prefix; a bare "0x" stays in base 10 and is
    // refused at the x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        start = 2;
    }
    unsigned long value = 0;
    for (size_t i = start; i < text.size(); ++i) {
        int digit = std::isdigit(static_cast<unsigned char>(text[i]))
                        ? text[i] - '0'
                        : base == 16 && std::isxdigit(static_cast<unsigned char>(text[i]))
                              ? std::tolower(static_cast<unsigned char>(text[i])) - 'a' + 10
                              : -1;
        // Names, operators and digit separators end up here, so "1298 + i" is no literal and the
        // caller treats it as computed.
        if (digit < 0)
            return false;
        // For 0x76 this gives 7, then 7 * 16 + 6 = 118.
        value = value * static_cast<unsigned long>(base) + static_cast<unsigned long>(digit);
        // Testing after each digit keeps value below 65536 before the next multiplication, so a
        // long row of digits cannot overflow it.
        if (value > kHighestNumber)
            return false;
    }
    // Written only on success; a refused text leaves the caller's number as it was.
    number = static_cast<unsigned>(value);
    return true;
}

// "1298-1315", "121, 122, 170-172" or "passed in"; false when it is none of these.
bool ParseDeclaration(const std::string& list, std::vector<unsigned>& numbers)
{
    // Adds no numbers. The comment still stays in the declarations, and that is what lets
    // IsDeclaredNear accept the computed call beside it.
    if (Trim(list) == "passed in")
        return true;
    std::stringstream items(list);
    std::string item;
    // Stays false when nothing follows the key, since getline then delivers no item at all; such a
    // declaration is refused.
    bool any = false;
    while (std::getline(items, item, ',')) {
        // Splits at the first dash only, so "1-2-3" fails because "2-3" is not a number.
        size_t dash = item.find('-');
        unsigned first = 0;
        unsigned last = 0;
        if (dash == std::string::npos) {
            if (!ParseNumber(item, first))
                return false;
            last = first;
        } else if (!ParseNumber(item.substr(0, dash), first) || !ParseNumber(item.substr(dash + 1), last) ||
                   last < first) {
            return false;
        }
        // Both ends are included: 1298-1300 adds three numbers. ParseNumber limits last to 65535,
        // so n cannot wrap round.
        for (unsigned n = first; n <= last; ++n)
            numbers.push_back(n);
        any = true;
    }
    return any;
}

// The code with comments, string and character literals blanked out (line breaks
// kept, so offsets still give line numbers), and the "text numbers:" comments found.
struct StrippedSource {
    std::string code;
    std::map<int, std::string> declarations;  // line -> the text after "text numbers:"
};

// Walks the source once and lets whichever comment or literal starts first run to its end, so a
// quote inside a comment or a "//" inside a string opens nothing new. Decisions read source while
// blanks go into out.code, which keeps the same length; an offset means the same place in both.
StrippedSource Strip(const std::string& source)
{
    StrippedSource out;
    out.code = source;
    int line = 1;
    // The second bound is needed because an escape at the very end of the text can carry the end
    // position past it.
    auto blank = [&](size_t from, size_t to) {
        for (size_t k = from; k < to && k < out.code.size(); ++k)
            if (out.code[k] != '\n')
                out.code[k] = ' ';
    };
    for (size_t i = 0; i < source.size();) {
        char c = source[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (source.compare(i, 2, "//") == 0) {
            size_t end = source.find('\n', i);
            if (end == std::string::npos)
                end = source.size();
            // Only a line comment that begins with the key declares numbers; one that merely
            // quotes it further on is ignored. The rest is stored with its leading blank, so fault
            // messages repeat it as written.
            std::string comment = Trim(source.substr(i + 2, end - i - 2));
            if (comment.rfind(kDeclarationKey, 0) == 0)
                out.declarations[line] = comment.substr(kDeclarationKey.size());
            blank(i, end);
            // Stops on the line break, not behind it, so the first branch counts the line.
            i = end;
        } else if (source.compare(i, 2, "/*") == 0) {
            size_t end = source.find("*/", i + 2);
            // A comment without an end runs to the end of the text.
            end = end == std::string::npos ? source.size() : end + 2;
            // The jump to end passes over line breaks that the first branch will not see, so they
            // are counted here.
            line += static_cast<int>(std::count(source.begin() + static_cast<long>(i),
                                                source.begin() + static_cast<long>(end), '\n'));
            blank(i, end);
            i = end;
        } else if (c == 'R' && source.compare(i, 2, "R\"") == 0 && (i == 0 || !IsIdentifierChar(source[i - 1]))) {
            size_t open = source.find('(', i);
            // Builds the closing mark from the opening one: R"x( ends at )x". Quotes and
            // backslashes before that mark have no meaning in a raw string.
            std::string delimiter = ")" + source.substr(i + 2, open - i - 2) + "\"";
            size_t end = source.find(delimiter, open);
            end = end == std::string::npos ? source.size() : end + delimiter.size();
            line += static_cast<int>(std::count(source.begin() + static_cast<long>(i),
                                                source.begin() + static_cast<long>(end), '\n'));
            blank(i, end);
            i = end;
        } else if (c == '"' || (c == '\'' && (i == 0 || !std::isxdigit(static_cast<unsigned char>(source[i - 1]))))) {
            // A quote after a hex digit is a digit separator (1'000), not a character.
            size_t end = i + 1;
            // A backslash takes the next character with it, so an escaped quote does not end the
            // literal.
            while (end < source.size() && source[end] != c && source[end] != '\n')
                end += source[end] == '\\' ? 2 : 1;
            // Blanks the contents and leaves the quotes in place, so a string argument still shows
            // up as an argument.
            blank(i + 1, end);
            i = end + 1;
        } else {
            ++i;
        }
    }
    return out;
}

// Counts the line breaks before offset, starting from 1. Works on stripped code because Strip
// keeps the breaks.
int LineAt(const std::string& code, size_t offset)
{
    return 1 + static_cast<int>(std::count(code.begin(), code.begin() + static_cast<long>(offset), '\n'));
}

// The first argument of the call whose '(' is at open, or "" when it has none.
std::string FirstArgument(const std::string& code, size_t open)
{
    // Commas inside nested brackets do not end the argument: from "(std::max(a, b), c)" comes
    // "std::max(a, b)". A closing bracket lowers the depth only above zero, so the > in "p->id"
    // passes as an ordinary character.
    int depth = 0;
    for (size_t i = open + 1; i < code.size(); ++i) {
        char c = code[i];
        if (c == '(' || c == '{' || c == '[' || c == '<')
            ++depth;
        else if ((c == ')' || c == '}' || c == ']' || c == '>') && depth > 0)
            --depth;
        else if ((c == ')' || c == ',') && depth == 0)
            return code.substr(open + 1, i - open - 1);
    }
    return code.substr(open + 1);
}

// "unsigned id", "int nId = 0" ...: the parameter of a declaration, not a call.
bool IsParameterDeclaration(const std::string& argument)
{
    std::istringstream words(argument);
    std::vector<std::string> parts;
    for (std::string w; words >> w;)
        parts.push_back(w);
    // A single word such as kCaption is an expression, not a parameter.
    if (parts.size() < 2)
        return false;
    static const std::set<std::string> kTypes = {"unsigned", "int", "long", "UINT", "uint16_t", "uint32_t",
                                                 "std::uint16_t", "std::uint32_t", "const"};
    // Looks at the first two words only, so a default value after the name does not matter. "1298
    // + i" fails because 1298 is not a type.
    return kTypes.count(parts[0]) != 0 && std::all_of(parts[1].begin(), parts[1].end(), IsIdentifierChar);
}

bool IsDeclaredNear(const StrippedSource& source, int line)
{
    for (int l = line - kDeclarationReach; l <= line; ++l)
        if (source.declarations.count(l))
            return true;
    return false;
}

// Adds the numbers and faults of one file to scan. Declarations are handled before calls, and
// shownName is the path that appears in the messages. Neither a fault nor an unreadable argument
// stops the scan, so one run reports them together.
void ScanFile(const fs::path& file, const std::string& shownName, SourceScan& scan)
{
    StrippedSource source = Strip(ReadText(file));
    std::multimap<int, std::string> faults;  // by line, so they are reported in order
    // emplace keeps an existing entry, so the place shown is the first in scan order: earlier
    // files first, then declarations before calls, then calls in the order of kTextFunctions. It
    // need not be the lowest line.
    auto use = [&](unsigned number, int line) { scan.numbers.emplace(number, Place{shownName, line}); };

    for (const auto& [line, list] : source.declarations) {
        std::vector<unsigned> numbers;
        if (!ParseDeclaration(list, numbers))
            faults.emplace(line, shownName + ":" + std::to_string(line) + ": \"text numbers:" + list +
                                  "\" is not a list of numbers and ranges (e.g. 1298-1315, 121, 170) "
                                  "nor \"passed in\"");
        // Runs after a failed parse too: "121, soon" reports a fault and still records 121.
        for (unsigned n : numbers)
            use(n, line);
    }

    const std::string& code = source.code;
    for (const std::string& name : kTextFunctions) {
        for (size_t at = code.find(name); at != std::string::npos; at = code.find(name, at + name.size())) {
            size_t end = at + name.size();
            // Demands a whole identifier, so MyLoadResString is skipped, while a qualified name
            // such as ns::LoadResString counts.
            if ((at > 0 && IsIdentifierChar(code[at - 1])) || (end < code.size() && IsIdentifierChar(code[end])))
                continue;
            size_t open = code.find_first_not_of(" \t\r\n", end);
            // The name without a parenthesis is no call, for example when the function's address
            // is taken.
            if (open == std::string::npos || code[open] != '(')
                continue;
            std::string argument = Trim(FirstArgument(code, open));
            // The line of the function name, even when the argument stands on a later one; the
            // reach of a declaration is measured from here.
            int line = LineAt(code, at);
            unsigned number = 0;
            if (ParseNumber(argument, number))
                use(number, line);
            else if (!IsParameterDeclaration(argument) && !IsDeclaredNear(source, line))
                faults.emplace(line, shownName + ":" + std::to_string(line) + ": " + name + "(" + argument +
                                      ", ...) takes a computed number: write a literal, wrap it in "
                                      "TextId(...) where it is chosen, or declare it with a comment "
                                      "\"// text numbers: ...\" on this line or the three above");
        }
    }
    for (auto& [line, fault] : faults)
        scan.faults.push_back(std::move(fault));
}

// The added slash matches whole folder names: "src/workshop/a.cpp" belongs to the folder,
// "src/workshop2/a.cpp" does not.
bool HasOwnTexts(const std::string& relative)
{
    return std::any_of(kFoldersWithOwnTexts.begin(), kFoldersWithOwnTexts.end(),
                       [&](const std::string& folder) { return relative.rfind(folder + "/", 0) == 0; });
}

const SourceScan& ScanSources()
{
    static const SourceScan scan = [] {
        SourceScan result;
        fs::path root = VANTREL_SOURCE_DIR;
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
            auto ext = entry.path().extension();
            if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h"))
                files.push_back(entry.path());
        }
        // A directory iterator promises no order. Sorting keeps the reported places and the
        // sequence of faults the same from run to run.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            // generic_string writes forward slashes on every platform, which HasOwnTexts needs for
            // its comparison.
            std::string relative = fs::relative(file, root).generic_string();
            if (!HasOwnTexts(relative))
                ScanFile(file, relative, result);
        }
        return result;
    }();
    return scan;
}

struct Library {
    std::string name;
    platform::StringTable table;
    platform::StringTable::LoadResult result = platform::StringTable::LoadResult::Missing;
};

const std::vector<Library>& Libraries()
{
    static const std::vector<Library> libraries = [] {
        std::vector<Library> list;
        for (const auto& name : kLibraries) {
            Library library;
            library.name = name;
            // A failed load is kept in the list instead of stopping here, so the tests can name
            // the library and Describe can tell the reason.
            library.result = library.table.Load(fs::path(VANTREL_PROGRAM_DIR) / name);
            list.push_back(std::move(library));
        }
        return list;
    }();
    return libraries;
}

const Library& English()
{
    return Libraries().front();
}

// Only the last case asks the table for a line and a kind of damage, as a missing file has
// neither.
std::string Describe(const Library& library)
{
    switch (library.result) {
    case platform::StringTable::LoadResult::Ok:
        return "loaded";
    case platform::StringTable::LoadResult::Missing:
        return "missing in " + std::string(VANTREL_PROGRAM_DIR);
    default:
        return "damaged at line " + std::to_string(library.table.DamagedLine()) + " (" +
               platform::DamageName(library.table.DamageKind()) + ")";
    }
}

}  // namespace

// The version is compared twice, once from the loaded table and once through
// ReadLibraryVersionText, which is given just the path.
TEST(LanguageLibraries, EachLoadsAndCarriesTheProgramVersion)
{
    std::string programVersion = platform::VersionText(platform::kDesignerVersion);
    for (const Library& library : Libraries()) {
        EXPECT_EQ(library.result, platform::StringTable::LoadResult::Ok) << library.name << ": " << Describe(library);
        EXPECT_EQ(library.table.VersionText(), programVersion) << library.name << " carries another version";
        EXPECT_EQ(platform::ReadLibraryVersionText(fs::path(VANTREL_PROGRAM_DIR) / library.name), programVersion)
            << library.name;
    }
}

// A built library is its source with one line put in front. That first line is cut off and the
// rest must match byte for byte.
TEST(LanguageLibraries, ProgramFolderHoldsTheCurrentSources)
{
    for (const auto& name : kLibraries) {
        std::string built = ReadText(fs::path(VANTREL_PROGRAM_DIR) / name);
        std::string source = ReadText(fs::path(VANTREL_SOURCE_DIR) / "data/lang" / name);
        size_t firstLineEnd = built.find('\n');
        // Needed before the cut: npos + 1 is 0, which would compare the whole file. A missing
        // library also stops here, since ReadText gives an empty string.
        ASSERT_NE(firstLineEnd, std::string::npos) << name;
        EXPECT_TRUE(built.substr(firstLineEnd + 1) == source)
            << name << " in the program folder differs from data/lang/" << name << ": build again";
    }
}

TEST(LanguageLibraries, SourcesDeclareTheirTextNumbers)
{
    const SourceScan& scan = ScanSources();
    std::string all;
    for (const auto& fault : scan.faults)
        all += "\n  " + fault;
    EXPECT_TRUE(scan.faults.empty()) << "text numbers the library test cannot see:" << all;
    // Without this, a scan that found no calls at all would have no faults and pass.
    EXPECT_FALSE(scan.numbers.empty());
}

TEST(LanguageLibraries, EveryNumberTheCodeUsesHasATextInEveryLibrary)
{
    const SourceScan& scan = ScanSources();
    // The program's own texts are used before any library, so they must be there too.
    std::map<unsigned, Place> used = scan.numbers;
    // A number already found in the sources keeps its source place; the built-in label is used
    // just for the others.
    for (const auto& [id, text] : GetBuiltInTexts().Texts())
        used.emplace(id, Place{"src/designer/app/TextResources.cpp (built-in text)", 0});
    for (const Library& library : Libraries()) {
        if (library.result != platform::StringTable::LoadResult::Ok)
            continue;  // reported by EachLoadsAndCarriesTheProgramVersion
        for (const auto& [id, place] : used) {
            EXPECT_TRUE(library.table.Has(id)) << "text " << id << " (used at " << place.Text() << ") is missing in "
                                               << library.name;
            // Passes when the number is missing, so one gap gives one failure, not two.
            EXPECT_TRUE(!library.table.Has(id) || !library.table.Text(id).empty())
                << "text " << id << " (used at " << place.Text() << ") is empty in " << library.name;
        }
    }
}

// Checks both directions against English. If two libraries differ, at least one of them differs
// from English, so no other pairs are needed.
TEST(LanguageLibraries, AllHoldTheSameNumbers)
{
    for (const Library& library : Libraries()) {
        // Comparing addresses works because both references point into the one vector kept by
        // Libraries().
        if (&library == &English())
            continue;
        for (const auto& [id, text] : English().table.Texts())
            EXPECT_TRUE(library.table.Has(id)) << "text " << id << " of VanEng.str is missing in " << library.name;
        for (const auto& [id, text] : library.table.Texts())
            EXPECT_TRUE(English().table.Has(id)) << "text " << id << " of " << library.name
                                                 << " is missing in VanEng.str";
    }
}

TEST(LanguageLibraries, TranslationsKeepTheConversionsOfTheEnglishText)
{
    for (const Library& library : Libraries()) {
        for (const auto& [id, english] : English().table.Texts()) {
            // A missing number is left to AllHoldTheSameNumbers.
            if (!library.table.Has(id))
                continue;
            std::string expected = platform::ConversionKinds(english);
            std::string found = platform::ConversionKinds(library.table.Text(id));
            EXPECT_EQ(found, expected) << "text " << id << " in " << library.name << " has the conversions \""
                                       << found << "\", the English text \"" << expected << "\"";
        }
    }
}

// Covers the 18 numbers from 1298 to 1315. The set starts empty for each library, so names must
// differ within a language but may be equal across languages.
TEST(LanguageLibraries, DataBlockKindNamesFitAndDiffer)
{
    for (const Library& library : Libraries()) {
        std::set<std::string> seen;
        for (unsigned id = kFirstKindName; id <= kLastKindName; ++id) {
            std::string name = library.table.Text(id);
            EXPECT_LE(name.size(), kKindNameLength)
                << "text " << id << " in " << library.name << " is longer than 24 bytes: " << name;
            EXPECT_TRUE(seen.insert(name).second)
                << "text " << id << " in " << library.name << " repeats the kind name " << name;
        }
    }
}

// Goes one way only: each built-in text must equal the English one, while the library may hold
// more.
TEST(LanguageLibraries, ProgramTextsMatchTheLibraries)
{
    const platform::StringTable& builtIn = GetBuiltInTexts();
    for (const auto& [id, text] : builtIn.Texts())
        EXPECT_EQ(English().table.Text(id), text) << "text " << id << " differs between VanEng.str and the program";
    // The welcome dialog is the same in every language.
    for (unsigned id = 15970; id <= 15976; ++id) {
        ASSERT_TRUE(builtIn.Has(id)) << id;
        for (const Library& library : Libraries())
            EXPECT_EQ(library.table.Text(id), builtIn.Text(id)) << "welcome text " << id << " in " << library.name;
    }
}

TEST(LanguageLibraryScanner, FindsLiteralsDeclarationsAndUndeclaredComputedNumbers)
{
    const std::string source =
        "int a = MessageBoxById(107, path, style);\n"
        "auto t = LoadResString( 0x76 );\n"
        "constexpr unsigned kCaption = TextId(661u);\n"
        "y = FormatResString(kUndeclared, {a});\n"
        "// text numbers: 1298-1300, 170\n"
        "x = LoadResString(1298 + i);\n"
        "std::string LoadResString(unsigned id, int* size, char* buffer);\n"
        "// LoadResString(kInComment) and \"MessageBoxById(kInString)\" do not count\n"
        "z = MyLoadResString(kOther);\n"
        "w = ResText(\n"
        "    33162);\n"
        "// text numbers: soon\n"
        "// see \"// text numbers: 5\" in the header\n";
    test::TempDir dir;
    SourceScan scan;
    ScanFile(dir.Write("Sample.cpp", source), "Sample.cpp", scan);

    std::set<unsigned> numbers;
    for (const auto& [id, place] : scan.numbers)
        numbers.insert(id);
    // 118 is 0x76 and 1298 to 1300 come from the declared range. The 5 is absent because its
    // comment does not begin with the key.
    EXPECT_EQ(numbers, (std::set<unsigned>{107, 118, 661, 1298, 1299, 1300, 170, 33162}));
    EXPECT_EQ(scan.numbers.at(33162).line, 10);
    ASSERT_EQ(scan.faults.size(), 2u);
    EXPECT_NE(scan.faults[0].find("Sample.cpp:4: FormatResString(kUndeclared"), std::string::npos) << scan.faults[0];
    EXPECT_NE(scan.faults[1].find("Sample.cpp:12: \"text numbers: soon\""), std::string::npos) << scan.faults[1];
}
