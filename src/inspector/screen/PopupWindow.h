#pragma once

#include <array>
#include <map>
#include <cstdint>
#include <string>

#include "inspector/screen/GraphicTypes.h"
#include "inspector/screen/PopupLayouts.h"

class CMaskManager;
class CUserManager;
struct SObjectHead;

// The project head's settings of the popup windows: the text style of titles and keys
// (56 text colour, 57 background, 58 font, 59 and 60 carried along), the touch feedback
// (62), the limit fields' fill (96), frame (97) and window fill (98) colours, the entry
// options (143: bit value 8 numeric user names, 4 numeric passwords) and the level
// count (word 150).
struct SPopupSettings {
    uint8_t textColor = 0;
    uint8_t backColor = 0;
    uint8_t font = 0;
    uint8_t byte59 = 0;
    uint8_t byte60 = 0;
    uint8_t touchFeedback = 0;
    uint8_t fieldColor = 0;
    uint8_t frameColor = 0;
    uint8_t fillColor = 0;
    uint8_t entryOptions = 0;
    uint16_t levelCount = 0;

    static SPopupSettings FromHeader(const uint8_t* header);
};

// The one popup window of the runtime (at most one is open): its kind, the screen area
// saved under it, its keys, the text entered through it and the flow it belongs to. It
// opens and closes the on-screen keyboards, draws their keys and carries out what a key
// does; the value entry record and the pressed object are the mask manager's.
class CPopupWindow {
public:
    // Window families; each keeps its origin in the retentive parameters.
    enum Family { Numeric, Small, Text, List, kFamilies, NoFamily = kFamilies };
    // Pending flows.
    static constexpr uint8_t kRenaming = 102;
    static constexpr uint8_t kLogin = 104;
    static constexpr uint8_t kCommandLine = 200;
    static constexpr uint8_t kNoPending = 0;
    static constexpr int16_t kNoKey = -1;

    explicit CPopupWindow(CMaskManager& manager);
    CPopupWindow(const CPopupWindow&) = delete;
    CPopupWindow& operator=(const CPopupWindow&) = delete;

    void SetSettings(const SPopupSettings& settings) { m_settings = settings; }
    const SPopupSettings& Settings() const { return m_settings; }

    // Opens the window of the kind at its family's origin; 1 when one opened (or the kind
    // without window was set), 0 when nothing opened.
    int OpenPopupWindow(int kind, int argument, bool build);
    void OpenPopupFrame(int kind, PanelRect rect, int style, int frameColor, int fillColor);
    PanelRect OpenInfoWindow(const PanelRect& rect, int style, int frameColor, int fillColor, int kind);
    void ClosePopupWindow();
    // Closes the window and ends the flow it belongs to (a mask change does): no login,
    // command line or date and time part stays pending for the next keyboard.
    void EndFlow();
    // A picture of APPL/BMP over the object's corner or the page's centre; the kind of an
    // open popup when one is open (nothing is shown), else 105.
    int ShowPictureWindow(const std::string& name, const SObjectHead* object);

    uint8_t Kind() const { return m_kind; }
    // Every kind with a window, and no popup at all; windowless entries are 10, 11, 12.
    bool HasPopupWindow() const { return m_kind < 10 || m_kind > 12; }
    bool IsEntryKeyboardPopup() const { return m_kind == 10 || m_kind == 12; }
    bool IsWindowOpen() const { return m_kind != 0 && HasPopupWindow(); }
    const PanelRect& Rect() const { return m_rect; }
    void SetRect(const PanelRect& rect) { m_rect = rect; }
    // Sets the kind alone (a dragged window keeps its kind while its screen is restored).
    void SetKind(uint8_t kind) { m_kind = kind; }
    const PopupKeys& Keys() const { return m_keys; }
    int FirstKey() const { return m_firstKey; }
    int KeyCount() const { return m_keyCount; }
    int16_t PressedKey() const { return m_pressedKey; }
    void SetPressedKey(int16_t key) { m_pressedKey = key; }
    // A key drawn as an object frame pressed (1) or released (2) with its label; the frame
    // style is the help window object's in the help text window.
    void DrawKey(int index, int state, uint8_t frameStyle = 0);

