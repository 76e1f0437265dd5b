/*
 * Runs the example project in this process and drives it one cycle at a time. Start must come
 * first, because the tests read the global runtime objects it brings up; each Tick then lets the
 * runtime work on what the input queue holds. The first test checks the state right after the
 * start. The second pushes a press and a release, looks at the held object after each cycle, and
 * then asks the runtime to quit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "inspector/core/InputEventQueue.h"
#include "inspector/core/PanelBoard.h"
#include "inspector/core/Project.h"
#include "inspector/core/ProjectHeaderFields.h"
#include "inspector/core/RuntimeCycle.h"
#include "inspector/core/RuntimeObjectSet.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/RuntimeTicker.h"
#include "inspector/core/SystemMessages.h"
#include "inspector/core/ui/HostRuntimeParts.h"
#include "inspector/core/ui/ExampleRuntimeFixture.h"
#include "inspector/screen/GraphicTestSupport.h"
#include "inspector/screen/GraphicInterface.h"
#include "inspector/screen/MaskManager.h"
#include "programs/CompiledExample.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The whole runtime in this process on the example as our compiler writes it.
class RuntimeOnExample : public test::ExampleRuntime {};

TEST_F(RuntimeOnExample, TheFirstTickShowsTheEntryMaskOnThePanelsPage)
{
    Start();
    // The text after the check is evaluated only on failure, so front() is reached only with at
    // least one box in the list.
    EXPECT_TRUE(host.boxes.empty()) << host.boxes.front().text;
    ASSERT_NE(g_maskManager, nullptr);
    EXPECT_EQ(g_maskManager->CurrentMaskNumber(), g_project->HeaderWord(header::kEntryMask));
    EXPECT_GT(g_maskManager->CurrentMask().ObjectCount(), 0u);
    EXPECT_EQ(g_graphic->GetPageWidth(0), g_project->HeaderWord(header::kPanelWidth));
    EXPECT_EQ(g_graphic->GetPageHeight(0), g_project->HeaderWord(header::kPanelHeight));
    EXPECT_FALSE(g_startupLogMode);
    EXPECT_NE(std::find(messages.begin(), messages.end(), "<35> New system language selected."), messages.end())
        << Joined();
}

TEST_F(RuntimeOnExample, APressOnAnObjectOfTheMaskReachesItAndTheRuntimeQuitsInTwoSteps)
{
    Start();
    const CMaskRecord& mask = g_maskManager->CurrentMask();
    // The count itself means "none found": the loop stops at the first active object, and the
    // assertion below ends the test if there was none.
    size_t target = mask.ObjectCount();
    for (size_t i = 0; i < mask.ObjectCount() && target == mask.ObjectCount(); ++i)
        if (g_maskManager->IsObjectActive(mask.Object(i).position))
            target = i;
    ASSERT_LT(target, mask.ObjectCount()) << "no active object on the entry mask";
    const SObjectHead& object = mask.Object(target);
    g_inputQueue.PushPress((object.x1 + object.x2) / 2, (object.y1 + object.y2) / 2);
    ASSERT_TRUE(Tick());
    EXPECT_NE(g_maskManager->HeldObject(), CMaskManager::kNoObject);
    EXPECT_EQ(g_inactivitySeconds, 0u);
    g_inputQueue.PushRelease();
    ASSERT_TRUE(Tick());
    EXPECT_EQ(g_maskManager->HeldObject(), CMaskManager::kNoObject);
    RequestQuit();
    // RequestQuit only asks for the end; the runtime reports it through the false result of the
    // next cycle.
    EXPECT_FALSE(Tick());
}

}  // namespace
