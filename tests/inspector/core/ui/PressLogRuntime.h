#pragma once

#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/TagImage.h"
#include "inspector/core/TrendArchiveManager.h"
#include "inspector/core/TrendArchiveWiring.h"
#include "inspector/core/ui/ExampleRuntimeFixture.h"
#include "inspector/screen/ListObject.h"
#include "inspector/screen/MaskManager.h"
#include "inspector/screen/PopupWindow.h"
#include "inspector/screen/SystemFunctions.h"

namespace test {

// The whole runtime on a compiled example whose press log records while the motor runs.
class PressLogRuntime : public ExampleRuntime {
protected:
    static constexpr int kTicksPerSecond = 20;

    static CTrendArchiveManager& Archives()
    {
        CTrendArchiveManager* archives = TrendArchives();
        EXPECT_NE(archives, nullptr);
        return *archives;
    }
    // The motor bit of the press log's start and stop conditions, as the PLC's message
    // stores it.
    static void MotorRuns(bool on)
    {
        const CTrendArchiveManager::SGraphCondition& start = Archives().Block(0).start;
        g_tagImage->SetValue(start.type, start.tag, on ? 1 : 0);
    }
    // The list of the log's archive files, as the line mask's archive key (function 3084 on
    // the press log's block) opens it; false when no list window opened.
    static bool OpenArchiveList()
    {
        SFunctionRequest request;
        request.code = CTrendArchiveManager::kLoadArchive;
        request.block1[0] = static_cast<uint8_t>(Archives().Block(0).number);
        g_systemFunctions->Execute(request);
        return g_maskManager->Popup().IsWindowOpen() && g_listObject->GetListKind() == listkind::ArchiveLoad;
    }
    void Seconds(int seconds)
    {
        for (int i = 0; i < seconds * kTicksPerSecond; ++i)
            ASSERT_TRUE(Tick()) << Joined();
    }
};

}  // namespace test
