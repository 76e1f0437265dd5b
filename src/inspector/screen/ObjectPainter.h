#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "inspector/screen/GraphicTypes.h"
#include "inspector/screen/ObjectStyles.h"

class CMaskManager;

// Frame states of DrawObjectFrame.
namespace FrameState {
inline constexpr int Normal = 0;
inline constexpr int Pressed = 1;
inline constexpr int Released = 2;
}  // namespace FrameState

// Draws what every dynamic object of a mask is made of: its frame in one of four styles,
// its inner area, one state's content (text, colour, picture or inverse), the disabled
// display over it and the blinking of texts and pictures. Everything goes to the active
// page of the graphics interface; the blink bytes, the blink phase, the full-redraw flag
// and the marks of objects on top belong to the mask manager.
class CObjectPainter {
public:
    using TextSource = std::function<bool(int number, std::string& text)>;
    // The position that names no object (static texts and pictures, popups).
    static constexpr int kNoPosition = 4095;

    explicit CObjectPainter(CMaskManager& manager);

    // Project texts come from the project by default; tests give their own.
    void SetTextSource(TextSource source) { m_texts = std::move(source); }
    bool ProjectText(int number, std::string& text) const;
    // Normal outline, light and dark edge, then the same pressed (project head 72 to 77).
    void SetFrameColors(const std::array<uint8_t, 6>& colors) { m_frame = colors; }
    void TakeProjectFrameColors();

    // Draws the frame of the state and gives the inner rectangle; unless noMarks, the
    // objects on top are marked for redraw.
    PanelRect DrawObjectFrame(const SObjectHead& object, int state, const SDisplayOverride& override, bool noMarks);
    static PanelRect GetInnerRect(const SObjectHead& object, const SDisplayOverride& override);
    // Draws the frame when a full redraw runs, when asked, or for another mask.
    PanelRect GetObjectInnerRect(const SObjectHead& object, bool redrawFrame, bool otherMask,
                                 const SDisplayOverride& override);

    // One state's content; content points at its bytes (ContentStep of the kind), or is
    // null for a kind without bytes.
    void DrawObjectContent(int position, const PanelRect& rect, uint8_t kind, const SDisplayOverride& override,
                           const uint8_t* content, bool otherMask);
    void DrawTextInObject(int position, const PanelRect& rect, const STextStyle& style, const std::string& text,
                          bool blinkAllowed, const SDisplayOverride& override, bool wrap, bool noBlinkRecord);
    void DrawObjectText(const PanelRect& rect, const STextStyle& style, const std::string& text, bool blinkAllowed,
                        const SDisplayOverride& override, int lines);
    // Lines of the text: line feeds and form feeds end lines; with wrap, a line reaching
    // the width is broken at its last space by an inserted CR LF.
    int CountTextLines(const PanelRect& rect, std::string& text, bool wrap);
    int GetTextBlockHeight(int lines);
    void DrawObjectPicture(int position, const PanelRect& rect, const SPictureDescriptor& picture,
                           const SDisplayOverride& override, bool restore, bool otherMask);
    // A picture of the picture folder by name ("QUESTION", "WARNING"), stretched.
    void DrawFolderPicture(const std::string& name, const PanelRect& rect);
    void FillObjectArea(const PanelRect& rect, int color, const SDisplayOverride& override);
    void DrawDisabledOverlay(const PanelRect& rect, const SDisplayOverride& override);
    void InvertObjectArea(const PanelRect& rect, const SDisplayOverride& override);
    // With the flag the rectangle shrinks by 4 on every side and 4 is returned, else 0.
    static int InsetRect(PanelRect& rect, bool flag);

    void Draw3DFrame(const PanelRect& rect, bool pressed);
    void DrawLineFrame(const PanelRect& rect, bool pressed, bool touchable);
    void DrawToggleHighlight(const PanelRect& rect);
    void DrawFlatFrame(const PanelRect& rect);
    // The font of the style: the project's font of its number.
    void SelectStyleFont(const STextStyle& style);

private:
    enum FrameColor { Outline, Light, Dark };
    int FrameColorOf(FrameColor which, bool pressed) const;
    void XorRectangles(const PanelRect& rect, int firstInset);
    bool DrawPictureFile(const std::string& name, const PanelRect& rect, bool natural, int x, int y);

    CMaskManager& m_manager;
    TextSource m_texts;
    std::array<uint8_t, 6> m_frame{};
};
