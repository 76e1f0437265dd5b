/*
 * Checks the byte layout of CPwdDef, its defaults and its handling of bad input. The tests move
 * settings through a platform::Archive: one made without arguments collects the stored bytes, one
 * made over a span loads from it, and the same Serialize call serves both directions. kSettings is
 * the shared reference: compared after storing, read back on loading and cut short for the failure
 * test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <span>

#include "designer/model/PwdDef.h"
#include "platform/Archive.h"
#include "platform/ArchiveGolden.h"

using test::Ascii;
using test::Bytes;
using test::Cat;
using test::Hex;

namespace {

Bytes Store(CPwdDef& settings)
{
    platform::Archive archive;
    settings.Serialize(archive);
    return archive.Bytes();
}

// User limit 20, mask 7, block "PWB", tag "LEV", mode 1, flags 1.
const Bytes kSettings = Cat(Hex("14 00 00 00  07 00 00 00  03"), Ascii("PWB"), Hex("03"), Ascii("LEV"),
                            Hex("01 00 00 00  01 00 00 00"));

}  // namespace

TEST(PwdDef, Defaults)
{
    CPwdDef settings;
    // The second word is 0xFDE8, so the default mask number is 65000. Both strings are empty and
    // take a single zero length byte each, and the flags are 3.
    EXPECT_EQ(Store(settings), Hex("00 00 00 00  E8 FD 00 00  00  00  00 00 00 00  03 00 00 00"));
    EXPECT_TRUE(settings.IsDigitsOnly());
    EXPECT_EQ(settings.UserNameLength(), 12);
}

TEST(PwdDef, StoresAndLoadsInOrder)
{
    CPwdDef settings;
    settings.m_userLimit = 20;
    settings.m_maskNumber = 7;
    settings.m_blockName = "PWB";
    settings.m_tagName = "LEV";
    settings.m_mode = 1;
    settings.m_flags = 1;
    EXPECT_EQ(Store(settings), kSettings);
    EXPECT_EQ(settings.UserNameLength(), 10);

    CPwdDef loaded;
    platform::Archive archive{std::span<const uint8_t>(kSettings)};
    loaded.Serialize(archive);
    EXPECT_TRUE(archive.AtEnd());
    EXPECT_EQ(loaded, settings);

    loaded.SetDefaults();
    EXPECT_EQ(loaded, CPwdDef());
}

TEST(PwdDef, EveryCutThrows)
{
    // The loop stops before the full 24 bytes, which load without an error. Cut 9, for one, keeps
    // the block name's length byte 3 but none of its characters.
    for (size_t cut = 0; cut < kSettings.size(); ++cut) {
        const Bytes prefix(kSettings.begin(), kSettings.begin() + static_cast<std::ptrdiff_t>(cut));
        platform::Archive archive{std::span<const uint8_t>(prefix)};
        CPwdDef settings;
        EXPECT_THROW(settings.Serialize(archive), platform::ArchiveError) << "cut at " << cut;
    }
}

// Damaged or foreign settings cannot ask for more slots than the panel keeps.
TEST(PwdDef, ALoadedUserLimitStopsAt0And500)
{
    const struct {
        int32_t stored;
        int32_t loaded;
    } cases[] = {{0, 0}, {20, 20}, {500, 500}, {501, 500}, {70000, 500}, {INT32_MAX, 500}, {-1, 0}, {INT32_MIN, 0}};
    for (const auto& c : cases) {
        CPwdDef settings;
        settings.m_userLimit = c.stored;
        const Bytes bytes = Store(settings);
        CPwdDef loaded;
        platform::Archive archive{std::span<const uint8_t>(bytes)};
        loaded.Serialize(archive);
        EXPECT_EQ(loaded.m_userLimit, c.loaded) << c.stored;
    }
}
