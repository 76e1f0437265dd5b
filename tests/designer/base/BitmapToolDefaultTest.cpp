/*
 * Checks which image editor becomes the default for a given set of programs on the search path,
 * and when a stored tool name is replaced by that default.
 */
#include "designer/base/BitmapToolDefault.h"

#include <gtest/gtest.h>

#include "support/SearchPath.h"

namespace {

TEST(BitmapToolDefaultTest, TheFirstImageEditorOnThePathIsTheDefault)
{
    // The order of this list does not decide: pinta stands second and still wins.
    const test::SearchPath path({"mtpaint", "pinta", "kolourpaint"});
    EXPECT_EQ(DefaultBitmapTool(), "pinta");
}

TEST(BitmapToolDefaultTest, WithoutAnImageEditorTheDefaultIsEmpty)
{
    const test::SearchPath path({"mspaint.exe", "xdg-open"});
    EXPECT_EQ(DefaultBitmapTool(), "");
}

TEST(BitmapToolDefaultTest, TheFormerWindowsDefaultIsReadAsThisSystemsDefault)
{
    const test::SearchPath path({"krita"});
    // The old name is recognised in either case, but other names, even an empty one, pass through
    // unchanged.
    EXPECT_EQ(ResolvedBitmapTool("mspaint.exe"), "krita");
    EXPECT_EQ(ResolvedBitmapTool("MSPaint.EXE"), "krita");
    EXPECT_EQ(ResolvedBitmapTool("gimp"), "gimp");
    EXPECT_EQ(ResolvedBitmapTool(""), "");
}

TEST(BitmapToolDefaultTest, AnInstalledWindowsProgramOfThatNameIsKept)
{
    const test::SearchPath path({"mspaint.exe", "krita"});
    EXPECT_EQ(ResolvedBitmapTool("mspaint.exe"), "mspaint.exe");
}

}  // namespace
