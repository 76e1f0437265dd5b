/*
 * Checks how colours and palette indexes are turned into one another: the nearest entry for a
 * colour, index fields moved from an old palette to a new one, indexes turned into colours for
 * screen or printer, and indexes limited by the current panel. Several of these functions read a
 * global project palette or model context when no palette is passed. The scoped guards install
 * those globals for one test and reset them to null, because other tests expect none to be
 * installed. The recording classes stand in for the progress display and the mask remapper, so a
 * remap of a whole project can be checked by what it reported.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "designer/app/PaletteProjectColors.h"
#include "designer/base/Palette.h"
#include "designer/model/MaskData.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OnePanel.h"
#include "designer/model/PaletteColors.h"
#include "designer/model/ProjectData.h"
#include "platform/Progress.h"

namespace {

CPalette PaletteOf(std::vector<PaletteEntry> entries)
{
    CPalette palette;
    palette.CreatePalette(std::move(entries));
    return palette;
}

// 256 entries, entry i = (i, 0, 0).
CPalette RedRamp()
{
    std::vector<PaletteEntry> entries(256);
    // Green and blue stay 0 from the value-initialised vector, so the nearest entry to a pure red
    // of value r is index r itself.
    for (int i = 0; i < 256; ++i)
        entries[i].red = static_cast<uint8_t>(i);
    return PaletteOf(entries);
}

class PanelContext : public ModelContext {
public:
    // Sets the colour count alone; the panel lives inside the context, so the pointer from
    // GetCurrentPanel is valid as long as the context is.
    explicit PanelContext(int colors) { m_panel.m_colors = colors; }
    const COnePanel* GetCurrentPanel() const override { return &m_panel; }

private:
    COnePanel m_panel;
};

// Declare it after the context it installs: locals are destroyed in reverse order, so the global
// pointer is reset before the context goes away.
class ScopedContext {
public:
    explicit ScopedContext(ModelContext& context) { SetModelContext(&context); }
    ~ScopedContext() { SetModelContext(nullptr); }
};

// Holds a pointer and no copy, so the palette has to be declared before the guard and outlive it.
class ScopedProjectPalette {
public:
    explicit ScopedProjectPalette(const CPalette* palette) { SetProjectPalette(palette); }
    ~ScopedProjectPalette() { SetProjectPalette(nullptr); }
};

TEST(PaletteColorsTest, NearestColourIsTheSquaredDistanceWithTheLowestIndexWinningTies)
{
    // Index 2 repeats index 0 to show that the first of two equal entries wins, and index 4 lies
    // near black to compete with the pure colours.
    const CPalette palette =
        PaletteOf({{20, 0, 0, 0}, {0, 20, 0, 0}, {20, 0, 0, 0}, {0, 0, 200, 0}, {3, 4, 0, 0}});
    struct Case {
        uint32_t colorRef;
        int nearest;
    };
    // Distances are sums of squared channel differences. For (10, 14, 0) entry 0 is 100 + 196 =
    // 296 away, entry 4 is 49 + 100 = 149 and entry 1 is 136, so 1 wins.
    const Case cases[] = {
        {MakeColorRef(20, 0, 0), 0},     // exact, and again at index 2
        {MakeColorRef(0, 20, 0), 1},     // exact
        {MakeColorRef(10, 10, 0), 4},    // 0 and 1 both 200 away, 4 only 85
        {MakeColorRef(10, 14, 0), 1},    // 0 and 4 lose to 1 (100 + 36)
        {MakeColorRef(13, 7, 0), 0},     // 0: 49 + 49 beats 4: 100 + 9
        {MakeColorRef(0, 0, 150), 3},    // blue
        {0xFF000014u, 0},                // the high byte is no colour
        {MakeColorRef(255, 255, 255), 3},  // 255² + 255² + 55² is the least
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetNearestPaletteColor(palette, c.colorRef), c.nearest) << std::hex << c.colorRef;

    // Exact ties between different entries: the lowest index.
    const CPalette tie = PaletteOf({{20, 0, 0, 0}, {0, 20, 0, 0}, {0, 0, 20, 0}});
    EXPECT_EQ(GetNearestPaletteColor(tie, MakeColorRef(0, 0, 0)), 0);
    // Entries 1 and 2 are both 200 away and entry 0 is 600 away, so the lower of the tied pair, 1,
    // is returned.
    EXPECT_EQ(GetNearestPaletteColor(tie, MakeColorRef(0, 10, 10)), 1);
    EXPECT_EQ(GetNearestPaletteColor(tie, MakeColorRef(10, 0, 10)), 0);
    // An empty palette also answers 0, so a result of 0 does not prove that a matching entry
    // exists.
    EXPECT_EQ(GetNearestPaletteColor(CPalette(), MakeColorRef(10, 0, 10)), 0);
}

TEST(PaletteColorsTest, NearestProjectColourIsZeroWithoutAProjectPalette)
{
    // The overload without a palette argument searches the project palette; this call must come
    // before the guard below installs one.
    EXPECT_EQ(GetNearestPaletteColor(MakeColorRef(200, 0, 0)), 0);
    const CPalette ramp = RedRamp();
    ScopedProjectPalette project(&ramp);
    EXPECT_EQ(GetNearestPaletteColor(MakeColorRef(200, 0, 0)), 200);
}

TEST(PaletteColorsTest, RemapKeepsNoColourAndTreatsIndexesOutsideTheOldPaletteAsZero)
{
    std::vector<PaletteEntry> oldEntries(256);
    // Entry 0 is blue and not black, so falling back to entry 0 (new index 2) can be told apart
    // from mapping a black entry (new index 0).
    oldEntries[0] = {0, 0, 255, 0};
    oldEntries[5] = {255, 0, 0, 0};
    oldEntries[6] = {0, 255, 0, 0};
    const CPalette oldPalette = PaletteOf(oldEntries);
    const CPalette newPalette = PaletteOf({{0, 0, 0, 0}, {250, 0, 0, 0}, {0, 0, 250, 0}, {0, 250, 0, 0}});

    // 0xFFFF means no colour and must survive the remap, although as a number it also lies outside
    // the 256 entries. That is why it cannot be handled like 300 below.
    int32_t none = 0xFFFF;
    int32_t red = 5;
    int32_t green = 6;
    int32_t beyond = 300;
    int32_t negative = -3;
    int32_t black = 7;
    // The remap writes through these pointers, so the variables themselves change. Red 5 is (255,
    // 0, 0), whose nearest new entry is (250, 0, 0) at index 1.
    std::vector<int32_t*> fields{&none, &red, &green, &beyond, &negative, &black};
    RemapPaletteIndexes(&oldPalette, &newPalette, fields);
    EXPECT_EQ(none, 0xFFFF);
    EXPECT_EQ(red, 1);
    EXPECT_EQ(green, 3);
    EXPECT_EQ(beyond, 2);  // entry 0's blue
    EXPECT_EQ(negative, 2);
    EXPECT_EQ(black, 0);

    // The overload for 16 bit fields keeps the same no-colour value.
    uint16_t word = 0xFFFF;
    uint16_t word5 = 5;
    std::vector<uint16_t*> words{&word, &word5};
    RemapPaletteIndexes(&oldPalette, &newPalette, words);
    EXPECT_EQ(word, 0xFFFF);
    EXPECT_EQ(word5, 1);
}

TEST(PaletteColorsTest, RemapWithoutPalettesChangesNothing)
{
    const CPalette ramp = RedRamp();
    int32_t index = 9;
    std::vector<int32_t*> fields{&index};
    RemapPaletteIndexes(nullptr, &ramp, fields);
    RemapPaletteIndexes(&ramp, nullptr, fields);
    const CPalette empty;
    // A nearest search in an empty palette answers 0, so the field would become 0 here if the
    // remap ran instead of returning early.
    RemapPaletteIndexes(&ramp, &empty, fields);
    EXPECT_EQ(index, 9);
}

TEST(PaletteColorsTest, IndexToColourIsThePaletteIndexFormExceptOnAPrinter)
{
    const CPalette palette = PaletteOf({{1, 2, 3, 0}, {0x10, 0x20, 0x30, 0}});
    // Off the printer the result is 0x01000000 plus the low 16 bits of the index, and the palette
    // is not consulted. 0x1FFFF therefore gives 0x0100FFFF.
    EXPECT_EQ(PaletteIndexToColor(1, ColorDevice::None, &palette), 0x01000001u);
    EXPECT_EQ(PaletteIndexToColor(1, ColorDevice::Screen, &palette), 0x01000001u);
    EXPECT_EQ(PaletteIndexToColor(0x1FFFF, ColorDevice::Screen), 0x0100FFFFu);
    // A printer gets the real colour with red in the low byte: (0x10, 0x20, 0x30) becomes
    // 0x00302010. Indexes outside the two entries use entry 0.
    EXPECT_EQ(PaletteIndexToColor(1, ColorDevice::Printer, &palette), 0x00302010u);
    EXPECT_EQ(PaletteIndexToColor(2, ColorDevice::Printer, &palette), 0x00030201u);  // entry 0
    EXPECT_EQ(PaletteIndexToColor(-1, ColorDevice::Printer, &palette), 0x00030201u);

    ScopedProjectPalette project(&palette);
    EXPECT_EQ(PaletteIndexToColor(1, ColorDevice::Printer), 0x00302010u);
}

TEST(PaletteColorsTest, ColourRefsBecomeQtColoursThroughThePalette)
{
    const CPalette palette = PaletteOf({{1, 2, 3, 0}, {0x10, 0x20, 0x30, 0}});
    // The two formats keep red at opposite ends, the low byte in a colour ref and bits 16 to 23 in
    // a QRgb, so the conversion swaps red and blue.
    EXPECT_EQ(ColorRefToQRgb(0x00302010u), qRgb(0x10, 0x20, 0x30));
    EXPECT_EQ(ColorRefToQRgb(PaletteIndexForm(1), &palette), qRgb(0x10, 0x20, 0x30));
    EXPECT_EQ(QRgbToColorRef(qRgb(0x10, 0x20, 0x30)), 0x00302010u);
}

TEST(PaletteColorsTest, PanelColoursStayBelowThePanelsColourCount)
{
    PanelContext sixteen(16);
    ScopedContext scope(sixteen);
    // With 16 colours the valid indexes are 0 to 15; a value outside them is replaced by the
    // second argument.
    EXPECT_EQ(ClampPanelColor(15, 3), 15);
    EXPECT_EQ(ClampPanelColor(16, 3), 3);
    EXPECT_EQ(ClampPanelColor(-1, 3), 3);
    EXPECT_EQ(ClampPanelColor(0xFFFF, 0), 0);

    // The second argument is the colour returned for an index out of range. A third argument of -1
    // takes the panel's count, while 256 replaces it, which makes index 16 valid. A negative index
    // fails under both.
    EXPECT_EQ(GetPanelColorRgb(15, 0x00C0C0C0, -1, ColorDevice::Screen), 0x0100000Fu);
    EXPECT_EQ(GetPanelColorRgb(16, 0x00C0C0C0, -1, ColorDevice::Screen), 0x00C0C0C0u);
    EXPECT_EQ(GetPanelColorRgb(16, 0x00C0C0C0, 256, ColorDevice::Screen), 0x01000010u);
    EXPECT_EQ(GetPanelColorRgb(-1, 0x00C0C0C0, 256, ColorDevice::Screen), 0x00C0C0C0u);
}

TEST(PaletteColorsTest, WithoutAPanelTheFullPaletteCounts)
{
    // Relies on no model context being installed, so a guard left over from another test would
    // change the count.
    EXPECT_EQ(CurrentPanelColorCount(), 256);
    EXPECT_EQ(ClampPanelColor(255, 0), 255);
    EXPECT_EQ(ClampPanelColor(256, 0), 0);
}

class RecordingProgress : public platform::Progress {
public:
    void SetRange(int lower, int upper) override
    {
        this->lower = lower;
        this->upper = upper;
    }
    void SetPosition(int) override {}
    void Step() override { ++steps; }
    void SetStatusText(const std::string&, int) override {}
    bool CheckCancel() override { return false; }
    // Starting at -1 shows that SetRange was really called, since the expected lower bound is 0.
    int lower = -1;
    int upper = -1;
    int steps = 0;
};

class RecordingMasks : public MaskColorRemapper {
public:
    void RemapMaskColors(const CMaskData& entry, const CPalette* oldPalette, const CPalette* newPalette) override
    {
        seen.push_back(&entry);
        palettesGiven = palettesGiven && oldPalette && newPalette;
    }
    std::vector<const CMaskData*> seen;
    // Turns false at the first call that lacks a palette and stays so. It is also true when no
    // call was made, so check the size of seen as well.
    bool palettesGiven = true;
};

TEST(PaletteColorsTest, ProjectColoursMoveInTheProjectListsAndEveryMask)
{
    const CPalette oldPalette = RedRamp();
    const CPalette newPalette = PaletteOf({{0, 0, 0, 0}, {100, 0, 0, 0}, {200, 0, 0, 0}});
    CProjectData project;
    project.m_masks.push_back(std::make_unique<CMaskData>());
    project.m_masks.push_back(std::make_unique<CMaskData>());
    // Old index 190 is red 190, which is 10 from new entry 2 (200) and 90 from entry 1 (100), so
    // it becomes 2.
    project.m_projInfo.m_gridColor = 190;
    project.m_projInfo.m_errorColor1 = 0xFFFF;

    RecordingProgress progress;
    RecordingMasks masks;
    RemapProjectColors(&oldPalette, &newPalette, project, masks, progress);
    EXPECT_EQ(project.m_projInfo.m_gridColor, 2);
    EXPECT_EQ(project.m_projInfo.m_errorColor1, 0xFFFF);
    ASSERT_EQ(masks.seen.size(), 2u);
    // Comparing addresses proves that the project's own mask entries were passed, in list order.
    EXPECT_EQ(masks.seen[0], project.m_masks[0].get());
    EXPECT_EQ(masks.seen[1], project.m_masks[1].get());
    EXPECT_TRUE(masks.palettesGiven);
    EXPECT_EQ(progress.lower, 0);
    EXPECT_EQ(progress.upper, 3);
    EXPECT_EQ(progress.steps, 4);
}

}  // namespace
