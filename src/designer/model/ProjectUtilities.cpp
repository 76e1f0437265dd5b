/*
 * Reads typed and stored tag values, compares and collects lists of file names, moves a file by
 * way of a work copy, and answers small questions about short names, versions and the language
 * library. Both public value readers end in ParseValueText, which picks the limits of the data
 * type and gives a working copy of the text to one parser per format. A parser may shorten that
 * copy, and the value comes from what is left. ReadRuntimeLogFiles first sorts each side into
 * categories and then matches them through DiffNameLists. Only GetProjectShortName keeps anything
 * between calls.
 */
#include "designer/model/ProjectUtilities.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "designer/base/FileFunctions.h"
#include "designer/base/TextResources.h"
#include "designer/base/VersionInfo.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/ValueTexts.h"
#include "platform/Files.h"

namespace {

// Texts typed now are refused where the integer reading would take only their start;
// texts an older version stored are read as that version read them.
enum class ValueReading { Typed, Stored };

// Limits of the value types byte, word and double word.
struct TypeLimits {
    // The four bounds are inclusive and are read by ParseDecimal alone; the other formats are
    // limited by their digit counts.
    int64_t signedMin;
    int64_t signedMax;
    int64_t unsignedMin;  // formats 1 to 4
    int64_t unsignedMax;
    // Also gives the digit counts: bits / 4 for hexadecimal and BCD (2, 4, 8), bits itself for
    // binary.
    size_t bits;
    size_t octalDigits;
    // Octal digits do not divide the widths evenly, so the first one is restricted: the highest
    // texts are 377, 177777 and 37777777777.
    char highestFirstOctalDigit;
};

// Indexed directly by data type 0 to 2, so the rows must keep this order. The double word has the
// signed range in both pairs: an unsigned decimal above 2147483647 is out of range there too.
constexpr TypeLimits kTypeLimits[] = {
    {-128, 127, 0, 255, 8, 3, '3'},
    {-32768, 32767, 0, 65535, 16, 6, '1'},
    {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min(),
     std::numeric_limits<int32_t>::max(), 32, 11, '3'},
};

// The first BCD value the panel cannot hold, and the one it is cut to.
constexpr uint32_t kFirstInvalidBcd = 0x7999999Au;
// A BCD word shows its decimal digits as hexadecimal ones, so this value and the text below must
// be changed together.
constexpr uint32_t kHighestBcd = 0x79999999u;
constexpr const char* kHighestBcdText = "79999999";

constexpr std::string_view kHexDigits = "0123456789abcdefABCDEF";
constexpr std::string_view kDecimalDigits = "0123456789";
constexpr std::string_view kOctalDigits = "01234567";
constexpr std::string_view kBinaryDigits = "01";

// An empty text passes, which is why an empty hexadecimal, octal, BCD or binary entry is valid.
bool OnlyDigits(std::string_view text, std::string_view digits)
{
    return text.find_first_not_of(digits) == std::string_view::npos;
}

// Cuts the text to the length; false when it was longer.
bool FitLength(std::string& text, size_t length)
{
    if (text.size() <= length)
        return true;
    // The end is dropped and the leading digits stay: "1234" cut to 2 becomes "12".
    text.resize(length);
    return false;
}

// Hexadecimal, octal and BCD texts: the digits of the radix and nothing else; an empty
// text reads 0.
using Scanner = size_t (*)(std::string_view, uint32_t&);

uint32_t ReadUnsigned(std::string_view text, Scanner scan)
{
    uint32_t word = 0;
    // A scanner that used no characters counts as 0, whatever it left in the word.
    if (scan(text, word) == 0)
        word = 0;
    return word;
}

bool ParseHexadecimal(const TypeLimits& limits, bool checkRange, std::string& work, int64_t& value)
{
    bool valid = OnlyDigits(work, kHexDigits);
    // FitLength stands before the && so that the text is cut even when a wrong digit has already
    // made it invalid; the other way round the cut would be skipped.
    if (checkRange)
        valid = FitLength(work, limits.bits / 4) && valid;
    // The unsigned word is widened, so FFFFFFFF gives 4294967295 and not -1.
    value = ReadUnsigned(work, ScanHex32);
    return valid;
}

bool ParseBcd(const TypeLimits& limits, bool checkRange, bool cut, std::string& work, int64_t& value)
{
    bool valid = OnlyDigits(work, kDecimalDigits);
    if (checkRange)
        valid = FitLength(work, limits.bits / 4) && valid;
    uint32_t word = ReadUnsigned(work, ScanBcd32);
    // This limit holds without checkRange as well. "80000000" is refused; with cut, both text and
    // value become 79999999, otherwise the value stays as read.
    if (word >= kFirstInvalidBcd) {
        valid = false;
        if (cut) {
            word = kHighestBcd;
            work = kHighestBcdText;
        }
    }
    value = word;
    return valid;
}

bool ParseOctal(const TypeLimits& limits, bool checkRange, std::string& work, int64_t& value)
{
    bool valid = OnlyDigits(work, kOctalDigits);
    if (checkRange) {
        valid = FitLength(work, limits.octalDigits) && valid;
        // A full-length text whose first digit is too high overflows the type.
        if (work.size() == limits.octalDigits && work.front() > limits.highestFirstOctalDigit) {
            // One digit less always fits: "400" for a byte becomes "40", which reads as 32.
            work.pop_back();
            valid = false;
        }
    }
    value = ReadUnsigned(work, ScanOctal32);
    return valid;
}

bool ParseBinary(const TypeLimits& limits, bool checkRange, std::string& work, int64_t& value)
{
    bool valid = OnlyDigits(work, kBinaryDigits);
    if (checkRange)
        valid = FitLength(work, limits.bits) && valid;
    // Only the last 32 digits carry weight, as in a 32-bit long; bit 31 weighs negative.
    int64_t sum = 0;
    const size_t weighted = std::min<size_t>(work.size(), 32);
    // Bit 0 is the last character. Any character but '1' adds nothing, so the digits around a
    // wrong one keep their weights.
    for (size_t bit = 0; bit < weighted; ++bit) {
        if (work[work.size() - 1 - bit] != '1')
            continue;
        // Thirty-two ones therefore give -1, where the same bits in hexadecimal give 4294967295.
        sum += bit == 31 ? std::numeric_limits<int32_t>::min() : int64_t{1} << bit;
    }
    value = sum;
    return valid;
}

// The text reads as one number and nothing else.
bool ReadWholeNumber(std::string_view text, double& number)
{
    const size_t used = ScanDouble(text, number);
    // The test for 0 matters for an empty text, whose length would otherwise equal the count used.
    return used != 0 && used == text.size();
}

// The value as the integer fields read the text ("%lu" for format 1 with bytes and words,
// "%ld" otherwise): only the whole number at its start, 0 when there is none. Gives the
// count of characters used.
size_t ReadDecimalInteger(std::string_view text, bool readUnsigned, int64_t& value)
{
    size_t used = 0;
    if (readUnsigned) {
        uint32_t word = 0;
        // The word starts at 0, the result when the scanner stores nothing.
        used = ScanUInt32(text, word);
        value = word;
    } else {
        int32_t word = 0;
        used = ScanInt32(text, word);
        value = word;
    }
    return used;
}

bool ParseDecimal(int dataType, int format, const TypeLimits& limits, bool checkRange, std::string& work,
                  int64_t& value, ValueReading reading)
{
    // Double words take the signed reading in both decimal formats, in step with their row in
    // kTypeLimits.
    const bool readUnsigned = format == TagFormat::UnsignedDecimal && dataType != TagDataType::DoubleWord;
    double number = 0;
    bool valid = ReadWholeNumber(work, number);
    // A text that is no number is not shortened; it stays invalid and goes straight to the integer
    // reading below.
    if (valid && checkRange) {
        const int64_t lowest = format == TagFormat::SignedDecimal ? limits.signedMin : limits.unsignedMin;
        const int64_t highest = format == TagFormat::SignedDecimal ? limits.signedMax : limits.unsignedMax;
        // Captures the number by reference, so each call in the loop tests the value scanned last.
        auto inside = [&] { return number >= static_cast<double>(lowest) && number <= static_cast<double>(highest); };
        if (!inside()) {
            valid = false;
            // Shortened from the end while the rest still reads as a number outside the
            // range; a rest that reads as no number ("-") is left as it is.
            while (!work.empty()) {
                // For a signed byte "300" becomes "30" and the loop stops, giving value 30 but an
                // invalid result. For an unsigned byte "-5" becomes "-", which is no number, and
                // the value is 0.
                work.pop_back();
                if (ScanDouble(work, number) == 0 || inside())
                    break;
            }
        }
    }
    value = 0;
    // The value is set for an invalid text too; only the return value tells the two apart.
    const size_t used = ReadDecimalInteger(work, readUnsigned, value);
    // A typed "1e3" or "1.5" would silently become 1; it is refused instead.
    if (reading == ValueReading::Typed && used != work.size())
        valid = false;
    return valid;
}

bool IsValueDataType(int dataType)
{
    return dataType == TagDataType::Byte || dataType == TagDataType::Word || dataType == TagDataType::DoubleWord;
}

std::string TempFolder()
{
    // The folder of the model context comes first and the system's is the fallback. The trailing
    // slash lets callers append a file name directly.
    std::string folder = GetModelContext().GetTempDir();
    if (folder.empty())
        folder = platform::SystemTempFolder();
    return platform::WithTrailingSlash(folder);
}

bool IsFolder(const std::string& folder, const std::string& other)
{
    // An empty folder stands for the current one. Names are compared without a trailing separator,
    // then the file system is asked, so two spellings of one folder can still match.
    const std::string first = StripTrailingBackslash(platform::AbsolutePath(folder.empty() ? "." : folder));
    const std::string second = StripTrailingBackslash(platform::AbsolutePath(other));
    return platform::NamesEqualIgnoringCase(first, second) || platform::IsSameFile(first, second);
}

bool SameStoredName(const std::string& first, const std::string& second)
{
    // Both names leave their stored form first, so "APPL\a.bin" and "appl/A.bin" are equal.
    return platform::NamesEqualIgnoringCase(platform::FromStoredName(first), platform::FromStoredName(second));
}

bool ContainsIgnoringCase(const std::string& text, const std::string& part)
{
    return platform::CaseKey(text).find(platform::CaseKey(part)) != std::u32string::npos;
}

// A file of the tree's "appl" folder (or below it).
bool IsApplicationFile(const std::string& entry)
{
    const std::u32string path = platform::CaseKey(platform::FromStoredName(entry));
    const std::u32string folder = platform::CaseKey("appl/");
    // Only a whole folder name counts: "appl/x" and "data/appl/x" match, "myappl/x" does not.
    return path.compare(0, folder.size(), folder) == 0 || path.find(platform::CaseKey("/appl/")) != std::u32string::npos;
}

void CollectApplicationFiles(const std::vector<std::string>& list, std::vector<std::string>& out)
{
    for (const auto& entry : list) {
        if (IsApplicationFile(entry))
            out.push_back(entry);
    }
}

// Entries whose file-name part contains the text, ignoring case.
void CollectByFileName(const std::vector<std::string>& list, std::vector<std::string>& out, const std::string& text)
{
    for (const auto& entry : list) {
        // The text may stand anywhere in the name, not just at its end: "x.zip.bak" is collected
        // for ".zip".
        if (ContainsIgnoringCase(platform::BareFileName(entry), text))
            out.push_back(entry);
    }
}

// The collected entries of one side, by category.
struct SideFiles {
    std::vector<std::string> application, passwords, recipes, programs, archives, logs, binaries;
};

// The categories are not exclusive: "appl/x.exe" is both an application file and a program.
// Binaries are optional because they are only listed for side A, never compared.
SideFiles CollectSide(const std::vector<std::string>& list, bool withBinaries)
{
    SideFiles side;
    CollectApplicationFiles(list, side.application);
    CollectByFileName(list, side.passwords, ".pwm");
    // Recipes come from two passes, so the ".act" entries stand before the ".tab" ones.
    CollectByFileName(list, side.recipes, ".act");
    CollectByFileName(list, side.recipes, ".tab");
    CollectByFileName(list, side.programs, ".exe");
    CollectByFileName(list, side.archives, ".zip");
    CollectByFileName(list, side.logs, "nvk_log");
    if (withBinaries)
        CollectByFileName(list, side.binaries, ".bin");
    return side;
}

// Order plays no part, and two empty lists count as the same; callers that need at least one file
// test for it themselves.
bool SameNames(const std::vector<std::string>& listA, const std::vector<std::string>& listB)
{
    std::vector<std::string> difference;
    return DiffNameLists(listA, listB, &difference) == 1;
}

void Append(std::vector<std::string>& out, const std::vector<std::string>& entries)
{
    out.insert(out.end(), entries.begin(), entries.end());
}

}  // namespace

