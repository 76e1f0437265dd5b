/*
 * Checks what happens to a project when another panel type is chosen: the masks take the new
 * resolution, connections are added or removed together with their blocks, and the new type,
 * memory and font size are stored. The resolution comes first, then the connections, then the
 * panel type, and a refusal at either of the first two keeps the type as it was. The fixture opens
 * a real project and replaces the mask documents, the warning beep and the message answers with
 * recorders. Answers must be queued before the call that asks the questions.
 */
#include "ProjectLifecycleTestSupport.h"

#include "designer/app/PanelTypeChange.h"
#include "designer/model/OneLink.h"
#include "support/CaseNames.h"

using namespace lifecycletest;

namespace {

// Marks an unused slot among a block's four links; other values are indexes into the project's
// connections.
constexpr uint16_t kNone = COneBlockInfo::kNoLink;

// A mask that records the sizes it takes and where it is saved.
class SizedMask : public MaskDocument {
public:
    SizedMask(std::string name, int mode) : fileName(std::move(name)), mode(mode) {}
    std::string GetMaskFileName() const override { return fileName; }
    bool IsModified() const override { return false; }
    bool IsConverted() const override { return false; }
    bool Save() override { return true; }
    // Reports success without writing a file, so these tests follow the path where saving works.
    bool SaveToPath(const std::string& path) override
    {
        savedTo.push_back(path);
        return true;
    }
    void Close() override { closed = true; }
    int GetMaskMode() const override { return mode; }
    void ResizeMask(int width, int height, int sizeAttribute) override
    {
        sizes.push_back({width, height, sizeAttribute});
    }

    std::string fileName;
    int mode;
    bool closed = false;
    std::vector<std::string> savedTo;
    std::vector<std::array<int, 3>> sizes;
};

// Every mask is closed and opened for the caller, except "open.msk".
class SizedMasks : public MaskDocuments {
public:
    // Documents are matched to project entries by file name. The flag tells the caller whether the
    // mask was opened for it, and so whether it has to close it again. An unknown name gives null
    // and false.
    MaskDocument* GetMaskDocument(const CMaskData& entry, const std::string&, bool* openedHere) override
    {
        for (auto& mask : masks)
            if (mask->fileName == entry.m_fileName) {
                *openedHere = mask->fileName != "open.msk";
                return mask.get();
            }
        *openedHere = false;
        return nullptr;
    }
    void UpdateMaskViews(int objectFlags, bool rescale) override { updates.push_back({objectFlags, rescale}); }
    SizedMask& Add(const std::string& name, int mode = 0)
    {
        masks.push_back(std::make_unique<SizedMask>(name, mode));
        // The reference stays valid when more masks are added, because the vector moves the
        // pointers and not the masks.
        return *masks.back();
    }

