/*
 * Brings each recipe's data file into line with its compiled reference before the runtime uses it.
 * CheckAll runs CheckRecipe per name, which either creates the data file or compares the reference
 * with the copy kept from the last run; that copy describes the layout the data file was written
 * in. A difference in layout, or a damaged line, leads through VerifyDataFile to ConvertDataFile,
 * which rebuilds the file line by line. Data is committed before the copy is renewed, so a failed
 * write leaves the old pair together. Results are 0 or a recipefile code, with -3 used internally
 * for a copy that needs renewing.
 */
#include "inspector/core/RecipeFileChecker.h"

#include <algorithm>
#include <cctype>

#include <QSaveFile>

#include "inspector/core/ProjectFolders.h"
#include "inspector/core/RuntimeFile.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/SystemMessages.h"
#include "platform/DiskSpace.h"
#include "platform/Files.h"
#include "platform/QtPath.h"

namespace {

constexpr int kDamagedMessage = 51;
constexpr int kProgressMessage = 52;
constexpr int kDiskSpaceMessage = 49;
constexpr size_t kWritePiece = 32768;
// An old data file beyond this is not read into memory for its conversion.
constexpr uint64_t kMaxOldFileSize = 1ull << 30;

bool SameName(const std::string& first, const std::string& second)
{
    return platform::NamesEqualIgnoringCase(first, second);
}

std::string UpperName(std::string name)
{
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a signed char gives for bytes from 0x80 up.
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// A character of a stored line that would break its fixed columns becomes a blank.
char Printable(char c)
{
    // Without the cast, bytes from 0x80 up could count as negative and be blanked with the control
    // characters.
    return static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
}

std::string Trimmed(const std::string& text)
{
    // Text of blanks alone gives an empty string; otherwise the inner part stays, so "  12 " has
    // first 2 and last 3 and gives "12". Tabs are not trimmed.
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool SameTags(const SRecipeReference& first, const SRecipeReference& second)
{
    // Tags are compared position by position, so the same tags in another order count as different
    // and lead to a conversion. The sizes are compared last, which catches a list that is only
    // longer.
    for (size_t i = 0; i < first.tags.size() && i < second.tags.size(); ++i)
        if (!SameName(first.tags[i].name, second.tags[i].name) || first.tags[i].type != second.tags[i].type)
            return false;
    return first.tags.size() == second.tags.size();
}

bool SameTagNumbers(const SRecipeReference& first, const SRecipeReference& second)
{
    // Only the common length is compared. The caller gets here once the tag lists are known to
    // match, so no tag is left out.
    for (size_t i = 0; i < first.tags.size() && i < second.tags.size(); ++i)
        if (first.tags[i].index != second.tags[i].index)
            return false;
    return true;
}

// Writes the content in pieces into a file that replaces the target only when committed.
class CPiecewiseWriter {
public:
    explicit CPiecewiseWriter(const std::string& path) : m_file(platform::ToQtPath(path)) {}
    bool Open() { return m_file.open(QIODevice::WriteOnly); }
    bool Write(const std::string& text)
    {
        // A text of 70000 bytes goes out as 32768, 32768 and 4464. The total grows only when the
        // whole text was accepted, so callers can compare it with the expected file size before
        // committing.
        for (size_t done = 0; done < text.size(); done += kWritePiece) {
            const size_t piece = std::min(kWritePiece, text.size() - done);
            if (m_file.write(text.data() + done, static_cast<qint64>(piece)) != static_cast<qint64>(piece))
                return false;
        }
        m_written += text.size();
        return true;
    }
    uint64_t Written() const { return m_written; }
    // Until this succeeds the target keeps its former content, since QSaveFile writes to a
    // temporary file and renames it here.
    bool Commit() { return m_file.commit(); }
    void Cancel() { m_file.cancelWriting(); }

private:
    QSaveFile m_file;
    uint64_t m_written = 0;
};

}  // namespace

bool CRecipeFileChecker::CheckAll()
{
    std::vector<std::string> names;
    for (const platform::FolderEntry& entry : platform::ListMatching(RuntimePath(kApplFolder), "*.REF")) {
        if (entry.kind != platform::EntryKind::File)
            continue;
        // The name ends at the first dot, unlike the project file's: "MIX.V2.REF" is checked as
        // recipe MIX.
        names.push_back(UpperName(entry.name.substr(0, entry.name.find('.'))));
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const int result = CheckRecipe(name);
        // HasEnoughSpace has already shown its fatal text, so a second one is avoided here.
        if (result == recipefile::kNoDiskSpace)
            return false;
        if (result != 0)
            return ShowFatalError(GetErrorText(result, name));
    }
    return true;
}

int CRecipeFileChecker::CheckRecipe(const std::string& name)
{
    const std::string data = MakeRecipePath(recipefile::kData, name);
    const std::string copy = MakeRecipePath(recipefile::kCopy, name);
    if (data.empty() || copy.empty())
        return recipefile::kNotFound;
    const bool hasData = platform::FileExists(data);
    const bool hasCopy = platform::FileExists(copy);
    // Without a data file there is nothing to convert, so a copy that may still exist is not
    // consulted and gets overwritten.
    if (!hasData)
        return CreateDataFiles(name);
    // Records without their copy of the reference are checked against the reference
    // itself, never replaced by empty ones.
    const int result = CheckAndConvert(name, !hasCopy);
    // -3 is no failure: the data file fits and only the copy has to follow the reference. All
    // other results, 0 included, are final.
    if (result != -3)
        return result;
    if (!CopyFileWithTime(MakeRecipePath(recipefile::kReference, name), copy))
        return recipefile::kCannotWriteCopy;
    return 0;
}

int CRecipeFileChecker::CheckAndConvert(const std::string& name, bool copyMissing)
{
    SRecipeReference fresh;
    if (const int result = Load_RCP_Ref(name, recipefile::kReference, fresh, false); result != 0)
        return result;
    SRecipeReference old;
    if (copyMissing) {
        // Comparing the reference with itself leaves state at 0, so the data file is verified
        // against the current layout, and the -3 at the end then has the missing copy written.
        old = fresh;
    } else if (const int result = Load_RCP_Ref(name, recipefile::kCopy, old, false); result != 0) {
        return result;
    }
    // State 0 means the same layout, -1 different counts or data size, -2 different tags in the
    // same number. Any value but 0 forces the conversion.
    int state = 0;
    if (fresh.records != old.records || fresh.tagCount != old.tagCount || fresh.fileSize != old.fileSize)
        state = -1;
    // A recipe without tags has no records to keep; its copy is only brought up to date.
    if (fresh.tagCount == 0)
        return -3;
    if (state == 0 && !SameTags(fresh, old))
        state = -2;
    if (const int result = VerifyDataFile(name, state != 0, fresh, old); result != 0)
        return result;
    // The conversion has already renewed the copy, so -3 is not needed.
    if (state != 0)
        return 0;
    // The copy also gives the tag numbers the records are loaded into: a new compile's
    // numbers take its place as the group counts do.
    if (copyMissing || fresh.firstGroup != old.firstGroup || fresh.secondGroup != old.secondGroup ||
        !SameTagNumbers(fresh, old))
        return -3;
    return 0;
}

int CRecipeFileChecker::CreateDataFiles(const std::string& name)
{
    SRecipeReference fresh;
    if (const int result = Load_RCP_Ref(name, recipefile::kReference, fresh, false); result != 0)
        return result;
    const std::string data = MakeRecipePath(recipefile::kData, name);
    const uint64_t size = GetDataFileSize(fresh.records, fresh.tagCount);
    // The folder has to exist before the space check, which asks for the free bytes at that path.
    if (!platform::EnsureFolder(RuntimePath(kDataFolder))) {
        ReportSystemMessage(sysmsg::CannotWrite, data);
        return recipefile::kCannotCreate;
    }
    if (!HasEnoughSpace(size))
        return recipefile::kNoDiskSpace;
    CPiecewiseWriter writer(data);
    bool written = writer.Open() && writer.Write(MakeHeaderLine(fresh.tags));
    const std::string record = MakeEmptyRecord(fresh.tags.size());
    // The line end goes before each record, so the last line has none; the size check below and
    // VerifyDataFile both count on that.
    for (uint32_t r = 0; written && r < fresh.records; ++r)
        written = writer.Write("\r\n") && writer.Write(record);
    if (!written || writer.Written() != size || !writer.Commit()) {
        writer.Cancel();
        ReportSystemMessage(sysmsg::CannotWrite, data);
        return recipefile::kCannotCreate;
    }
    // The copy comes after the commit because it vouches for the layout of the data file now on
    // disk.
    if (!CopyFileWithTime(MakeRecipePath(recipefile::kReference, name), MakeRecipePath(recipefile::kCopy, name)))
        return recipefile::kCannotCreate;
    return 0;
}

int CRecipeFileChecker::VerifyDataFile(const std::string& name, bool convert, const SRecipeReference& fresh,
                                       const SRecipeReference& old)
{
    const std::string data = MakeRecipePath(recipefile::kData, name);
    bool damaged = false;
    if (!convert) {
        CRuntimeFile file;
        if (!file.Open(data, CRuntimeFile::Mode::Read)) {
            ReportSystemMessage(sysmsg::CannotRead, data);
            return recipefile::kNotFound;
        }
        const uint32_t length = GetRecordSize(fresh.tagCount);
        // A wrong total length is enough to call the file damaged; the loop then does not run, and
        // the file is rebuilt with the values that can still be read.
        damaged = file.Length() != GetDataFileSize(fresh.records, fresh.tagCount);
        std::string line(length, ' ');
        for (uint32_t k = 0; !damaged && k <= fresh.records; ++k) {
            const uint32_t offset = k * (length + 2);
            damaged = !file.ReadAt(line.data(), length, offset) || !IsValidLine(line, fresh.tagCount);
            char end = '\r';
            if (!damaged && k < fresh.records)
                damaged = !file.ReadAt(&end, 1, offset + length) || end != '\r';
        }
    }
    if (convert || damaged)
        return ConvertDataFile(name, fresh, old);
    return 0;
}

bool CRecipeFileChecker::IsValidLine(const std::string& line, uint32_t tags)
{
    // The size is tested first so that the fixed positions are read only from a line of full
    // length.
    if (line.size() < GetRecordSize(tags) || line[1] != '\t')
        return false;
    // One tab stands before the first value and one after each: with two tags they are at 34, 53
    // and 72.
    for (uint32_t t = 0; t <= tags; ++t)
        if (line[34 + 19 * t] != '\t')
            return false;
    return true;
}

std::vector<int> CRecipeFileChecker::MapColumns(const SRecipeReference& fresh, const SRecipeReference& old)
{
    // Each new column gets the position of the old tag with the same name, or -1 for a new tag.
    // Old tags A, B, C and new tags C, X, A give 2, -1, 0. Types are not compared, so a tag whose
    // type changed keeps its stored text.
    std::vector<int> columns(fresh.tags.size(), -1);
    for (size_t n = 0; n < fresh.tags.size(); ++n) {
        for (size_t o = 0; o < old.tags.size(); ++o) {
            if (SameName(fresh.tags[n].name, old.tags[o].name)) {
                columns[n] = static_cast<int>(o);
                break;
            }
        }
    }
    return columns;
}

std::string CRecipeFileChecker::ConvertLine(const std::string& oldLine, uint32_t line,
                                            const SRecipeReference& fresh, const std::vector<int>& columns) const
{
    // The new line starts complete, with the right width and tabs, and old content is only laid
    // over it. Whatever the old line lacks therefore keeps its default.
    std::string result = line == 0 ? MakeHeaderLine(fresh.tags) : MakeEmptyRecord(fresh.tags.size());
    if (oldLine.empty())
        return result;
    result[0] = Printable(oldLine[0]);
    for (uint32_t c = 0; c < recipefile::kNameWidth && recipefile::kNameColumn + c < oldLine.size(); ++c)
        result[recipefile::kNameColumn + c] = Printable(oldLine[recipefile::kNameColumn + c]);
    for (size_t n = 0; n < columns.size(); ++n) {
        if (columns[n] < 0)
            continue;
        // Tag fields start at number 2, after the leading character and the name, in the old
        // layout as in the new.
        const uint32_t from = GetFieldPosition(static_cast<uint32_t>(columns[n]) + 2);
        // A field cut off with the line stays as an empty record's.
        if (from >= oldLine.size())
            continue;
        std::string field = oldLine.substr(from, recipefile::kValueWidth);
        for (char& c : field)
            c = Printable(c);
        // Trimming and aligning again puts the value at the right edge of its field, even if a cut
        // line delivered only part of the width.
        const std::string value = RightAligned(Trimmed(field), recipefile::kValueWidth);
        result.replace(GetFieldPosition(static_cast<uint32_t>(n) + 2), recipefile::kValueWidth, value);
    }
    return result;
}

int CRecipeFileChecker::ConvertDataFile(const std::string& name, const SRecipeReference& fresh,
                                        const SRecipeReference& old)
{
    const std::string data = MakeRecipePath(recipefile::kData, name);
    const uint64_t size = GetDataFileSize(fresh.records, fresh.tagCount);
    if (!HasEnoughSpace(size))
        return recipefile::kNoDiskSpace;
    const bool initPhase = g_initPhase;
    g_initPhase = true;
    // The destructor puts the former g_initPhase back on every way out, including the early error
    // returns below.
    struct SRestore {
        bool value;
        ~SRestore() { g_initPhase = value; }
    } restore{initPhase};

    CRuntimeFile file;
    if (!file.Open(data, CRuntimeFile::Mode::Read)) {
        ReportSystemMessage(sysmsg::CannotRead, data);
        return recipefile::kNotFound;
    }
    if (file.Length() > kMaxOldFileSize) {
        ReportSystemMessage(sysmsg::NoMemory, data);
        return recipefile::kNoMemory;
    }
    std::vector<uint8_t> bytes;
    // An empty file skips the read and leaves bytes empty, so each line is then built from its
    // defaults.
    if (file.Length() != 0 && (!file.ReadAllocAt(bytes, file.Length(), 0) || bytes.size() != file.Length())) {
        ReportSystemMessage(sysmsg::CannotRead, data);
        return recipefile::kNotFound;
    }
    // The old content is in memory now; the file is closed so that it is not held open when the
    // commit replaces it.
    file.Close();

    const std::vector<int> columns = MapColumns(fresh, old);
    const size_t oldLength = GetRecordSize(old.tagCount);
    const std::string shown = name + ".TAB";
    CPiecewiseWriter writer(data);
    if (!writer.Open()) {
        ReportSystemMessage(sysmsg::CannotWrite, data);
        return recipefile::kCannotCreate;
    }
    size_t position = 0;
    int lastStep = -1;
    ReportProgress(shown, 0, bytes.size(), lastStep);
    bool written = true;
    for (uint32_t k = 0; written && k <= fresh.records; ++k) {
        std::string oldLine;
        // A file shorter than its head says ends in empty records, never in repeated ones.
        if (k <= old.records && position < bytes.size()) {
            // The CR is searched within one old line and its line end. With an old length of 54, a
            // whole line has it at 54 and the next starts at 56; a line cut to 40 characters ends
            // at its own CR, so the following lines stay in step. If no CR turns up, at most 54
            // characters are taken.
            const size_t limit = std::min(bytes.size(), position + oldLength + 2);
            const auto begin = bytes.begin() + static_cast<std::ptrdiff_t>(position);
            const auto end = std::find(begin, bytes.begin() + static_cast<std::ptrdiff_t>(limit), '\r');
            const size_t taken = end == bytes.begin() + static_cast<std::ptrdiff_t>(limit)
                                     ? std::min(oldLength, limit - position)
                                     : static_cast<size_t>(end - begin);
            oldLine.assign(begin, begin + static_cast<std::ptrdiff_t>(taken));
            position += taken;
            if (position < bytes.size() && bytes[position] == '\r')
                ++position;
            if (position < bytes.size() && bytes[position] == '\n')
                ++position;
        }
        std::string line = ConvertLine(oldLine, k, fresh, columns);
        if (k < fresh.records)
            line += "\r\n";
        written = writer.Write(line);
        ReportProgress(shown, position, bytes.size(), lastStep);
    }
    // The end is reported separately, as the steps may stop short of 100: an old file that was
    // empty stays at 0 percent throughout.
    ReportSystemMessage(kProgressMessage, shown, 100);
    // A size other than the calculated one is treated like a write error: the old data file stays,
    // and so does the copy that describes it.
    if (!written || writer.Written() != size || !writer.Commit()) {
        writer.Cancel();
        ReportSystemMessage(kDamagedMessage, data);
        return recipefile::kDamaged;
    }
    if (!CopyFileWithTime(MakeRecipePath(recipefile::kReference, name), MakeRecipePath(recipefile::kCopy, name)))
        return recipefile::kCannotCreate;
    return 0;
}

bool CRecipeFileChecker::HasEnoughSpace(uint64_t size)
{
    // The full new size is required, because the old file keeps its space until the new one
    // replaces it.
    if (GetDiskFreeBytes(RuntimePath(kDataFolder)) >= size)
        return true;
    const std::string text = ReportSystemMessage(kDiskSpaceMessage, "", static_cast<int32_t>(size / 1024));
    ShowFatalError(text);
    return false;
}

void CRecipeFileChecker::ReportProgress(const std::string& file, uint64_t done, uint64_t length, int& lastStep)
{
    // Larger files report in finer steps. At 600000 bytes the step is 5, so 90000 bytes done are
    // 15 percent, step 3, and the next message comes at 20 percent. The starting value -1 of
    // lastStep lets the first call through.
    const int step = length > 2000000 ? 1 : length > 500000 ? 5 : 10;
    const int percent = length == 0 ? 0 : static_cast<int>(std::min<uint64_t>(100, done * 100 / length));
    if (percent / step == lastStep)
        return;
    lastStep = percent / step;
    ReportSystemMessage(kProgressMessage, file, percent);
}

std::string CRecipeFileChecker::GetErrorText(int code, const std::string& name)
{
    switch (code) {
    case recipefile::kDamaged: return "Error Recipe file format (" + name + ".TAB)!";
    case recipefile::kNoMemory: return "Error load Recipe reference (not enough memory)!";
    case recipefile::kWrongVersion: return "Error load Recipe reference (wrong compiler version)!";
    case recipefile::kWrongSize: return "Error load Recipe reference (wrong file size)!";
    case recipefile::kWrongSignature: return "Error load Recipe reference (file signature) !";
    case recipefile::kNotFound: return "Error load Recipe reference (file not found)!";
    case recipefile::kCannotCreate: return "Error create data file (.TAB)!";
    case recipefile::kCannotWriteCopy: return "Error load Recipe reference (write file)!";
    case recipefile::kNotReadWhole: return "Error load Recipe reference (read file)!";
    // kNoDiskSpace has no text of its own and would end here, but CheckAll returns before asking
    // for one.
    default: return "Error recipe structure";
    }
}