namespace {

int ParseValueText(int dataType, int format, std::string& text, int64_t& value, bool cut, bool checkRange,
                   bool beep, ValueReading reading)
{
    // Leaves text and value untouched and does not beep; it also guards the index into
    // kTypeLimits.
    if (!IsValueDataType(dataType))
        return 0;
    const TypeLimits& limits = kTypeLimits[dataType];
    // The parsers shorten this copy, so the caller's text changes only through the write-back
    // under cut.
    std::string work = text;
    bool valid = true;
    switch (format) {
    case TagFormat::SignedDecimal:
    case TagFormat::UnsignedDecimal:
        valid = ParseDecimal(dataType, format, limits, checkRange, work, value, reading);
        break;
    case TagFormat::Hexadecimal:
        valid = ParseHexadecimal(limits, checkRange, work, value);
        break;
    case TagFormat::Binary:
        valid = ParseBinary(limits, checkRange, work, value);
        break;
    case TagFormat::Octal:
        valid = ParseOctal(limits, checkRange, work, value);
        break;
    case TagFormat::Bcd:
        valid = ParseBcd(limits, checkRange, cut, work, value);
        break;
    default:
        // Returns ahead of the write-back and the beep, so nothing the caller passed is changed.
        return 1;
    }
    if (cut)
        text = work;
    if (!valid && beep)
        GetModelContext().WarningBeep();
    return valid ? 1 : 0;
}

}  // namespace

