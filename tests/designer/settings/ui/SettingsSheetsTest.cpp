#include <gtest/gtest.h>

#include "designer/app/FrameCommands.h"
#include "designer/app/VantrelApp.h"
#include "designer/settings/ui/SettingsSheets.h"

// The settings sheets stand in front of the sheets installed before them: what they do not
// answer reaches the earlier sheets, and removing them puts the earlier sheets back.

namespace {

class EarlierSheets : public CVantrelApp::Sheets {
public:
    bool IsAvailable(int commandId) const override { return commandId == FrameCommand::DataBlocks; }
    std::string RunDataBlockSheet(const std::string& name, bool* changed) override
    {
        *changed = true;
        return name + "!";
    }
    void RunLanguages() override { ++languages; }
    int languages = 0;
};

}  // namespace

TEST(SettingsSheetsTest, CommandsTheSettingsDoNotAnswerReachTheEarlierSheetsAndRemovingRestoresThem)
{
    CVantrelApp app;
    EarlierSheets earlier;
    app.InstallSheets(&earlier);
    InstallSettingsSheets(app);
    ASSERT_NE(app.GetSheets(), &earlier);

    EXPECT_TRUE(app.GetSheets()->IsAvailable(FrameCommand::DataBlocks));
    EXPECT_TRUE(app.GetSheets()->IsAvailable(FrameCommand::ProjectInfo));
    EXPECT_TRUE(app.GetSheets()->IsAvailable(FrameCommand::PrintForms));
    bool changed = false;
    EXPECT_EQ(app.GetSheets()->RunDataBlockSheet("Tank", &changed), "Tank!");
    EXPECT_TRUE(changed);
    app.GetSheets()->RunLanguages();
    EXPECT_EQ(earlier.languages, 1);

    RemoveSettingsSheets(app);
    EXPECT_EQ(app.GetSheets(), &earlier);
    app.InstallSheets(nullptr);
}
