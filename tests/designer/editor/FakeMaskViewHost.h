/*
 * Gives mask view tests a window that exists only as fields, and a fixture that puts a real view
 * on it. The view calls the host, which appends to lists, raises counters or keeps the last value,
 * and answers queries from fields a test can set beforehand. The fixture takes the view through
 * its first update and activation, so a test body starts with an active view and reads the host's
 * fields afterwards.
 */
#pragma once

#include <string>
#include <vector>

#include "designer/editor/MaskViewGroup.h"
#include "designer/editor/MaskViewHost.h"
#include "designer/editor/VantrelView.h"
#include "EditorTestSupport.h"
#include "support/TempDir.h"

namespace test {

// A window for a mask view that records what the view asks of it.
class FakeMaskViewHost : public MaskViewHost {
public:
    void InvalidateClient(const ClientRect& rect) override { invalidated.push_back(rect); }
    void InvalidateAll() override { ++invalidatedAll; }
    void UpdateNow() override { ++updatesNow; }
    // Hands back just what ScrollTo or a test stored, with no clamping to the scroll sizes.
    ClientPoint ScrollPosition() const override { return scroll; }
    void ScrollTo(const ClientPoint& position) override { scroll = position; }
    void SetScrollSizes(int width, int height) override
    {
        scrollWidth = width;
        scrollHeight = height;
    }
    int ClientWidth() const override { return clientWidth; }
    int ClientHeight() const override { return clientHeight; }
    void FitFrame(bool shrinkOnly) override { fits.push_back(shrinkOnly); }
    int ScreenWidth() const override { return screenWidth; }
    int ScreenHeight() const override { return screenHeight; }
    void SetCapture(bool on) override { capture = on; }
    bool HasCapture() const override { return capture; }
    void SetCursor(Qt::CursorShape shape) override { cursor = shape; }
    void ShowFocusRect(const ClientRect& rect) override { focusRect = rect; }
    void ShowObjectStatus(const MaskRect& rect, int kind) override
    {
        statusRect = rect;
        statusKind = kind;
    }
    void ShowMessage(const std::string& text, bool information) override
    {
        messages.push_back(text);
        (void)information;
    }
    // Keeps a plain pointer without ownership, to be followed only while the object lives.
    void OpenObject(CDrawObj& object) override { opened.push_back(&object); }
    // The caller must pass a place for the answer, which is written on each call and is null
    // unless a test sets groupListPick.
    void ShowGroupList(int keepDisplayed, CDrawObj** picked) override
    {
        ++groupLists;
        groupListKeep = keepDisplayed;
        *picked = groupListPick;
    }
    void ShowContextMenu(const ClientPoint& point) override { menus.push_back(point); }
    std::string ChooseFileToEmbed() override
    {
        ++embedChoices;
        return fileToEmbed;
    }
    bool OpenWithDesktop(const std::string& path) override
    {
        desktopOpened.push_back(path);
        return desktopOpens;
    }
    // Stores the bytes and a nonzero version even when clipboardWorks is false, since that flag
    // decides just the answer; a later read still finds them.
    bool SetClipboardObjects(const std::vector<uint8_t>& bytes) override
    {
        clipboard = bytes;
        clipboardVersion = 300;
        return clipboardWorks;
    }
    // Version 0 stands for an empty clipboard, and both outputs then stay as the caller had them.
    bool GetClipboardObjects(std::vector<uint8_t>* bytes, int* version) const override
    {
        if (clipboardVersion == 0)
            return false;
        *bytes = clipboard;
        *version = clipboardVersion;
        return true;
    }
    bool ClipboardHasObjects() const override { return clipboardVersion != 0; }

    std::vector<ClientRect> invalidated;
    int invalidatedAll = 0;
    int updatesNow = 0;
    ClientPoint scroll;
    int scrollWidth = 0;
    int scrollHeight = 0;
    int clientWidth = 800;
    int clientHeight = 600;
    std::vector<bool> fits;
    int screenWidth = 1920;
    int screenHeight = 1080;
    bool capture = false;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    ClientRect focusRect;
    MaskRect statusRect;
    // Starts at -2, so a recorded kind of 0 or -1 can be told from no call at all.
    int statusKind = -2;
    std::vector<std::string> messages;
    std::vector<CDrawObj*> opened;
    int groupLists = 0;
    int groupListKeep = -2;
    // What the group dialog hands back as picked.
    CDrawObj* groupListPick = nullptr;
    std::vector<ClientPoint> menus;
    std::vector<uint8_t> clipboard;
    int clipboardVersion = 0;
    bool clipboardWorks = true;
    // The file the user picks to embed ("" cancels) and what the desktop opened.
    std::string fileToEmbed;
    int embedChoices = 0;
    std::vector<std::string> desktopOpened;
    bool desktopOpens = true;
};

// A 640 x 480 mask of the project's mask directory in one active view at zoom 1 with the
// grid and snapping off, unless a test sets other settings.
class ViewFixture : public EditorFixture {
protected:
    // The mask has its path and size, and the view its settings, before OnInitialUpdate, so the
    // first update already works with the final values.
    ViewFixture()
    {
        // Listed, so that its objects' sheets can open (they name the mask by its number).
        doc.SetPathName((maskFolder.Path() / "view.msk").string());
        project.AddMask("view.msk");
        doc.SetMaskSize(640, 480, 1);
        view.OverrideSettings(settings);
        view.OnInitialUpdate();
        view.OnActivateView(true);
    }

    // The scroll sizes are set again after the change, from the document's present size instead of
    // 640 x 480, because a test may have resized the mask.
    void UseSettings(const MaskViewSettings& changed)
    {
        settings = changed;
        view.OverrideSettings(settings);
        int width = 0;
        int height = 0;
        doc.GetMaskSize(&width, &height);
        view.SetMaskScrollSizes(width, height, false);
    }

    TempDir maskFolder;
    MaskViewSettings settings;
    FakeMaskViewHost host;
    MaskViewGroup group{doc};
    // Members are built in the order written and destroyed in reverse, so host and group exist
    // before the view that refers to them and outlast it.
    CVantrelView view{doc, host, &group};
};

}  // namespace test