int ParseTagValue(int dataType, int format, std::string& text, int64_t& value, bool cut, bool checkRange, bool beep)
{
    return ParseValueText(dataType, format, text, value, cut, checkRange, beep, ValueReading::Typed);
}

int ParseStoredTagValue(int dataType, int format, std::string_view text, int64_t& value)
{
    // The value is left alone here, whereas ParseTagValue reads an empty hexadecimal text as a
    // valid 0.
    if (text.empty() && IsValueDataType(dataType))
        return 0;
    std::string work(text);
    return ParseValueText(dataType, format, work, value, false, false, false, ValueReading::Stored);
}

// Kind 1 with language 7 gives ".h07"; kind -1 with letter "x" and language 12 gives ".x12".
std::string MakeTextFileExtension(const std::string& letter, unsigned language, int kind)
{
    std::string extension = ".";
    if (kind == -1)
        extension += letter;
    else
        extension += kind == 1 ? "h" : kind == 2 ? "e" : "t";
    if (language < 10)
        extension += '0';
    return extension + std::to_string(language);
}

int GetShortFileName(std::string& name, const std::string& path)
{
    const std::string found = platform::ResolvePath(path);
    if (found.empty())
        return 0;
    // The name is taken from the resolved path, not from the caller's spelling.
    const std::string fileName = platform::BareFileName(StripTrailingBackslash(found));
    if (platform::IsShortName83(fileName)) {
        name = fileName;
        return 2;
    }
    name = platform::ShortName83(fileName);
    return 1;
}

