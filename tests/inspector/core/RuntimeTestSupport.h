/*
 * Gives the runtime tests a common fixture and a message view that records instead of drawing. The
 * runtime keeps its state, hooks, view and log in globals, so the fixture resets them before and
 * after each test and points the base directory at a temporary folder. Reported messages end up in
 * a list that tests compare with the expected lines; what is shown reaches the recording view only
 * after ShowOnView.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/SystemMessageView.h"
#include "inspector/core/SystemMessages.h"
#include "support/TempDir.h"

namespace test {

// Records what the runtime shows instead of drawing it.
class RecordingMessageView : public CSystemMessageView {
public:
    struct LogLine {
        std::string prefix;
        std::string text;
        int y = 0;
        uint8_t colour = 0;
    };
    struct Box {
        std::string message;
        uint8_t colour = 0;
        uint16_t displayTime = 0;
        bool restore = false;
    };

    bool IsReady() const override { return ready; }
    int PageHeight() const override { return pageHeight; }
    int LogTextHeight(const std::string&) const override { return lineHeight; }
    void ClearDisplayPage() override { ++clears; }
    void DrawLogLine(const std::string& prefix, const std::string& text, int y, int, uint8_t colour) override
    {
        logLines.push_back({prefix, text, y, colour});
    }
    void ShowBox(const std::string& message, uint8_t colour, uint16_t displayTime, bool restore) override
    {
        boxes.push_back({message, colour, displayTime, restore});
    }
    // Keeps the text and returns false, so the test goes on and can count the fatal errors.
    bool FatalError(const std::string& text) override
    {
        fatalErrors.push_back(text);
        return false;
    }

    // Tests can change these values before the runtime asks for them. With the defaults, 480 / 16
    // = 30 log lines fit on a page.
    bool ready = true;
    int pageHeight = 480;
    int lineHeight = 16;
    int clears = 0;
    std::vector<LogLine> logLines;
    std::vector<Box> boxes;
    std::vector<std::string> fatalErrors;
};

// A fresh runtime state in a temporary project tree, with the built-in system texts, the
// reported messages recorded, and the view installed only when a test asks for it.
class RuntimeTest : public testing::Test {
protected:
    // A derived fixture that overrides this must call it first, because the reset would undo any
    // global set earlier.
    void SetUp() override
    {
        ResetRuntimeState();
        InitSystemMessageTable();
        SetSystemMessageSignal(std::nullopt);
        InstallSystemMessageHooks({});
        InstallSystemMessageView(nullptr);
        // The lambda holds a pointer to this fixture, so TearDown has to replace it before the
        // fixture is destroyed.
        InstallSystemMessageLog([this](const std::string& line) { messages.push_back(line); });
        g_baseDirectory = folder.Path().string() + "/";
    }
    void TearDown() override
    {
        // The view and the log refer to members of this object. They are taken out before the
        // final reset, so nothing global points to a dead fixture when the next test starts.
        InstallSystemMessageView(nullptr);
        InstallSystemMessageHooks({});
        SetSystemMessageSignal(std::nullopt);
        InstallSystemMessageLog({});
        ResetRuntimeState();
    }
    void ShowOnView() { InstallSystemMessageView(&view); }
    std::filesystem::path Write(const std::string& relative, const std::string& content) const
    {
        return folder.Write(relative, content);
    }

    TempDir folder;
    RecordingMessageView view;
    std::vector<std::string> messages;
};

}  // namespace test