    std::vector<std::unique_ptr<SizedMask>> masks;
    std::vector<std::pair<int, bool>> updates;
};

// A new project of panel type 8 (320 x 240, two slots and one system port) with one
// connection, beside a panel type 9 that allows its own resolution; PLC 42 is the first
// of the catalogue with baud ids 5 and 6.
class PanelTypeChangeTest : public LifecycleTest {
protected:
    void SetUp() override
    {
        // Must run first, as the rest of this set-up works on the application it prepares.
        LifecycleTest::SetUp();
        COnePanel& eight = const_cast<COnePanel&>(*App().PlcSetup().FindPanelByType(8));
        eight.m_width = 320;
        eight.m_height = 240;
        // The high byte 0x0E is 14, the font size expected after a change to this panel.
        eight.m_defaultFontPair = 0x0E05;
        auto nine = Panel(9);
        // This flag lets a project keep a chosen resolution; without it, -1 is stored for width
        // and height.
        nine->m_features |= COnePanel::kOwnResolution;
        nine->m_slots = 3;
        App().PlcSetup().AddPanel(std::move(nine));
        const_cast<COnePlc&>(*App().PlcSetup().GetPlcs().front()).m_baudIds = {5, 6};
        NewProject(Folder("Plant"), "Line.prj");
        ASSERT_TRUE(App().IsProjectOpen());
        Project().m_projInfo.m_panelType = 8;
        // The cached panel still belongs to the type the project was created with; dropping it
        // makes the next lookup use type 8.
        App().SetCurrentPanelCache(nullptr);
        App().InstallMaskDocuments(&m_masks);
        App().InstallWarningBeep([this] { ++m_beeps; });
        // Creating the project may leave the modified mark and messages behind; clearing both lets
        // a test see its own effects alone.
        App().SetProjectModified(false);
        m_sink.Clear();
    }
    // The entry in the project and the document share the name but have separate modes, since the
    // two modes have different effects on a resize.
    void AddMask(const std::string& name, int entryMode = 0, int documentMode = 0)
    {
        auto entry = std::make_unique<CMaskData>();
        entry->m_fileName = name;
        entry->m_mode = entryMode;
        Project().m_masks.push_back(std::move(entry));
        m_masks.Add(name, documentMode);
    }
    void AddBlock(const std::string& name, int type, std::array<uint16_t, 4> links)
    {
        auto block = std::make_unique<COneBlockInfo>();
        block->m_name = name;
        block->m_type = type;
        block->m_links = links;
        Project().m_blocks.push_back(std::move(block));
    }
    // Replaces the existing connections, so the count is exact and indexes run from 0 to count -
    // 1. They refer to PLC 42, so the question about a removal can name it.
    void SetConnections(int count)
    {
        auto& links = Project().m_projInfo.m_links;
        links.clear();
        for (int i = 0; i < count; ++i) {
            links.push_back(std::make_unique<COneLink>());
            links.back()->m_plcId = 42;
        }
    }
    std::vector<std::string> BlockNames() const
    {
        std::vector<std::string> names;
        for (const auto& block : m_app->GetProjectData().m_blocks)
            names.push_back(block->m_name);
        return names;
    }
    // The memory values are fixed at 3 and 16, which the test of the stored choice expects. The
    // panel pointer is looked up by type, so use a type the fixture has added.
    PanelTypeChoice Choice(int type, int connections, int width, int height) const
    {
        PanelTypeChoice choice;
        choice.panel = m_app->PlcSetup().FindPanelByType(type);
        choice.memoryChoice = 3;
        choice.memorySize = 16;
        choice.connections = connections;
        choice.maxConnections = 4;
        choice.width = width;
        choice.height = height;
        return choice;
    }