std::string GetProjectShortName()
{
    // The short name depends on the name alone, so it is kept per project path.
    static std::string keptPath;
    static std::string keptName;
    const ModelContext& context = GetModelContext();
    if (context.GetProjectFile().empty())
        return {};
    const std::string path = context.GetProjectDir() + context.GetProjectFile();
    // A hit skips the file lookup; a changed folder or file name misses and looks again.
    if (path == keptPath && !keptName.empty())
        return keptName;
    std::string name;
    if (GetShortFileName(name, path) == 0) {
        // A failed lookup drops the kept pair, so the next call searches again.
        keptPath.clear();
        keptName.clear();
        return {};
    }
    keptPath = path;
    keptName = name;
    return name;
}

int FindOrAddString(const std::string& text, std::vector<std::string>* list)
{
    if (text.empty() || !list)
        return -1;
    for (size_t i = 0; i < list->size(); ++i) {
        // The first spelling wins: after "A.txt", adding "a.txt" returns the index of "A.txt" and
        // the list stays as it is.
        if (platform::NamesEqualIgnoringCase((*list)[i], text))
            return static_cast<int>(i);
    }
    list->push_back(text);
    return static_cast<int>(list->size() - 1);
}

int CopyProject(const std::string& source, const std::string& target)
{
    const std::string realSource = platform::ResolvePath(source);
    const std::string realTarget = platform::ResolvePathForWriting(target);
    const std::string targetName = platform::BareFileName(realTarget);
    const std::string temp = TempFolder();
    // Nothing has been touched yet, so an unusable path ends the move without any clean-up.
    if (realSource.empty() || targetName.empty() || temp.empty())
        return 0;

    // The work copy must be neither the target nor the source itself.
    std::string workFolder = temp;
    // With temporary folder "T/" and target "T/a.prj" the work copy becomes "T/Van_Copy/a.prj";
    // otherwise the work copy would already be the target, or the source would be copied onto
    // itself.
    if (IsFolder(GetDirectoryPart(realTarget), temp) || platform::IsSameFile(realSource, temp + targetName))
        workFolder = temp + "Van_Copy/";
    const std::string workCopy = workFolder + targetName;
    // Decided before the folder is created, so that the clean-up removes only a folder made by
    // this call.
    const bool createFolder = workFolder != temp && !platform::FolderExists(workFolder);
    if (createFolder && !platform::EnsureFolder(workFolder))
        return 0;
    auto removeCreatedFolder = [&] {
        if (createFolder)
            platform::RemoveEmptyFolder(StripTrailingBackslash(workFolder));
    };
    // The source may lie in the subfolder under the same name, hence the second test. The source
    // is still in place here, so a failure needs no restoring.
    if (platform::IsSameFile(realSource, workCopy) || !platform::CopyOneFile(realSource, workCopy, false)) {
        removeCreatedFolder();
        return 0;
    }

    int result = 0;
    // Once the source is removed, the work copy is the only one until one of the two copies below
    // succeeds.
    if (platform::RemoveFile(realSource)) {
        if (platform::CopyOneFile(workCopy, realTarget, false)) {
            result = 1;
        } else if (!platform::CopyOneFile(workCopy, realSource, false)) {
            // The work copy is the only copy left: it stays, and the user is told where.
            MessageBoxById(33029, {workCopy, realSource}, platform::MessageStyle::Ok | platform::MessageStyle::IconError);
            // Leaves without the clean-up below, which would delete the last copy.
            return 0;
        }
    }
    // Reached after a finished move, a failed removal or a successful restore; in each case the
    // file exists outside the work folder.
    platform::RemoveFile(workCopy);
    removeCreatedFolder();
    return result;
}

