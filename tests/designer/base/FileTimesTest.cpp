/*
 * Checks reading and setting a file's modification time, using the POSIX calls utimensat and stat
 * as an independent view of the stamps.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>

#include "designer/base/FileTimes.h"
#include "support/TempDir.h"

TEST(FileTimesTest, TimesAreWholeSecondsAndSetWithoutTouchingTheAccessTime)
{
    test::TempDir dir;
    const std::filesystem::path file = dir.Write("a.txt", "a");
    // The access time comes first, then the modification time; its 0.7 seconds must be cut off, as
    // rounding would give 1001.
    const struct timespec times[2] = {{1000, 0}, {1000, 700000000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    std::int64_t time = 0;
    ASSERT_EQ(GetFileModifyTime(file.string(), &time), 1);
    EXPECT_EQ(time, 1000);
    const std::int64_t wanted = 5000;
    ASSERT_TRUE(SetFileModifyTime(file.string(), &wanted));
    struct stat info;
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mtime, 5000);
    // Still the value set by utimensat above.
    EXPECT_EQ(info.st_atime, 1000);
    std::int64_t untouched = 7;
    EXPECT_EQ(GetFileModifyTime((dir.Path() / "none").string(), &untouched), 0);
    EXPECT_EQ(untouched, 7);
    EXPECT_FALSE(SetFileModifyTime((dir.Path() / "none").string(), nullptr));
}

