#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "designer/app/PaletteChange.h"
#include "designer/base/Palette.h"
#include "designer/base/TextResources.h"
#include "designer/model/MaskData.h"
#include "designer/model/ModelContext.h"
#include "designer/model/ProjectData.h"
#include "platform/Progress.h"
#include "designer/editor/EnglishTexts.h"
#include "support/ScriptedMessageSink.h"

namespace {

// Notes which masks were asked to move their colours.
class RecordingRemapper : public MaskColorRemapper {
public:
    // Leaves the mask as it is and notes its name, so the tests can tell whether and for which
    // masks a remap was requested.
    void RemapMaskColors(const CMaskData& entry, const CPalette*, const CPalette*) override
    {
        remapped.push_back(entry.m_fileName);
    }
    std::vector<std::string> remapped;
};

class QuietProgress : public platform::Progress {
public:
    void SetRange(int, int) override {}
    void SetPosition(int) override {}
    void Step() override {}
    void SetStatusText(const std::string&, int) override {}
    // Reports no cancel request, so a change cannot be broken off halfway by the progress display.
    bool CheckCancel() override { return false; }
};

// All entries share one grey value, so reading a single entry is enough to tell which palette is
// in force.
CPalette Filled(int count, uint8_t value)
{
    CPalette palette;
    palette.CreatePalette(std::vector<PaletteEntry>(static_cast<size_t>(count), PaletteEntry{value, value, value, 0}));
    return palette;
}

class PaletteChangeTest : public testing::Test {
protected:
    PaletteChangeTest()
    {
        // The members are already built when the constructor body runs, so the address of context
        // is valid here. The destructor body clears it before the members go.
        SetModelContext(&context);
        auto mask = std::make_unique<CMaskData>();
        mask->m_fileName = "start.msk";
        project.m_masks.push_back(std::move(mask));
        project.m_paletteFile = "old.pvf";
    }
    ~PaletteChangeTest() override { SetModelContext(nullptr); }

    int Apply(const CPalette& working, int choice)
    {
        PaletteChange change;
        // Holds just a pointer, so the caller's palette must live until the call returns.
        change.working = &working;
        change.paletteSize = 16;
        change.paletteFile = "new.pvf";
        change.choice = choice;
        return ApplyPaletteChange(change, project, projectPalette, masks, progress, nullptr, {});
    }

    test::EnglishTexts texts;
    ModelContext context;
    test::ScriptedMessageSink messages;
    CProjectData project;
    CPalette projectPalette = Filled(256, 10);
    RecordingRemapper masks;
    QuietProgress progress;
};

TEST_F(PaletteChangeTest, NearestColoursRemapEveryMaskAndTakeTheNewPalette)
{
    const CPalette working = Filled(256, 200);
    EXPECT_EQ(Apply(working, 0), 1);
    EXPECT_EQ(masks.remapped, std::vector<std::string>{"start.msk"});
    EXPECT_EQ(projectPalette.GetEntry(5).red, 200);
    // The 16 comes from paletteSize in the request and not from the palette, which has 256
    // entries.
    EXPECT_EQ(project.m_paletteColorCount, 16);
    EXPECT_EQ(project.m_paletteFile, "new.pvf");
    EXPECT_TRUE(context.IsProjectModified());
}

TEST_F(PaletteChangeTest, KeptIndexesTakeTheNewPaletteWithoutRemapping)
{
    const CPalette working = Filled(256, 200);
    // Index 5 in a mask stays index 5 and takes on whatever colour the new palette has there,
    // hence no remapping.
    EXPECT_EQ(Apply(working, 1), 1);
    EXPECT_TRUE(masks.remapped.empty());
    EXPECT_EQ(projectPalette.GetEntry(5).red, 200);
}

TEST_F(PaletteChangeTest, AnotherEntryCountIsRefusedAndChangesNothing)
{
    // Sixteen entries agree with the requested paletteSize, yet the change is refused: what counts
    // is the 256 entries of the project palette.
    const CPalette working = Filled(16, 200);
    EXPECT_EQ(Apply(working, 0), 0);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts().front(), LoadResString(468));
    EXPECT_TRUE(masks.remapped.empty());
    EXPECT_EQ(projectPalette.GetEntry(5).red, 10);
    EXPECT_EQ(project.m_paletteColorCount, CProjectData::kDefaultPaletteColorCount);
    EXPECT_EQ(project.m_paletteFile, "old.pvf");
    EXPECT_FALSE(context.IsProjectModified());
}

}  // namespace