int DiffNameLists(const std::vector<std::string>& listA, const std::vector<std::string>& listB,
                  std::vector<std::string>* difference)
{
    std::vector<std::string> unmatched;
    // Makes the matching one to one: with "x" twice in A and once in B, one "x" remains as a
    // difference.
    std::vector<bool> usedB(listB.size(), false);
    for (const auto& entry : listA) {
        bool found = false;
        for (size_t j = 0; j < listB.size() && !found; ++j) {
            if (!usedB[j] && SameStoredName(entry, listB[j])) {
                usedB[j] = true;
                found = true;
            }
        }
        if (!found)
            unmatched.push_back(entry);
    }
    for (size_t j = 0; j < listB.size(); ++j) {
        if (!usedB[j])
            unmatched.push_back(listB[j]);
    }
    // Taken before the move below, after which the content of the list is no longer defined.
    const bool same = unmatched.empty();
    // The caller's list is replaced, not appended to, and may be null when only the answer counts.
    if (difference)
        *difference = std::move(unmatched);
    return same ? 1 : 0;
}

void CollectContaining(const std::vector<std::string>& list, std::vector<std::string>& out, const std::string& text)
{
    // Searches the whole path, so a match in a folder name counts here, unlike in
    // CollectByFileName.
    for (const auto& entry : list) {
        if (ContainsIgnoringCase(entry, text))
            out.push_back(entry);
    }
}

