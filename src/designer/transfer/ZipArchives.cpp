/*
 * Runs one archive job by mode and turns the outcome into a result code and, on failure, a
 * message. RunZipDll sends listing to ListArchive; the other modes either pack the given files or
 * extract the named entries. The list is input for packing and extraction but output for listing,
 * so lines from a listing can be passed back for extraction.
 */
#include "designer/transfer/ZipArchives.h"

#include <ctime>

#include "designer/base/TextResources.h"
#include "platform/Format.h"
#include "platform/ZipArchive.h"

namespace {

bool IsPackMode(int mode)
{
    return mode == ZipRunMode::Pack || mode == ZipRunMode::Update || mode == ZipRunMode::UpdateAll;
}

void ReportFailure(const platform::ZipRun& run, const std::string& archive)
{
    using platform::MessageStyle::IconError;
    // Other results, such as cancellation or nothing to do, pass without a message.
    if (run.result == platform::ZipResult::UnsafeEntry)
        MessageBoxById(45400, {archive, run.detail}, IconError);
    else if (run.result == platform::ZipResult::Failed)
        MessageBoxById(45401, {archive, run.detail}, IconError);
}

int ListArchive(std::vector<std::string>& list, const std::string& archive)
{
    std::vector<platform::ZipEntryInfo> entries;
    const platform::ZipRun run = platform::ZipListEntries(archive, &entries);
    ReportFailure(run, archive);
    if (run.result != platform::ZipResult::Ok)
        return run.result;
    // Lines are appended, so entries already in the list stay in front.
    for (const platform::ZipEntryInfo& entry : entries)
        list.push_back(ZipListingLine(entry.name, entry.compressedSize, entry.modifyTime));
    return 0;
}

}  // namespace

std::string ZipListingPath(const std::string& line)
{
    // Without a TAB, find gives npos and the whole line is kept.
    return line.substr(0, line.find('\t'));
}

std::string ZipListingLine(const std::string& name, std::uint64_t compressedSize, std::int64_t modifyTime)
{
    const time_t time = static_cast<time_t>(modifyTime);
    struct tm local {};
    localtime_r(&time, &local);
    // tm_mon counts from 0 and tm_year from 1900: 5 March 2024 is held as 2 and 124 and printed as
    // 05-03-24.
    return platform::FormatText("%s\t%llu\t%02u-%02u-%02u\t%02u:%02u",
                                {name, static_cast<unsigned long long>(compressedSize), unsigned(local.tm_mday),
                                 unsigned(local.tm_mon + 1), unsigned(local.tm_year % 100), unsigned(local.tm_hour),
                                 unsigned(local.tm_min)});
}

int RunZipDll(std::vector<std::string>& list, const std::string& archive, int mode, const std::string& rootFolder,
              platform::Progress* progress)
{
    if (mode == ZipRunMode::List)
        return ListArchive(list, archive);
    platform::ZipRun run;
    if (IsPackMode(mode)) {
        // Update and UpdateAll reach the library with the same flag.
        run = platform::ZipAddFiles(archive, rootFolder, list, mode != ZipRunMode::Pack, progress);
    } else {
        for (std::string& line : list)
            line = ZipListingPath(line);
        run = platform::ZipExtractEntries(archive, rootFolder, list, progress);
    }
    ReportFailure(run, archive);
    return run.result;
}
