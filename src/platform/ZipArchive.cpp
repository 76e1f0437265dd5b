/*
 * Packs files into a zip archive, lists one, and extracts chosen entries, all through libzip. Both
 * readers first pass the entries through one check that refuses the archive at the first unsafe
 * name or special file, and only then hand anything out or write. Extraction looks up the names
 * asked for, then writes each file under a temporary name. Adding only registers files with the
 * open archive; they are read and packed when it is closed, so an early return drops the run.
 * Outcomes travel as a code with a detail text.
 */
#include "platform/ZipArchive.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include "platform/Files.h"
#include "platform/Progress.h"

namespace platform {
namespace {

constexpr int kDeflateLevel = 9;
constexpr size_t kReadBlock = 1 << 16;

struct ZipCloser {
    void operator()(zip_t* archive) const
    {
        // Discarding instead of closing drops pending changes, so an early return leaves the
        // archive on disk as it was.
        if (archive)
            zip_discard(archive);
    }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

ZipRun Failure(int result, std::string detail)
{
    return ZipRun{result, std::move(detail)};
}

// When opening fails there is no archive to ask for its message, only a code. The text is copied
// before zip_error_fini, which frees what the error holds.
std::string OpenErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// On failure the handle is empty and the message goes to error, which must not be null.
ZipHandle OpenArchive(const std::string& path, int flags, std::string* error)
{
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), flags, &code);
    if (!archive)
        *error = path + ": " + OpenErrorText(code);
    return ZipHandle(archive);
}

bool IsDriveLetterName(const std::string& name)
{
    // The cast matters: isalpha is undefined for a negative char, as a byte above 127 can be.
    return name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]));
}

// Links, devices, FIFOs and sockets, as the Unix mode in the external attributes tells.
bool IsSpecialEntry(zip_t* archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return false;
    if (system != ZIP_OPSYS_UNIX)
        return false;
    // The Unix mode sits in the upper 16 bits: 0xA1FF0000 gives 0xA1FF after the shift and 0xA000
    // after the mask, a symbolic link. A type of 0 means none was recorded, and the entry passes
    // as ordinary.
    const mode_t type = static_cast<mode_t>((attributes >> 16) & S_IFMT);
    return type != 0 && type != S_IFREG && type != S_IFDIR;
}

// Each turn of the loop either appends one entry or ends the run, so a position in the list equals
// the index in the archive; extraction relies on that. After a failure the list may be partly
// filled.
ZipRun ReadEntries(zip_t* archive, std::vector<ZipEntryInfo>* entries)
{
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
            return Failure(ZipResult::Failed, zip_strerror(archive));
        const std::string name = stat.name;
        if (SafeZipEntryName(name).empty() || IsSpecialEntry(archive, index))
            return Failure(ZipResult::UnsafeEntry, name);
        ZipEntryInfo entry;
        entry.name = name;
        // Fields libzip does not mark as valid hold no usable value and count as 0.
        entry.compressedSize = (stat.valid & ZIP_STAT_COMP_SIZE) ? stat.comp_size : 0;
        entry.size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
        entry.modifyTime = (stat.valid & ZIP_STAT_MTIME) ? static_cast<std::int64_t>(stat.mtime) : 0;
        entry.folder = !name.empty() && name.back() == '/';
        if (entries)
            entries->push_back(std::move(entry));
    }
    return {};
}

// Each entry's position by its name ignoring case and the kind of separator, made once
// for all the names looked up; of equal names the first keeps its place.
std::map<std::u32string, zip_int64_t> EntryPositions(const std::vector<ZipEntryInfo>& entries)
{
    std::map<std::u32string, zip_int64_t> positions;
    for (size_t i = 0; i < entries.size(); ++i)
        positions.emplace(CaseKey(SafeZipEntryName(entries[i].name)), static_cast<zip_int64_t>(i));
    return positions;
}

// Copies blocks of up to 64 KiB until a read returns 0, the end of the entry. A failed read or
// write can leave part of the bytes in the file, which the caller then deletes.
bool CopyEntryBytes(zip_file_t* entry, int file)
{
    std::vector<char> buffer(kReadBlock);
    while (true) {
        const zip_int64_t got = zip_fread(entry, buffer.data(), buffer.size());
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        if (!WriteAll(file, buffer.data(), static_cast<size_t>(got)))
            return false;
    }
}