void CollectMatchingNames(const std::vector<std::string>& list, std::vector<std::string>& out, const std::string& name)
{
    for (const auto& entry : list) {
        if (platform::NamesEqualIgnoringCase(platform::BareFileName(entry), name))
            out.push_back(entry);
    }
}

void ReadRuntimeLogFiles(const std::vector<std::string>& listA, const std::vector<std::string>& listB,
                         RuntimeFileComparison& result)
{
    // Clears an earlier outcome first, so neither input may be a list inside the result.
    result = RuntimeFileComparison{};
    const SideFiles a = CollectSide(listA, true);
    const SideFiles b = CollectSide(listB, false);

    result.applicationFiles = a.application;
    // Side A needs at least one application file, while logs and archives may be absent on both
    // sides.
    result.sameProject = !a.application.empty() && SameNames(a.application, b.application) &&
                         SameNames(a.logs, b.logs) && SameNames(a.archives, b.archives);
    // Only for the same project do A's logs, binaries and archives join the application files, in
    // that order.
    if (result.sameProject) {
        Append(result.applicationFiles, a.logs);
        Append(result.applicationFiles, a.binaries);
        Append(result.applicationFiles, a.archives);
    }
    result.passwordFiles = a.passwords;
    // Without password files on side A this is 0, even when side B has none either; recipes and
    // programs follow the same rule.
    result.samePassword = !a.passwords.empty() && SameNames(a.passwords, b.passwords);
    result.recipeFiles = a.recipes;
    result.noRecipes = a.recipes.empty();
    result.sameRecipes = !a.recipes.empty() && SameNames(a.recipes, b.recipes);
    result.programFiles = a.programs;
    result.samePrograms = !a.programs.empty() && SameNames(a.programs, b.programs);
}

std::string GetModuleVersionText(const std::string& modulePath)
{
    CVersionInfo info(modulePath);
    return info.IsValid() ? info.GetFileVersionText() : "???";
}

bool IsGermanUiLibrary(const std::string& libraryName)
{
    // Folder, extension and case of the setting play no part in the comparison.
    const std::string stem = platform::WithoutExtension(platform::BareFileName(libraryName));
    return platform::NamesEqualIgnoringCase(stem, "VanGer") || platform::NamesEqualIgnoringCase(stem, "KrtGer");
}

int IsGermanUi()
{
    return IsGermanUiLibrary(GetModelContext().GetUiLibraryName()) ? 1 : 0;
}
