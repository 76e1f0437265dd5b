/*
 * Checks GetFileModifyTime on files in a temporary folder: an existing file gives 1 and its stamp
 * in seconds since 1970, a failed lookup gives 0 and leaves the caller's value alone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>

#include "designer/base/FileTimes.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(GetFileModifyTime, GivesSecondsSince1970)
{
    test::TempDir dir;
    const fs::path file = dir.Write("Plant.PRJ", "x");
    // 2001-09-09 01:46:40 UTC, set on the file, independent of the clock and the zone.
    const auto when = std::chrono::sys_seconds(std::chrono::seconds(1000000000));
    fs::last_write_time(file, std::chrono::file_clock::from_sys(when));
    std::int64_t time = -1;
    // The file was written as Plant.PRJ, so the lookup has to ignore case to succeed.
    EXPECT_EQ(GetFileModifyTime((dir.Path() / "plant.prj").string(), &time), 1);
    EXPECT_EQ(time, 1000000000);
}

TEST(GetFileModifyTime, AMissingFileLeavesTheTime)
{
    test::TempDir dir;
    fs::create_directories(dir.Path() / "folder");
    std::int64_t time = 7;
    EXPECT_EQ(GetFileModifyTime((dir.Path() / "missing.prj").string(), &time), 0);
    // A folder exists on disk, yet must be refused like a missing name.
    EXPECT_EQ(GetFileModifyTime((dir.Path() / "folder").string(), &time), 0);
    EXPECT_EQ(time, 7);
}

}  // namespace
