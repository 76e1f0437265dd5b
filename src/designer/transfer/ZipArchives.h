#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class Progress;
}

// The archive runs of the designer on the zip library. Results: 0 success, 1 nothing to
// do, 2 cancelled in the progress window; 3 to 5 (a library file missing, of the wrong
// version or not loadable) cannot happen with the library linked in; 6 the library failed
// and 7 the archive holds an entry that would leave the target folder (each reported by
// a message naming the archive).
namespace ZipRunMode {
inline constexpr int Pack = 0;
inline constexpr int Extract = 1;
inline constexpr int List = 2;
inline constexpr int Update = 3;
inline constexpr int UpdateAll = 4;
}  // namespace ZipRunMode

// Packs (modes 0, 3, 4) the files of the list, extracts (mode 1) the entries the list
// names, each line cut at its first TAB (the list keeps the cut lines), or lists (mode
// 2) the archive into the list, one listing line per entry. Names are relative to the
// root folder; nothing depends on the current folder.
int RunZipDll(std::vector<std::string>& list, const std::string& archive, int mode, const std::string& rootFolder,
              platform::Progress* progress);

// One line of the archive listing: the path, the compressed size, the date as
// day-month-year and the time as hour:minute, TAB-separated, in local time.
std::string ZipListingLine(const std::string& name, std::uint64_t compressedSize, std::int64_t modifyTime);
// The path of a listing line: the text before its first TAB.
std::string ZipListingPath(const std::string& line);