mode_t CurrentUmask()
{
    // The mask can be read only by setting it, so the old one is put back at once.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// The entry's bytes into a new temporary file beside the target, then renamed over it.
bool WriteEntryFile(zip_t* archive, zip_uint64_t index, const std::string& target, std::int64_t modifyTime)
{
    zip_file_t* entry = zip_fopen_index(archive, index, 0);
    if (!entry)
        return false;
    // For "/out/a.txt" this is "/out/.unzip-XXXXXX". The same folder keeps the rename within one
    // file system, and mkostemp fills in the X's in place.
    std::string temporary = target.substr(0, target.rfind('/') + 1) + ".unzip-XXXXXX";
    const int file = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (file < 0) {
        zip_fclose(entry);
        return false;
    }
    bool ok = CopyEntryBytes(entry, file);
    zip_fclose(entry);
    const struct timespec times[2] = {{static_cast<time_t>(modifyTime), 0}, {static_cast<time_t>(modifyTime), 0}};
    // mkostemp creates the file with mode 0600, so it gets the usual one: with umask 022, 0644.
    // The times come after the last write, which would change them again.
    ok = ok && ::fchmod(file, 0666 & ~CurrentUmask()) == 0 && ::futimens(file, times) == 0;
    // The close stands first so that it runs even when an earlier step failed.
    ok = ::close(file) == 0 && ok;
    if (!ok || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

ZipRun ExtractEntry(zip_t* archive, const std::vector<ZipEntryInfo>& entries, zip_int64_t index,
                    const std::string& targetFolder)
{
    const ZipEntryInfo& entry = entries[static_cast<size_t>(index)];
    const std::string name = SafeZipEntryName(entry.name);
    // The path must still lie inside once existing folders and links are resolved.
    const std::string inside = StoredNamePath(targetFolder, name);
    if (inside.empty())
        return Failure(ZipResult::UnsafeEntry, entry.name);
    const std::string path = ResolvePathForWriting(inside);
    if (entry.folder)
        return EnsureFolder(path) ? ZipRun{} : Failure(ZipResult::Failed, path);
    // The archive may hold "a/b.txt" without an entry for "a/", so the parent folder is made here.
    const std::string parent = path.substr(0, path.rfind('/') + 1);
    if (!EnsureFolder(parent) || !WriteEntryFile(archive, static_cast<zip_uint64_t>(index), path, entry.modifyTime))
        return Failure(ZipResult::Failed, path);
    return {};
}

}  // namespace

// Drops empty and "." parts and turns backslashes round: "a\.\b//c.txt" becomes "a/b/c.txt". Any
// ".." part refuses the name, even in "a/../b", which would stay inside. A closing separator is
// kept, as it marks a folder.
std::string SafeZipEntryName(const std::string& name)
{
    std::string local = name;
    // This comes before the checks so that a leading backslash is also seen as an absolute name.
    std::replace(local.begin(), local.end(), '\\', '/');
    if (local.empty() || local.front() == '/' || IsDriveLetterName(local))
        return {};
    std::string result;
    size_t start = 0;
    while (start <= local.size()) {
        size_t end = local.find('/', start);
        if (end == std::string::npos)
            end = local.size();
        const std::string part = local.substr(start, end - start);
        if (part == "..")
            return {};
        if (!part.empty() && part != ".") {
            if (!result.empty())
                result += '/';
            result += part;
        }
        start = end + 1;
    }
    if (result.empty())
        return {};
    if (local.back() == '/')
        result += '/';
    return result;
}

ZipRun ZipAddFiles(const std::string& archive, const std::string& root, const std::vector<std::string>& names,
                   bool update, Progress* progress)
{
    if (names.empty())
        return Failure(ZipResult::NothingToDo, {});
    std::string error;
    ZipHandle zip = OpenArchive(archive, ZIP_CREATE | (update ? 0 : ZIP_TRUNCATE), &error);
    if (!zip)
        return Failure(ZipResult::Failed, error);
    const std::string base = WithTrailingSlash(root);
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string name = SafeZipEntryName(names[i]);
        const std::string file = ResolvePath(base + name);
        struct stat info;
        if (!name.empty() && !file.empty() && ::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            // The source is only registered here and read in zip_close, so the file must stay in
            // place until then.
            zip_source_t* source = zip_source_file(zip.get(), file.c_str(), 0, -1);
            const zip_int64_t index =
                source ? zip_file_add(zip.get(), name.c_str(), source, ZIP_FL_OVERWRITE) : -1;
            if (index < 0) {
                // A successful zip_file_add takes over the source; after a failed one it still
                // belongs to this function.
                if (source)
                    zip_source_free(source);
                return Failure(ZipResult::Failed, file + ": " + zip_strerror(zip.get()));
            }
            const auto entry = static_cast<zip_uint64_t>(index);
            if (zip_set_file_compression(zip.get(), entry, ZIP_CM_DEFLATE, kDeflateLevel) != 0 ||
                zip_file_set_mtime(zip.get(), entry, info.st_mtime, 0) != 0)
                return Failure(ZipResult::Failed, file + ": " + zip_strerror(zip.get()));
        }
        // With 12 names the polls come after the 5th, 10th and 12th; skipped names count too. The
        // last poll still precedes zip_close, so cancelling there writes nothing.
        const bool batchEnd = (i + 1) % kZipBatchSize == 0 || i + 1 == names.size();
        if (batchEnd && CancelledAfterStep(progress))
            return Failure(ZipResult::Cancelled, {});
    }
    if (zip_close(zip.get()) != 0)
        return Failure(ZipResult::Failed, archive + ": " + zip_strerror(zip.get()));
    // A successful zip_close has freed the archive, so the handle must let go of it or it would be
    // freed twice. After a failed close the handle still owns it and discards it.
    zip.release();
    return {};
}

ZipRun ZipListEntries(const std::string& archive, std::vector<ZipEntryInfo>* entries)
{
    std::string error;
    ZipHandle zip = OpenArchive(archive, ZIP_RDONLY, &error);
    if (!zip)
        return Failure(ZipResult::Failed, error);
    // Read into a local list, so the caller's list is unchanged when the archive is refused.
    std::vector<ZipEntryInfo> found;
    ZipRun run = ReadEntries(zip.get(), &found);
    if (run.result == ZipResult::Ok && entries)
        entries->insert(entries->end(), found.begin(), found.end());
    return run;
}

ZipRun ZipExtractEntries(const std::string& archive, const std::string& targetFolder,
                         const std::vector<std::string>& names, Progress* progress)
{
    if (names.empty())
        return Failure(ZipResult::NothingToDo, {});
    std::string error;
    ZipHandle zip = OpenArchive(archive, ZIP_RDONLY, &error);
    if (!zip)
        return Failure(ZipResult::Failed, error);
    std::vector<ZipEntryInfo> entries;
    ZipRun run = ReadEntries(zip.get(), &entries);
    if (run.result != ZipResult::Ok)
        return run;
    const std::map<std::u32string, zip_int64_t> positions = EntryPositions(entries);
    std::vector<zip_int64_t> chosen;
    // All names are looked up before the first write, so one missing name fails the run with
    // nothing extracted.
    for (const std::string& name : names) {
        const auto found = positions.find(CaseKey(SafeZipEntryName(name)));
        if (found == positions.end())
            return Failure(ZipResult::Failed, name);
        chosen.push_back(found->second);
    }
    for (size_t i = 0; i < chosen.size(); ++i) {
        run = ExtractEntry(zip.get(), entries, chosen[i], targetFolder);
        if (run.result != ZipResult::Ok)
            return run;
        // The poll also follows the last entry, so a run can report Cancelled with all its files
        // written.
        const bool batchEnd = (i + 1) % kZipBatchSize == 0 || i + 1 == chosen.size();
        if (batchEnd && CancelledAfterStep(progress))
            return Failure(ZipResult::Cancelled, {});
    }
    return {};
}

}  // namespace platform
