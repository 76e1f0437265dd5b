#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class Progress;

// Results of the zip functions. 1 to 5 keep the meanings the designer's archive runs give
// them; every failure of the zip library itself is one code above them, so a library
// error number can never read as "cancelled" or "nothing to do".
namespace ZipResult {
inline constexpr int Ok = 0;
inline constexpr int NothingToDo = 1;
inline constexpr int Cancelled = 2;
inline constexpr int Failed = 6;
// The archive holds an entry that would land outside the target folder: an absolute
// name, a drive letter, a ".." component, a link or a special file.
inline constexpr int UnsafeEntry = 7;
}  // namespace ZipResult

struct ZipRun {
    int result = ZipResult::Ok;
    // What failed: the library's message, the file that could not be read or written, or
    // the refused entry's name.
    std::string detail;
};

struct ZipEntryInfo {
    std::string name;  // as stored, with "/"
    std::uint64_t compressedSize = 0;
    std::uint64_t size = 0;
    std::int64_t modifyTime = 0;  // seconds since 1970, from the entry's local DOS time
    bool folder = false;
};

// Names go to the library in batches of this many, with a progress step and a cancel
// poll after each batch.
inline constexpr int kZipBatchSize = 5;

// Packs the files named relative to the root folder into the archive, each stored under
// its relative name with "/" and its modification time, deflated at level 9; no folder
// entries. Without update the archive is made anew; with it, an existing archive keeps
// its entries and an entry of the same name is replaced. A named file that does not
// exist is left out. Cancelling discards the run: no archive is written.
ZipRun ZipAddFiles(const std::string& archive, const std::string& root, const std::vector<std::string>& names,
                   bool update, Progress* progress);

// Every entry of the archive, in archive order. An archive with an unsafe entry is
// refused as a whole (UnsafeEntry, the entry's name as detail).
ZipRun ZipListEntries(const std::string& archive, std::vector<ZipEntryInfo>* entries);

// Extracts the entries named (matched ignoring case and separator) into the target
// folder, overwriting what is there and restoring each entry's time. An archive with
// any unsafe entry writes nothing at all. A link planted in the folder that leads out of
// it, as the entry's file or as a folder on its way, is refused, never replaced nor
// followed: the extraction stops there with UnsafeEntry, nothing is written through the
// link, and the entries extracted before it stay. Every file is written through a
// temporary file beside it and renamed over it.
ZipRun ZipExtractEntries(const std::string& archive, const std::string& targetFolder,
                         const std::vector<std::string>& names, Progress* progress);

// The entry's name as a relative path with "/", or "" when it is not safe to extract.
std::string SafeZipEntryName(const std::string& name);

}  // namespace platform