    // The entered text, its length limit and the replace flag.
    const std::string& EnteredText() const { return m_text; }
    void SetEnteredText(std::string text) { m_text = std::move(text); }
    void SetTextLimit(uint8_t limit) { m_textLimit = limit; }
    uint8_t TextLimit() const { return m_textLimit; }
    void SetReplace(bool replace) { m_replace = replace; }
    bool Replace() const { return m_replace; }
    uint8_t PendingMode() const { return m_pending; }
    void SetPendingMode(uint8_t mode) { m_pending = mode; }
    int TextMode() const { return m_textMode; }
    bool CommandLineFlag() const { return m_commandLine; }
    // Set when a date or time part begins: the title loads the clock's part once.
    void SetLoadOnce(bool on) { m_loadOnce = on; }
    void SetCommandLineFlag(bool on) { m_commandLine = on; }

    // The origins of the window families, restored at start and moved by dragging.
    static Family FamilyOf(int kind);
    PanelPoint Origin(Family family) const { return m_origins[family]; }
    void SetOrigin(Family family, int x, int y);
    // The new origin of the kind's family, also written to its two retentive parameters.
    void StoreOrigin(int kind, int x, int y);
    // The window rectangle of a kind at its family's origin (empty for kinds without one).
    PanelRect WindowRect(int kind) const;

    // What a key of the open window does; non-zero when the window stays or another opened.
    int HandleKeyboardButton(int index);
    int AcceptEntry();
    void CancelEntry();
    void AcceptTextEntry(int channel);
    void AppendEnteredCharacter(uint16_t key);
    // Ends the entry in progress: the pressed object's tag is noted changed, its frame drawn
    // released, and no object is pressed.
    void ReleasePressedObject();
    static std::string MaskText(const std::string& text);

    // What a field key of the login window shows: the text entered into it, a filled
    // password only as stars.
    std::string LoginFieldLabel(const SPopupKey& key) const;
    // The login window is the user manager's: it opens and shows it through these hooks.
    void ConnectUserManager(CUserManager& users);
    // PLC text objects open the text keyboards of this window and show what is typed.
    void ConnectTextKeyboard();

    // What the title field shows: the entered text, or the entry's number.
    std::string TitleText();
    void DrawPopupTitle(bool bootPage);
    void DrawPopupKeys(bool bootPage);
    void DrawPopupMinimum();
    void DrawPopupMaximum();

private:
    SLayoutPlace PlaceOf(int kind) const;
    bool BuildLayout(int kind, int argument);
    void DrawLimitField(int key, int64_t value, bool bottom);
    void DrawKeyText(const PanelRect& rect, const std::string& text, bool bootPage);
    void Beep(int hertz, int milliseconds) const;
    void ErrorBeep() const;
    int AcceptValue();
    void OpenLoginKeyboard(uint16_t code);
    void OpenLevelKeyboard();
    void BuildLoginKeys();
    int AcceptLogin();
    void AcceptListSelection();
    int OpenListWindow(int argument, bool build);
    void ApplyDateTimeLimits();
    void ChangeTextMode(int mode);
    void ApplyKey(uint16_t code);
    bool IsDateTimePending() const { return m_pending >= 144 && m_pending <= 149; }

    CMaskManager& m_manager;
    SPopupSettings m_settings;
    uint8_t m_kind = 0;
    PanelRect m_rect;
    PopupKeys m_keys;
    // The key records of each layout's last build, reused by an opening without build.
    std::map<int, PopupKeys> m_built;
    int m_firstKey = 0;
    int m_keyCount = 0;
    int16_t m_pressedKey = kNoKey;
    std::string m_text;
    uint8_t m_textLimit = 0;
    bool m_replace = false;
    uint8_t m_pending = kNoPending;
    bool m_loadOnce = false;
    bool m_commandLine = false;
    int m_textMode = 0;
    std::array<PanelPoint, kFamilies> m_origins{};
};