    SizedMasks m_masks;
    int m_beeps = 0;
};

TEST_F(PanelTypeChangeTest, RaisingTheConnectionsFromOneToThreeAppendsTwoForTheFirstCataloguePlc)
{
    PanelTypeChoice choice = Choice(8, 3, 320, 240);
    EXPECT_EQ(PanelTypeChange(App()).Apply(choice), PanelTypeChange::Result::Done);
    const auto& links = Project().m_projInfo.m_links;
    ASSERT_EQ(links.size(), 3u);
    // Starts at 1 because connection 0 came with the new project. The appended ones take 5, the
    // first of the baud ids {5, 6}.
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(links[i]->m_plcId, 42);
        EXPECT_EQ(links[i]->m_baudId, 5);
    }
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST_F(PanelTypeChangeTest, StoresTheChoiceMarksTheProjectAndTakesTheNewPanelsFontSize)
{
    const COnePanel* before = App().GetCurrentPanel();
    PanelTypeChoice choice = Choice(9, 1, 800, 600);
    EXPECT_EQ(PanelTypeChange(App()).Apply(choice), PanelTypeChange::Result::Done);
    const CProjInfo& info = Project().m_projInfo;
    EXPECT_EQ(info.m_panelType, 9);
    EXPECT_EQ(info.m_memorySizeChoice, 3);
    EXPECT_EQ(info.m_memorySize, 16);
    EXPECT_EQ(info.m_resolutionWidth, 800);
    EXPECT_EQ(info.m_resolutionHeight, 600);
    EXPECT_TRUE(App().IsProjectModified());
    // A different pointer shows that the cached panel was replaced together with the stored type.
    EXPECT_NE(App().GetCurrentPanel(), before);
    EXPECT_EQ(App().GetCurrentPanel()->m_type, 9);
    EXPECT_EQ(App().Settings().m_nDefaultFontSize, 12);
}

TEST_F(PanelTypeChangeTest, APanelWithoutItsOwnResolutionStoresMinusOne)
{
    Project().m_projInfo.m_panelType = 9;
    Project().m_projInfo.m_resolutionWidth = 800;
    Project().m_projInfo.m_resolutionHeight = 600;
    PanelTypeChoice choice = Choice(8, 1, 320, 240);
    EXPECT_EQ(PanelTypeChange(App()).Apply(choice), PanelTypeChange::Result::Done);
    EXPECT_EQ(Project().m_projInfo.m_resolutionWidth, -1);
    EXPECT_EQ(Project().m_projInfo.m_resolutionHeight, -1);
    EXPECT_EQ(App().Settings().m_nDefaultFontSize, 14);
}

TEST_F(PanelTypeChangeTest, TheSamePanelTypeWithItsResolutionTouchesNoMask)
{
    AddMask("a.msk");
    // 320 x 240 is the size already in use, so the resize is skipped completely and the mask is
    // not even saved.
    PanelTypeChoice choice = Choice(8, 1, 320, 240);
    EXPECT_EQ(PanelTypeChange(App()).Apply(choice), PanelTypeChange::Result::Done);
    EXPECT_TRUE(m_masks.masks[0]->sizes.empty());
    EXPECT_TRUE(m_masks.masks[0]->savedTo.empty());
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST_F(PanelTypeChangeTest, AGrowingResolutionResizesAndSavesTheMasksWithoutAQuestion)
{
    AddMask("a.msk");
    AddMask("open.msk");
    AddMask("fixed.msk", 2);
    AddMask("kept.msk", 0, 2);
    // Both sides grow, 320 to 400 and 240 to 300, so neither question is asked. The four masks
    // cover the ways a mask can be open or keep its size.
    EXPECT_EQ(PanelTypeChange(App()).ApplyResolution(400, 300), 1);
    EXPECT_TRUE(m_sink.Messages().empty());
    const std::string folder = App().m_strProjectDir;
    EXPECT_EQ(m_masks.masks[0]->sizes, (std::vector<std::array<int, 3>>{{400, 300, 1}}));
    // The path given to the mask is the project folder joined directly with the file name.
    EXPECT_EQ(m_masks.masks[0]->savedTo, std::vector<std::string>{folder + "a.msk"});
    EXPECT_TRUE(m_masks.masks[0]->closed);
    // An open mask stays open.
    EXPECT_EQ(m_masks.masks[1]->sizes.size(), 1u);
    EXPECT_FALSE(m_masks.masks[1]->closed);
    // An entry of mode 2 is not opened, a document of mode 2 keeps its size.
    EXPECT_TRUE(m_masks.masks[2]->savedTo.empty());
    EXPECT_TRUE(m_masks.masks[3]->sizes.empty());
    EXPECT_EQ(m_masks.masks[3]->savedTo, std::vector<std::string>{folder + "kept.msk"});
}

// One run of the two questions: the answers in the order they are given, then the expected return
// value and how many questions and beeps occur.
struct ShrinkCase {
    const char* name;
    std::vector<int> answers;
    int result;
    int questions;
    int beeps;
};

// Makes a failing case print its name; otherwise googletest would print the raw bytes of the
// struct.
void PrintTo(const ShrinkCase& c, std::ostream* out) { *out << c.name; }

class ShrinkTest : public PanelTypeChangeTest, public ::testing::WithParamInterface<ShrinkCase> {};

TEST_P(ShrinkTest, AskesTwiceWithABeepBetweenBeforeAnyMaskShrinks)
{
    const ShrinkCase& c = GetParam();
    AddMask("a.msk");
    for (int answer : c.answers)
        m_sink.Answer(answer);
    // The width stays at 320 and the height falls from 240 to 200, so one smaller side is enough
    // to ask.
    EXPECT_EQ(PanelTypeChange(App()).ApplyResolution(320, 200), c.result);
    ASSERT_EQ(static_cast<int>(m_sink.Messages().size()), c.questions);
    EXPECT_EQ(m_sink.Messages()[0].text, Text(577));
    // The second question exists only when the first was confirmed, so its text is not looked up
    // otherwise.
    if (c.questions > 1) {
        EXPECT_EQ(m_sink.Messages()[1].text, Text(850));
    }
    EXPECT_EQ(m_beeps, c.beeps);
    // A mask is resized once if both questions were confirmed. After a cancel at either of them it
    // has not been touched.
    EXPECT_EQ(m_masks.masks[0]->sizes.size(), c.result == 1 ? 1u : 0u);
}

// SecondCancelled expects one beep although the result is 0, because the beep comes after the
// first confirmation and before the second question.
INSTANTIATE_TEST_SUITE_P(
    Answers, ShrinkTest,
    ::testing::Values(ShrinkCase{"BothConfirmed", {platform::MessageResult::Ok, platform::MessageResult::Ok}, 1, 2, 1},
                      ShrinkCase{"FirstCancelled", {platform::MessageResult::Cancel}, 0, 1, 0},
                      ShrinkCase{"SecondCancelled", {platform::MessageResult::Ok, platform::MessageResult::Cancel}, 0, 2, 1}),
    test::CaseName);

TEST_F(PanelTypeChangeTest, AResolutionRefusedKeepsTheProjectAsItWas)
{
    AddMask("a.msk");
    m_sink.Answer(platform::MessageResult::Cancel);
    // The choice also asks for three connections. One remaining afterwards proves that the
    // resolution is settled before connections are added.
    PanelTypeChoice choice = Choice(9, 3, 100, 100);
    EXPECT_EQ(PanelTypeChange(App()).Apply(choice), PanelTypeChange::Result::ResolutionRefused);
    EXPECT_EQ(Project().m_projInfo.m_links.size(), 1u);
    EXPECT_EQ(Project().m_projInfo.m_panelType, 8);
    EXPECT_FALSE(App().IsProjectModified());
}

TEST_F(PanelTypeChangeTest, AConnectionNoBlockRefersToGoesWithoutAQuestion)
{
    SetConnections(3);
    AddBlock("OnFirst", 7, {0, kNone, kNone, kNone});
    // Going from three connections to one removes indexes 1 and 2. The block uses index 0, so
    // there is nothing to ask about.
    EXPECT_TRUE(PanelTypeChange(App()).AdjustConnections(1));
    EXPECT_EQ(Project().m_projInfo.m_links.size(), 1u);
    EXPECT_TRUE(m_sink.Messages().empty());
    EXPECT_EQ(BlockNames(), std::vector<std::string>{"OnFirst"});
}

TEST_F(PanelTypeChangeTest, YesRemovesTheReferencesTheBlocksWithoutAddressAndThePlcToPlcBlocks)
{
    SetConnections(2);
    // After connection 1 goes, Both keeps link 0 and stays, while OnlySecond has no link left and
    // is removed. PlcToPlc goes because of its type 17, although its link 0 still exists. First,
    // with the same link but type 14, stays.
    AddBlock("Both", 7, {0, 1, kNone, kNone});
    AddBlock("OnlySecond", 8, {1, kNone, kNone, kNone});
    AddBlock("PlcToPlc", 17, {0, kNone, kNone, kNone});
    AddBlock("First", 14, {0, kNone, kNone, kNone});
    m_sink.Answer(platform::MessageResult::Yes);
    EXPECT_TRUE(PanelTypeChange(App()).AdjustConnections(1));
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_EQ(m_sink.Messages()[0].text, Text(33004, {App().PlcSetup().GetPlcs().front()->m_name}));
    EXPECT_EQ(Project().m_projInfo.m_links.size(), 1u);
    EXPECT_EQ(BlockNames(), (std::vector<std::string>{"Both", "First"}));
    EXPECT_EQ(Project().m_blocks[0]->m_links, (std::array<uint16_t, 4>{0, kNone, kNone, kNone}));
    // The open masks are told once about the removed blocks, with flag 4 and without rescaling.
    EXPECT_EQ(m_masks.updates, (std::vector<std::pair<int, bool>>{{4, false}}));
}

TEST_F(PanelTypeChangeTest, NoKeepsTheDialogOpenWithTheProjectsNumberAndTheConnectionsDeletedBefore)
{
    SetConnections(3);
    // Connections are removed from the highest index down. Index 2 has no block and goes quietly,
    // then index 1 raises the question that is answered with No.
    AddBlock("OnSecond", 7, {1, kNone, kNone, kNone});
    m_sink.Answer(platform::MessageResult::No);
    // The size equals the current 320 x 240, so no resolution question comes up to use the queued
    // answer.
    PanelTypeChoice choice = Choice(9, 1, 320, 240);
    EXPECT_EQ(PanelTypeChange(App()).Apply(choice), PanelTypeChange::Result::ConnectionsRefused);
    EXPECT_EQ(choice.connections, 3);
    // The third connection had no block and is gone; the panel type stays.
    EXPECT_EQ(Project().m_projInfo.m_links.size(), 2u);
    EXPECT_EQ(Project().m_projInfo.m_panelType, 8);
    EXPECT_EQ(BlockNames(), std::vector<std::string>{"OnSecond"});
}

}  // namespace
