#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <Qt>

#include "designer/editor/MaskRect.h"
#include "platform/DesktopOpener.h"

class CDrawObj;

// Window pixels of a view's client area: x to the right, y downward, rectangles half-open
// as mask rectangles are.
using ClientPoint = MaskPoint;
using ClientRect = MaskRect;

// Answers of the boxes a view shows.
enum class ViewAnswer { Ok, Cancel };

// What a mask view asks of the window that shows it. The editor's window library answers
// it with a scroll area; tests answer it with a recording double.
class MaskViewHost {
public:
    virtual ~MaskViewHost() = default;

    // Painting.
    virtual void InvalidateClient(const ClientRect& rect) = 0;
    virtual void InvalidateAll() = 0;
    // Repaints what is invalid now, not at the next event.
    virtual void UpdateNow() = 0;

    // Scrolling: the scroll position in window pixels, the scrollable size, the client size.
    virtual ClientPoint ScrollPosition() const = 0;
    virtual void ScrollTo(const ClientPoint& position) = 0;
    virtual void SetScrollSizes(int width, int height) = 0;
    virtual int ClientWidth() const = 0;
    virtual int ClientHeight() const = 0;
    // Fits the frame to the scroll sizes unless it is maximised; shrinkOnly never grows it.
    virtual void FitFrame(bool shrinkOnly) = 0;
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;

    // The mouse: the view keeps it between presses without grabbing the desktop.
    virtual void SetCapture(bool capture) = 0;
    virtual bool HasCapture() const = 0;
    virtual void SetCursor(Qt::CursorShape shape) = 0;
    // The rubber band of an area selection (an empty rectangle hides it).
    virtual void ShowFocusRect(const ClientRect& rect) = 0;

    // The status bar panes of the selected object (kind -1 clears them).
    virtual void ShowObjectStatus(const MaskRect& rect, int kind) = 0;

    // Boxes and sheets.
    virtual void ShowMessage(const std::string& text, bool information) = 0;
    // The property sheet of an object (double click, properties command).
    virtual void OpenObject(CDrawObj& object) = 0;
    // The object group dialog over the view's selection. With keepDisplayed 1 it stays
    // open and opens each picked object itself; picked gets the object picked last
    // (nullptr when none), which the view opens when the dialog did not stay displayed.
    virtual void ShowGroupList(int keepDisplayed, CDrawObj** picked) = 0;
    // The popup of the view at a client point.
    virtual void ShowContextMenu(const ClientPoint& point) = 0;

    // Embedded items: the file the user picks to embed in the mask ("" when cancelled), and
    // a file opened with the application the desktop has for its kind.
    virtual std::string ChooseFileToEmbed() { return {}; }
    virtual bool OpenWithDesktop(const std::string& path) { return platform::OpenWithDesktop(path); }

    // The clipboard: the bytes of the object format, read from and written to it.
    virtual bool SetClipboardObjects(const std::vector<uint8_t>& bytes) = 0;
    // The bytes of the newest object format on the clipboard; version tells which format
    // they are in (300 or 140); false when neither is there.
    virtual bool GetClipboardObjects(std::vector<uint8_t>* bytes, int* version) const = 0;
    virtual bool ClipboardHasObjects() const = 0;
};
