/*
 * Opens, draws and closes the popup windows and carries out their keys. Opening saves the page
 * under the window to a copy page, builds or reuses the key list and draws the title and keys;
 * closing copies the saved area back. HandleKeyboardButton sends a key to the list, to a text or
 * number entry, or to the accept and cancel paths. What the entry is for is held in m_pending,
 * which survives the change from one window to another, so that RET and ESC know where to
 * continue. Typed text is held in m_text, typed numbers in the value entry of the mask manager.
 */
#include "inspector/screen/PopupWindow.h"

#include <algorithm>
#include <cstdio>

#include "inspector/core/Project.h"
#include "inspector/core/RetentiveStoreBase.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/SramLayout.h"
#include "inspector/core/TagImage.h"
#include "inspector/core/TrendArchiveManager.h"
#include "inspector/core/TrendArchiveWiring.h"
#include "inspector/core/UserManager.h"
#include "inspector/plc/DriverManager.h"
#include "inspector/screen/GraphicInterface.h"
#include "inspector/screen/ListObject.h"
#include "inspector/screen/ObjectKinds.h"
#include "inspector/screen/MaskManager.h"
#include "inspector/screen/ObjectPainter.h"
#include "inspector/screen/RecipeManager.h"
#include "inspector/screen/SystemFunctions.h"

namespace {

constexpr int kErrorHertz = 500;
constexpr int kErrorMs = 100;
constexpr int kFeedbackHertz = 1000;
constexpr int kFeedbackMs = 100;
constexpr uint8_t kFeedbackBeep = 4;
// Must equal the title index used by the layout builders; the keys before it are fields, which are
// not touched.
constexpr int kTitleKey = 3;
constexpr int kHelpText = 100;
constexpr int kInfoPage = 101;
constexpr int kListWindow = 102;
constexpr int kBootPage = 103;
constexpr int kLoginWindow = 104;
constexpr int kPictureWindow = 105;
// The entry is shown as a signed decimal number of 4 bytes (format code 4 would be octal).
constexpr int kNumberFormat = 0;
constexpr int kNumberSize = 4;
constexpr int8_t kPointTyped = -2;
constexpr int kMaxCommandReply = 32;
constexpr uint8_t kNumericPasswords = 0x04;
constexpr uint8_t kNumericNames = 0x08;
// User names hold 12 characters in the password file, so the keyboard takes 12.
constexpr uint8_t kUserNameLength = 12;
constexpr uint8_t kPasswordLength = 6;
// The largest signed 32-bit number, the width to which FormatEntryNumber narrows a value for
// display.
constexpr int64_t kLargestUserNumber = 2147483647;
// The largest number of six digits, matching the six characters a typed password may have.
constexpr int64_t kLargestPassword = 999999;
constexpr uint8_t kRecipeNameLength = 31;
constexpr char kPictureFolder[] = "APPL/BMP/";

struct SWindowSize {
    int width;
    int height;
};
// Unscaled window sizes of the families.
constexpr std::array<SWindowSize, CPopupWindow::kFamilies> kFamilySizes = {{{166, 202}, {166, 122}, {310, 154}, {192, 234}}};

bool IsVga()
{
    return g_graphic != nullptr && g_graphic->IsVgaOrLarger() != 0;
}

int PageRight()
{
    // This is the last column, not the width. Without a graphic interface it is 0, and OntoPage
    // then moves a rectangle to the page's start with its size unchanged.
    return g_graphic != nullptr ? g_graphic->GetPageWidth(GraphicPage::Display) - 1 : 0;
}

int PageBottom()
{
    return g_graphic != nullptr ? g_graphic->GetPageHeight(GraphicPage::Display) - 1 : 0;
}

// Moves the rectangle onto the page keeping its size: right and bottom first, then left and
// top, so that no corner lies before the page's start.
PanelRect OntoPage(PanelRect r)
{
    // With a last column of 639, a rectangle from 600 to 700 is 61 too far right and becomes 539
    // to 639. One that is wider than the page ends up starting at 0 and still reaches past the
    // right edge, because the size is not reduced.
    const int right = PageRight();
    const int bottom = PageBottom();
    if (r.x2 > right) {
        r.x1 = static_cast<int16_t>(r.x1 - (r.x2 - right));
        r.x2 = static_cast<int16_t>(right);
    }
    if (r.y2 > bottom) {
        r.y1 = static_cast<int16_t>(r.y1 - (r.y2 - bottom));
        r.y2 = static_cast<int16_t>(bottom);
    }
    if (r.x1 < 0) {
        r.x2 = static_cast<int16_t>(r.x2 - r.x1);
        r.x1 = 0;
    }
    if (r.y1 < 0) {
        r.y2 = static_cast<int16_t>(r.y2 - r.y1);
        r.y1 = 0;
    }
    return r;
}

SObjectHead KeyHead(const PanelRect& rect, uint8_t frameStyle)
{
    // Describes a key as an object without a position of its own, so that the painter can frame
    // keys with the same routine as page objects.
    SObjectHead head;
    head.x1 = rect.x1;
    head.y1 = rect.y1;
    head.x2 = rect.x2;
    head.y2 = rect.y2;
    head.frameStyle = frameStyle;
    head.touchBits = 1;
    head.position = CObjectPainter::kNoPosition;
    return head;
}

std::string FormatEntryNumber(int64_t value, int8_t decimals)
{
    std::string text;
    CProject::FormatNumber(static_cast<int32_t>(value), kNumberFormat, false, kNumberSize, 0, decimals, text);
    return text;
}

void WriteWord(uint32_t offset, int value)
{
    if (g_retentiveStore == nullptr)
        return;
    // The low byte is stored first: 300 is 0x012C and is written as 0x2C, 0x01. The conversion to
    // 16 bits keeps a negative coordinate in two's complement.
    const auto word = static_cast<uint16_t>(value);
    const uint8_t bytes[2] = {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8)};
    g_retentiveStore->Write(offset, 2, bytes);
}

int BackupState()
{
    // State 0, also used when there is no recipe manager, gives a BOOT page without its two
    // buttons.
    return g_recipeManager != nullptr ? g_recipeManager->GetBackupRestore().GetState() : 0;
}

}  // namespace

SPopupSettings SPopupSettings::FromHeader(const uint8_t* h)
{
    // Bytes up to offset 151 are read without a check, so the caller must supply at least 152
    // bytes. The level count is a 16-bit number with its low byte first.
    SPopupSettings s;
    s.textColor = h[56];
    s.backColor = h[57];
    s.font = h[58];
    s.byte59 = h[59];
    s.byte60 = h[60];
    s.touchFeedback = h[62];
    s.fieldColor = h[96];
    s.frameColor = h[97];
    s.fillColor = h[98];
    s.entryOptions = h[143];
    s.levelCount = static_cast<uint16_t>(h[150] | (h[151] << 8));
    return s;
}

CPopupWindow::CPopupWindow(CMaskManager& manager) : m_manager(manager) {}

CPopupWindow::Family CPopupWindow::FamilyOf(int kind)
{
    // Kinds of one family share one remembered origin, so moving one of these windows also moves
    // the others. Kinds without a family have no remembered place.
    switch (kind) {
    case 1:
    case 2:
    case 7:
    case 9: return Numeric;
    case 4:
    case 8: return Text;
    case 5:
    case 6:
    case kBootPage:
    case kLoginWindow: return Small;
    case kListWindow: return List;
    default: return NoFamily;
    }
}

void CPopupWindow::SetOrigin(Family family, int x, int y)
{
    // The family is an array index here; a value outside the array is ignored. This changes only
    // the origin in memory, while StoreOrigin also writes it to the retentive store.
    if (family < kFamilies)
        m_origins[family] = PanelPoint{static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

void CPopupWindow::StoreOrigin(int kind, int x, int y)
{
    const Family family = FamilyOf(kind);
    if (family == NoFamily)
        return;
    SetOrigin(family, x, y);
    // Each family occupies four bytes, the x word followed by the y word; family number 2 starts 8
    // bytes after the base. Renumbering the families would assign stored positions to the wrong
    // windows.
    const uint32_t at = sram::kWindowPositions + static_cast<uint32_t>(family) * 4;
    WriteWord(at, x);
    WriteWord(at + 2, y);
}

SLayoutPlace CPopupWindow::PlaceOf(int kind) const
{
    const Family family = FamilyOf(kind);
    SLayoutPlace place;
    if (family == NoFamily)
        return place;
    place.originX = m_origins[family].x;
    place.originY = m_origins[family].y;
    // On a VGA or larger page these windows are doubled and the others enlarged by half: a text
    // keyboard of 310 becomes 620 wide, a numeric one of 166 becomes 249. The small family holds
    // both sorts, so its shared origin has to be fitted to the page for the kind being opened.
    const bool doubled = family == Text || kind == kBootPage || kind == kLoginWindow;
    if (IsVga()) {
        place.numerator = doubled ? 2 : 3;
        place.denominator = doubled ? 1 : 2;
    }
    // An origin that would put the window off the page (one kept from a larger display)
    // places it, and so its keys, on the page.
    const SWindowSize size = kFamilySizes[family];
    const PanelRect onPage = OntoPage(PanelRect{
        static_cast<int16_t>(place.originX), static_cast<int16_t>(place.originY),
        static_cast<int16_t>(place.originX + size.width * place.numerator / place.denominator - 1),
        static_cast<int16_t>(place.originY + size.height * place.numerator / place.denominator - 1)});
    place.originX = onPage.x1;
    place.originY = onPage.y1;
    return place;
}

PanelRect CPopupWindow::WindowRect(int kind) const
{
    const Family family = FamilyOf(kind);
    if (family == NoFamily)
        return {};
    // Taking the place from PlaceOf gives the window the same corrected origin as its keys. The -
    // 1 makes the right and bottom edges inclusive.
    const SLayoutPlace place = PlaceOf(kind);
    const SWindowSize size = kFamilySizes[family];
    return PanelRect{static_cast<int16_t>(place.originX), static_cast<int16_t>(place.originY),
                     static_cast<int16_t>(place.originX + size.width * place.numerator / place.denominator - 1),
                     static_cast<int16_t>(place.originY + size.height * place.numerator / place.denominator - 1)};
}

bool CPopupWindow::BuildLayout(int kind, int /*argument*/)
{
    // The login and list windows are not built here, as their layouts depend on the user manager
    // and the list object. An unhandled kind leaves the present keys untouched.
    const SLayoutPlace place = PlaceOf(kind);
    switch (kind) {
    case 1:
    case 2:
    case 7:
    case 9: m_keys = BuildNumericKeyboard(place, kind); return true;
    case 4:
    case 8: m_keys = BuildTextKeyboard(place, m_textMode); return true;
    case 5: m_keys = BuildSelectKeyboard(place); return true;
    case 6: m_keys = BuildStepKeyboard(place); return true;
    case kBootPage: m_keys = BuildBootPage(place, BackupState()); return true;
    default: return false;
    }
}

int CPopupWindow::OpenPopupWindow(int kind, int argument, bool build)
{
    // Accepts 1, 2, 4 to 12 and 102 to 104. The help and info kinds 100 and 101 are refused
    // because they are opened through OpenInfoWindow, which needs a rectangle.
    if (kind < 1 || kind > kLoginWindow || kind == 3 || (kind >= 13 && kind <= kInfoPage))
        return 0;
    // These kinds have no window here: only the kind is recorded, and neither the keys nor the
    // screen change.
    if (kind >= 10 && kind <= 12) {
        m_kind = static_cast<uint8_t>(kind);
        return 1;
    }
    if (kind == kListWindow)
        return OpenListWindow(argument, build);
    // The text keyboards share one layout.
    const int layout = kind == 8 ? 4 : kind;
    // The keys are kept per layout so that a window can come back without being built again.
    // Passing false for build is only a wish: if nothing has been kept yet, the layout is built
    // all the same.
    const auto built = m_built.find(layout);
    if (!build && built != m_built.end()) {
        m_keys = built->second;
    } else {
        if (kind == kLoginWindow)
            BuildLoginKeys();
        else
            BuildLayout(kind, argument);
        m_built[layout] = m_keys;
    }
    if (kind == kLoginWindow) {
        // Only a newly built login window starts with cleared fields. A return from a field's
        // keyboard passes false for build, which keeps what was entered into the other fields.
        if (build && g_userManager != nullptr)
            g_userManager->ClearLoginFields();
        m_text = g_userManager != nullptr ? g_userManager->GetAuditText() : std::string();
    }
    // The frame must come first: it sets m_kind, by which the title and the login fields choose
    // their text, and its fill would paint over keys drawn earlier.
    OpenPopupFrame(kind, WindowRect(kind), 0, m_settings.frameColor, m_settings.fillColor);
    m_firstKey = kTitleKey;
    m_keyCount = static_cast<int>(m_keys.size());
    m_pressedKey = kNoKey;
    // Only these number kinds show their limits, in fields 0 and 1. Kinds 1 and 7 leave the two
    // fields undrawn.
    if (kind == 2 || kind == 9 || kind == 5 || kind == 6) {
        DrawPopupMinimum();
        DrawPopupMaximum();
    }
    DrawPopupTitle(kind == kBootPage);
    DrawPopupKeys(kind == kBootPage);
    return 1;
}

int CPopupWindow::OpenListWindow(int argument, bool build)
{
    CListObject* list = g_listObject;
    const auto built = m_built.find(kListWindow);
    // The layout depends on the list kind, so it can only be built with a list object. Otherwise
    // the kept keys are used, and with neither the opening fails below.
    if (list != nullptr && (build || built == m_built.end())) {
        m_keys = BuildListWindow(PlaceOf(kListWindow), list->GetListKind());
        m_built[kListWindow] = m_keys;
    } else if (built != m_built.end()) {
        m_keys = built->second;
    }
    // A list that does not load opens no window, and the entry of the pressed object ends.
    if (list == nullptr || m_keys.empty() || list->Load(argument != 0) == 0) {
        ReleasePressedObject();
        return 0;
    }
    list->SetListArea(m_keys[0].Rect());
    OpenPopupFrame(kListWindow, WindowRect(kListWindow), 0, m_settings.frameColor, m_settings.fillColor);
    // The recipe lists draw their rows in the look of their recipe object.
    const uint16_t listKind = list->GetListKind();
    if ((listKind == listkind::RecipeRecords || listKind == listkind::RecipeNaming) && RuntimeRecipeHandler() != nullptr)
        RuntimeRecipeHandler()->FindRecipeObject(list->GetListIndex(), true);
    m_firstKey = kTitleKey;
    m_keyCount = static_cast<int>(m_keys.size());
    m_pressedKey = kNoKey;
    list->Execute(false);
    DrawPopupTitle(false);
    DrawPopupKeys(false);
    return 1;
}

void CPopupWindow::OpenPopupFrame(int kind, PanelRect rect, int style, int frameColor, int fillColor)
{
    // There is a single copy page for the background. An open window must be closed first, while
    // m_rect still holds its rectangle, or its pixels would be saved as the new window's
    // background.
    if (IsWindowOpen())
        ClosePopupWindow();
    rect = OntoPage(rect);
    m_rect = rect;
    // Without a graphic interface the window still counts as open, so the entry flow can go on
    // without drawing.
    if (g_graphic == nullptr) {
        m_kind = static_cast<uint8_t>(kind);
        return;
    }
    CGraphicInterface& g = *g_graphic;
    const int previous = g.SetActivePage(GraphicPage::Display);
    // The rectangle is inclusive, the copy's x2 and y2 are not: one more row and column.
    g.CopyPage(GraphicPage::PopupCopy, GraphicPage::Display, rect.x1, rect.y1, rect.x2 + 1, rect.y2 + 1, rect.x1,
               rect.y1);
    // Help and info windows get only a frame by style, 0 raised or 1 a line, and are not filled
    // here. The others are filled and then outlined by two or three nested rectangles, each one
    // pixel further in.
    if (kind == kHelpText || kind == kInfoPage) {
        if (style == 0)
            m_manager.Painter().Draw3DFrame(rect, false);
        else if (style == 1)
            m_manager.Painter().DrawLineFrame(rect, false, false);
    } else {
        g.SetColor(fillColor);
        g.SetFillColor(fillColor);
        g.FillRect(rect.x1, rect.y1, rect.x2, rect.y2);
        g.SetColor(frameColor);
        g.SetLineSize(1, 1);
        const int outlines = IsVga() ? 3 : 2;
        for (int i = 0; i < outlines; ++i)
            g.DrawRect(rect.x1 + i, rect.y1 + i, rect.x2 - i, rect.y2 - i);
    }
    g.SetActivePage(previous);
    m_kind = static_cast<uint8_t>(kind);
}

PanelRect CPopupWindow::OpenInfoWindow(const PanelRect& rect, int style, int frameColor, int fillColor, int kind)
{
    // The window consists of a single key that covers all of it, and the first key is 0 instead of
    // the title index, so the hit test can find it. The kept layouts are not touched.
    SPopupKey whole;
    whole.left = rect.x1;
    whole.top = rect.y1;
    whole.right = rect.x2;
    whole.bottom = rect.y2;
    whole.code = PopupCode::WholeWindow;
    m_keys = {whole};
    m_firstKey = 0;
    m_keyCount = 1;
    m_pressedKey = kNoKey;
    OpenPopupFrame(kind, rect, style, frameColor, fillColor);
    // The returned rectangle is the space inside the frame. With style 0, a window from 10 to 109
    // leaves 14 to 105 for its content.
    const int inset = style == 0 ? 4 : style == 1 ? 1 : 0;
    return PanelRect{static_cast<int16_t>(rect.x1 + inset), static_cast<int16_t>(rect.y1 + inset),
                     static_cast<int16_t>(rect.x2 - inset), static_cast<int16_t>(rect.y2 - inset)};
}

void CPopupWindow::ClosePopupWindow()
{
    // The rectangle is inclusive, hence the added 1, and it keeps its value after closing because
    // dragging a window still needs it. The pending purpose is also left alone, so that a flow can
    // close one window and open the next.
    if (IsWindowOpen() && g_graphic != nullptr)
        g_graphic->CopyPage(GraphicPage::Display, GraphicPage::PopupCopy, m_rect.x1, m_rect.y1, m_rect.x2 + 1,
                            m_rect.y2 + 1, m_rect.x1, m_rect.y1);
    m_kind = 0;
    m_pressedKey = kNoKey;
}

void CPopupWindow::EndFlow()
{
    ClosePopupWindow();
    // The date and time entries and the command line have a state bit whose number is the pending
    // value itself. It must be cleared before m_pending is reset, or the number would be lost.
    if ((IsDateTimePending() || m_pending == kCommandLine) && g_tagImage != nullptr)
        g_tagImage->SetValue(CTagImage::kStateBit, m_pending, 0);
    m_pending = kNoPending;
    m_commandLine = false;
    m_loadOnce = false;
}

int CPopupWindow::ShowPictureWindow(const std::string& name, const SObjectHead* object)
{
    // A picture does not replace an open window; the kind of that window is returned instead.
    if (m_kind != 0)
        return m_kind;
    PanelRect r;
    // The picture is shown in a square whose side is the shorter side of the object, starting at
    // its top-left corner: an object 100 by 40 gives a side of 40. Without an object, a square of
    // 60 is centred on the page, so a width of 320 puts it at 130 to 190.
    if (object != nullptr) {
        const int width = object->x2 - object->x1;
        const int height = object->y2 - object->y1;
        const int side = width >= height ? height : width;
        r = PanelRect{object->x1, object->y1, static_cast<int16_t>(object->x1 + side),
                      static_cast<int16_t>(object->y1 + side)};
    } else {
        const int x1 = (PageRight() + 1) / 2 - 30;
        const int y1 = (PageBottom() + 1) / 2 - 30;
        r = PanelRect{static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x1 + 60),
                      static_cast<int16_t>(y1 + 60)};
    }
    m_rect = r;
    m_kind = kPictureWindow;
    if (g_graphic == nullptr)
        return m_kind;
    g_graphic->CopyPage(GraphicPage::PopupCopy, GraphicPage::Display, r.x1, r.y1, r.x2 + 1, r.y2 + 1, r.x1, r.y1);
    g_graphic->DrawBitmapFileStretched(g_baseDirectory + kPictureFolder + name, r.x1, r.y1, r.x2, r.y2);
    return m_kind;
}

void CPopupWindow::BuildLoginKeys()
{
    // Mode 0 uses no field, so the window still opens with ESC and RET when there is no user
    // manager.
    if (g_userManager == nullptr) {
        m_keys = BuildLoginWindow(PlaceOf(kLoginWindow), 0, {});
        return;
    }
    CUserManager& users = *g_userManager;
    const int mode = users.GetLoginMode();
    const SLoginLabels words = LoginFieldWords(mode);
    // The words go into the user manager first and are read back as key labels. LoginFieldLabel
    // later reads the same three texts, so an entered value takes the place of the word without a
    // new layout.
    users.SetLoginNameText(words.first);
    users.SetPasswordText(words.second);
    users.SetNewPasswordText(words.third);
    users.SetUserFieldMode(4);
    users.SetPasswordFieldMode(5);
    users.SetNewPasswordFieldMode(6);
    m_keys = BuildLoginWindow(PlaceOf(kLoginWindow), mode,
                              {users.GetLoginNameText(), users.GetPasswordText(), users.GetNewPasswordText()});
}

std::string CPopupWindow::LoginFieldLabel(const SPopupKey& key) const
{
    if (g_userManager == nullptr)
        return key.label;
    const CUserManager& users = *g_userManager;
    // A field shows what was entered into it; a filled password only as stars.
    std::string label;
    // Five field codes share three texts, because the login mode decides whether the first field
    // is a user or a password and whether the second is a level or a new password. ESC and RET
    // keep their own labels.
    switch (key.code) {
    case PopupCode::LoginUser:
    case PopupCode::LoginPassword: label = users.GetLoginNameText(); break;
    case PopupCode::LoginLevel:
    case PopupCode::LoginNewPassword: label = users.GetPasswordText(); break;
    case PopupCode::LoginSecondPassword: label = users.GetNewPasswordText(); break;
    default: return key.label;
    }
    return users.IsLoginFieldFilled(key.code) ? MaskText(label) : label;
}

void CPopupWindow::ConnectTextKeyboard()
{
    CMaskManager::STextKeyboard keyboard;
    // The callback holds a pointer to this window, so the window must exist for as long as the
    // mask manager can call it. The text is set before opening because the title drawn then
    // already shows it. The clamp matters for the narrowing: 300 becomes 255, whereas the plain
    // cast would give 44.
    keyboard.open = [this](const SObjectHead&, const std::string& text, int maxLength, uint8_t kind) {
        SetEnteredText(text);
        SetTextLimit(static_cast<uint8_t>(std::clamp(maxLength, 0, 255)));
        SetReplace(false);
        OpenPopupWindow(kind, 0, true);
    };
    // While the keyboard is open on it, the object shows the text being typed.
    keyboard.editedText = [this](const SObjectHead& object) -> const std::string* {
        // The object is recognised by its address, so others with equal contents are not affected.
        // A null pointer means that nothing is being typed for it.
        return m_kind != 0 && m_manager.PressedObject() == &object ? &m_text : nullptr;
    };
    m_manager.SetTextKeyboard(std::move(keyboard));
}

void CPopupWindow::ConnectUserManager(CUserManager& users)
{
    SUserManagerHooks& hooks = users.Hooks();
    // The two login hooks differ in the last argument: this one builds the window anew and clears
    // its fields, while showLoginPage reuses the layout and keeps them. All these hooks hold a
    // pointer to this window, which must therefore outlive their use.
    hooks.openLoginWindow = [this] {
        ClosePopupWindow();
        OpenPopupWindow(kLoginWindow, 0, true);
    };
    hooks.showLoginPage = [this] {
        ClosePopupWindow();
        OpenPopupWindow(kLoginWindow, 0, false);
    };
    hooks.setFirstKeyFlag = [this] { m_replace = true; };
    hooks.closePopupWindow = [this] { ClosePopupWindow(); };
    hooks.openPopupKind = [this] { return static_cast<int>(m_kind); };
    hooks.showUserList = [this] {
        if (g_listObject == nullptr)
            return;
        // The kind and index must be set before opening, since the button layout is built for the
        // list kind.
        g_listObject->SetListKind(listkind::Users);
        g_listObject->SetListIndex(0);
        ClosePopupWindow();
        OpenPopupWindow(kListWindow, 1, true);
    };
}

std::string CPopupWindow::MaskText(const std::string& text)
{
    // The stars hide the characters but still show how many there are.
    return std::string(text.size(), '*');
}

void CPopupWindow::Beep(int hertz, int milliseconds) const
{
    if (g_graphic != nullptr)
        g_graphic->Beep(hertz, milliseconds);
}

void CPopupWindow::ErrorBeep() const
{
    Beep(kErrorHertz, kErrorMs);
}

void CPopupWindow::DrawKeyText(const PanelRect& rect, const std::string& text, bool bootPage)
{
    STextStyle style;
    style.font = bootPage ? 0 : m_settings.font;
    style.byte3 = m_settings.byte59;
    style.byte4 = m_settings.byte60;
    style.textColor = m_settings.textColor;
    style.backColor = m_settings.backColor;
    style.alignment = 1;
    m_manager.Painter().DrawTextInObject(CObjectPainter::kNoPosition, rect, style, text, false, {}, false, true);
}

void CPopupWindow::DrawKey(int index, int state, uint8_t frameStyle)
{
    // Empty keys and indices outside the list are skipped, so callers can run over a whole layout
    // without testing it first.
    if (g_graphic == nullptr || index < 0 || index >= static_cast<int>(m_keys.size()) || m_keys[index].IsEmpty())
        return;
    const int previous = g_graphic->SetActivePage(GraphicPage::Display);
    const SObjectHead head = KeyHead(m_keys[index].Rect(), frameStyle);
    const PanelRect inner = m_manager.Painter().DrawObjectFrame(head, state, {}, true);
    if (m_keys[index].code != PopupCode::WholeWindow) {
        std::string text = m_keys[index].label;
        // The title's stored label is empty; its text is made at drawing time so that it follows
        // the typing. Login fields are read anew for the same reason.
        if (index == kTitleKey)
            text = TitleText();
        else if (m_kind == kLoginWindow)
            text = LoginFieldLabel(m_keys[index]);
        DrawKeyText(inner, text, m_kind == kBootPage);
    }
    g_graphic->SetActivePage(previous);
}

std::string CPopupWindow::TitleText()
{
    // Kinds listed here show m_text, the password keyboard as stars. The remaining kinds show the
    // number being entered.
    switch (m_kind) {
    case 4:
    case kListWindow:
    case kBootPage:
    case kLoginWindow: return m_text;
    case 8: return MaskText(m_text);
    default: break;
    }
    SValueEntry& entry = m_manager.Entry();
    // The current date or time part is loaded only at the first drawing. The flag is cleared at
    // once, because the title is redrawn after each key and a second loading would overwrite the
    // typed digits.
    if (IsDateTimePending() && m_loadOnce && g_systemFunctions != nullptr) {
        entry.value = g_systemFunctions->LoadDateTimeIntoEntry(m_pending);
        m_loadOnce = false;
    }
    int8_t decimals = static_cast<int8_t>(entry.decimals);
    // On the decimal keyboard the number of places follows the typing, not the tag's setting. A
    // counter of 0 is passed on as the special value kPointTyped instead.
    if (m_kind == 9)
        decimals = entry.counter == 0 ? kPointTyped : entry.counter;
    std::string text = FormatEntryNumber(entry.value, decimals);
    // A numeric password is shown as stars once it is not 0; the starting zero stays readable.
    if (m_kind == 7 && entry.value != 0)
        text = MaskText(text);
    return text;
}

void CPopupWindow::DrawPopupTitle(bool bootPage)
{
    if (!IsWindowOpen() || m_keys.size() <= kTitleKey)
        return;
    (void)bootPage;
    DrawKey(kTitleKey, FrameState::Released);
}

void CPopupWindow::DrawPopupKeys(bool /*bootPage*/)
{
    // Starts behind the title, which has its own drawing method. The limit fields lie before the
    // first key and are not drawn here either.
    for (int i = m_firstKey + 1; i < m_keyCount; ++i)
        DrawKey(i, FrameState::Released);
}

void CPopupWindow::DrawLimitField(int key, int64_t value, bool bottom)
{
    if (g_graphic == nullptr || key >= static_cast<int>(m_keys.size()))
        return;
    CGraphicInterface& g = *g_graphic;
    const int previous = g.SetActivePage(GraphicPage::Display);
    const PanelRect r = m_keys[key].Rect();
    g.SetColor(m_settings.fieldColor);
    g.SetFillColor(m_settings.fieldColor);
    g.FillRect(r.x1, r.y1, r.x2, r.y2);
    g.SetColor(m_settings.frameColor);
    g.SetLineSize(1, 1);
    // In an unscaled field from y 28 to 40, h is 13. For the minimum the bar takes rows 37 and 36,
    // and six lines from row 35 up to row 30 grow from 1 to 11 pixels, so the tip touches the bar.
    // For the maximum the bar takes rows 30 and 31 and the arrow widens downwards from 32 to 37.
    const int h = r.y2 - r.y1 + 1;
    const int x0 = r.x1 + 1;
    const int middle = x0 + h / 2;
    // A bar with an arrow pointing at it: down onto a bar at the bottom for the minimum,
    // up under a bar at the top for the maximum.
    const int bar = bottom ? r.y2 - 3 : r.y1 + 2;
    const int step = bottom ? -1 : 1;
    g.DrawLine(x0, bar, x0 + h - 1, bar);
    g.DrawLine(x0, bar + step, x0 + h - 1, bar + step);
    for (int i = 0; i < h / 2; ++i) {
        const int y = bar + step * (2 + i);
        g.DrawLine(middle - i, y, middle + i, y);
    }
    STextStyle style;
    style.textColor = m_settings.frameColor;
    style.backColor = m_settings.fieldColor;
    style.alignment = 1;
    // The number gets the space to the right of the arrow, which is h pixels wide plus a small
    // gap.
    const PanelRect number{static_cast<int16_t>(x0 + h + 1), r.y1, r.x2, r.y2};
    const SValueEntry& entry = m_manager.Entry();
    m_manager.Painter().DrawTextInObject(CObjectPainter::kNoPosition, number, style,
                                         FormatEntryNumber(value, static_cast<int8_t>(entry.decimals)), false, {},
                                         false, true);
    g.SetActivePage(previous);
}

void CPopupWindow::ApplyDateTimeLimits()
{
    if (!IsDateTimePending())
        return;
    // Year, month, day, hour, minute and second of the panel calendar.
    static constexpr std::array<std::array<int, 2>, 6> kLimits = {
        {{1997, 2036}, {1, 12}, {1, 31}, {0, 23}, {0, 59}, {0, 59}}};
    SValueEntry& entry = m_manager.Entry();
    // The pending numbers start at 144, which is row 0: 145 selects row 1 and allows 1 to 12. The
    // limits are written into the entry, so the ones drawn here are also the ones AcceptValue
    // checks. Day 31 is allowed without regard to the month.
    entry.minimum = kLimits[static_cast<size_t>(m_pending - 144)][0];
    entry.maximum = kLimits[static_cast<size_t>(m_pending - 144)][1];
}

void CPopupWindow::DrawPopupMinimum()
{
    ApplyDateTimeLimits();
    DrawLimitField(0, m_manager.Entry().minimum, true);
}

void CPopupWindow::DrawPopupMaximum()
{
    ApplyDateTimeLimits();
    DrawLimitField(1, m_manager.Entry().maximum, false);
}

void CPopupWindow::ChangeTextMode(int mode)
{
    m_textMode = mode;
    // Both text keyboards keep their layout under 4, so the new keys are stored there as well as
    // shown. The keys keep their places in the three modes, so redrawing them is enough and the
    // frame and title stay.
    m_keys = BuildTextKeyboard(PlaceOf(4), m_textMode);
    m_built[4] = m_keys;
    m_keyCount = static_cast<int>(m_keys.size());
    DrawPopupKeys(false);
}

int CPopupWindow::HandleKeyboardButton(int index)
{
    // An index outside the present layout is ignored. Otherwise the result is 0 except where RET
    // hands back a nonzero result from AcceptEntry.
    if (index < 0 || index >= static_cast<int>(m_keys.size()))
        return 0;
    if (m_settings.touchFeedback == kFeedbackBeep)
        Beep(kFeedbackHertz, kFeedbackMs);
    const uint16_t code = m_keys[index].code;
    // The codes 0 to 3 serve directly as indices into the table below, so its order must follow
    // ListUp, ListDown, ListPageUp and ListPageDown. The test on the kind confines this meaning to
    // the list window.
    if (m_kind == kListWindow && code <= PopupCode::ListPageDown) {
        // "<", ">", "<<" and ">>" move the selection up, down, a page up and a page down.
        static constexpr int kFunctions[] = {listfn::Up, listfn::Down, listfn::PageUp, listfn::PageDown};
        if (g_listObject != nullptr)
            g_listObject->DoListFunction(kFunctions[code]);
        // The top field names the selected row, which the function may have moved.
        DrawPopupTitle(false);
        return 0;
    }
    switch (code) {
    case PopupCode::Rename:
        if (m_kind == kListWindow) {
            RenameFromList();
            return 0;
        }
        break;
    case PopupCode::ListAction:
        if (m_kind == kListWindow) {
            RunListAction();
            return 0;
        }
        break;
    case PopupCode::Return: {
        // A nonzero result means the accepting method has dealt with the display itself. With 0
        // the title is drawn again, which has no effect if the window has closed.
        const int result = AcceptEntry();
        if (result != 0)
            return result;
        // The title shows a value set back to its limit; a window that closed stays closed.
        DrawPopupTitle(false);
        return 0;
    }
    case PopupCode::Escape: CancelEntry(); return 0;
    // Each mode key switches its own mode on and, when pressed again, returns to lower case. Cap
    // pressed in control mode goes straight to upper case.
    case PopupCode::Ctrl: ChangeTextMode(m_textMode == 2 ? 0 : 2); return 0;
    case PopupCode::Cap: ChangeTextMode(m_textMode != 1 ? 1 : 0); return 0;
    case PopupCode::LoginUser:
    case PopupCode::LoginPassword:
    case PopupCode::LoginNewPassword:
    case PopupCode::LoginSecondPassword: OpenLoginKeyboard(code); return 0;
    case PopupCode::LoginLevel: OpenLevelKeyboard(); return 0;
    default: break;
    }
    ApplyKey(code);
    DrawPopupTitle(false);
    return 0;
}

void CPopupWindow::OpenLoginKeyboard(uint16_t code)
{
    SValueEntry& entry = m_manager.Entry();
    // The entry is emptied so that no value, type or limit of an earlier entry carries over into
    // the login field.
    entry = SValueEntry{};
    m_manager.EntryFirstKey() = true;
    m_text.clear();
    int kind = 0;
    if (code == PopupCode::LoginUser) {
        // The project options decide between digits and text: a name uses kind 2 or 4, a password
        // 7 or 8, both of which mask the input. The limits set here matter for the numeric kinds,
        // m_textLimit for the text kinds.
        const bool numeric = (m_settings.entryOptions & kNumericNames) != 0;
        kind = numeric ? 2 : 4;
        entry.minimum = 1;
        entry.maximum = kLargestUserNumber;
        m_textLimit = kUserNameLength;
    } else {
        const bool numeric = (m_settings.entryOptions & kNumericPasswords) != 0;
        kind = numeric ? 7 : 8;
        entry.minimum = 1;
        entry.maximum = kLargestPassword;
        m_textLimit = kPasswordLength;
    }
    // The user manager is told which field is being filled, because the entered text is later
    // handed over without the field's code.
    if (g_userManager != nullptr)
        g_userManager->SetLoginFieldKey(code);
    m_replace = true;
    ClosePopupWindow();
    m_pending = kLogin;
    OpenPopupWindow(kind, 0, true);
}

void CPopupWindow::OpenLevelKeyboard()
{
    if (g_userManager != nullptr)
        g_userManager->SetLoginFieldKey(PopupCode::LoginLevel);
    m_replace = true;
    ClosePopupWindow();
    SValueEntry& entry = m_manager.Entry();
    entry = SValueEntry{};
    m_manager.EntryFirstKey() = true;
    const int level = g_userManager != nullptr ? g_userManager->GetCurrentLevel() : 0;
    // A user of level 3 can enter only 4 or more, while level 0 is not restricted. Levels count
    // from 0, so a count of 10 gives 9 as the maximum.
    entry.minimum = level != 0 ? level + 1 : 0;
    entry.maximum = static_cast<int64_t>(m_settings.levelCount) - 1;
    m_pending = kLogin;
    OpenPopupWindow(2, 0, true);
}

void CPopupWindow::ApplyKey(uint16_t code)
{
    if (m_kind == 4 || m_kind == 8) {
        AppendEnteredCharacter(code);
        return;
    }
    if (g_tagImage == nullptr)
        return;
    SValueEntry& entry = m_manager.Entry();
    // The select and step keyboards change a finished value, so the real limits apply at each key.
    // Typed numbers get the full 32-bit range, because the digits on the way may lie outside: with
    // a minimum of 10, typing 15 passes through 1. AcceptValue checks those on RET.
    if (m_kind == 5 || m_kind == 6)
        g_tagImage->ApplyEntryKey(code, entry, m_manager.EntryFirstKey(), entry.minimum, entry.maximum);
    else
        g_tagImage->ApplyEntryKey(code, entry, m_manager.EntryFirstKey(), INT32_MIN, INT32_MAX);
}

void CPopupWindow::AppendEnteredCharacter(uint16_t key)
{
    // Deleting means that the old text is to be edited, so the replace flag is dropped and the
    // next character is appended instead of clearing the rest.
    if (key == PopupCode::Delete) {
        if (!m_text.empty())
            m_text.pop_back();
        m_replace = false;
        return;
    }
    // The first character after opening replaces the text shown. At the limit the key is refused
    // with a beep and the text stays as it is.
    if (m_replace)
        m_text.clear();
    if (m_text.size() < m_textLimit) {
        // The low byte is the character: code 1089 is 0x0441 and gives 'A'.
        m_text.push_back(static_cast<char>(key & 0xFF));
        m_replace = false;
    } else {
        ErrorBeep();
    }
}

int CPopupWindow::AcceptEntry()
{
    switch (m_kind) {
    case 4:
    case 8: AcceptTextEntry(0); return 1;
    case kLoginWindow: return AcceptLogin();
    case kListWindow: return ConfirmListWindow();
    case kBootPage:
        if (g_recipeManager != nullptr)
            g_recipeManager->GetBackupRestore().Continue();
        return 0;
    default: return AcceptValue();
    }
}

// RET on an archive file list runs its function on the selected file; the user list has no
// RET key.
void CPopupWindow::AcceptListSelection()
{
    CTrendArchiveManager* archives = TrendArchives();
    if (g_listObject == nullptr || archives == nullptr)
        return;
    // The kind, index and name are taken from the list before the window closes, and only then is
    // the archive function started.
    const uint16_t kind = g_listObject->GetListKind();
    const ListItem* row = g_listObject->Item(g_listObject->GetSelectedRow());
    if ((kind != listkind::ArchiveLoad && kind != listkind::ArchiveDelete) || row == nullptr)
        return;
    const int16_t index = g_listObject->GetListIndex();
    m_text = row->Name();
    ClosePopupWindow();
    archives->ConfirmListSelection(kind, index, m_text);
}

int CPopupWindow::AcceptLogin()
{
    // A missing user manager counts as a refusal. Both outcomes return 1, so the caller does not
    // draw the title again.
    if (g_userManager == nullptr || !g_userManager->ExecuteUserAction()) {
        // Refused: the window stays, its fields emptied by the user manager.
        DrawPopupKeys(false);
        return 1;
    }
    m_pending = kNoPending;
    m_text.clear();
    ClosePopupWindow();
    ReleasePressedObject();
    return 1;
}

int CPopupWindow::AcceptValue()
{
    SValueEntry& entry = m_manager.Entry();
    if (entry.keyboardKind == 9 || entry.keyboardKind == 12) {
        const int d = entry.decimals;
        const int c = entry.counter;
        // Brings the typed number to the fixed number of decimals. With two decimals, 1.5 is held
        // as 15 with counter 1 and is multiplied once to 150; 12 without decimals is multiplied
        // twice to 1200. A number with all its decimals is left alone.
        if (c < d)
            for (int i = 0, times = c > 0 ? d - c : d; i < times; ++i)
                entry.value *= 10;
    }
    // A value out of range is set to the nearer limit and the window stays open, so a second RET
    // is needed to accept it. The counter is set to the full number of decimals, or that RET would
    // scale the value again.
    if (entry.value < entry.minimum || entry.value > entry.maximum) {
        entry.value = entry.value < entry.minimum ? entry.minimum : entry.maximum;
        entry.counter = static_cast<int8_t>(entry.decimals);
        if (g_tagImage != nullptr)
            g_tagImage->NoteChange(entry.type, entry.index, false);
        ErrorBeep();
        return 0;
    }
    ClosePopupWindow();
    // A number typed for a login field is handed over as text, like the input of the text
    // keyboard. The login window then returns without a new layout, which keeps the other fields,
    // and the login stays pending.
    if (m_pending == kLogin) {
        m_text = std::to_string(entry.value);
        if (g_userManager != nullptr)
            g_userManager->StoreLoginField(m_text);
        m_text.clear();
        OpenPopupWindow(kLoginWindow, 0, false);
        return 1;
    }
    if (IsDateTimePending() && g_systemFunctions != nullptr) {
        // The numbers from 147 on are hour, minute and second; 144 to 146 are year, month and day.
        if (m_pending >= 147)
            g_systemFunctions->SetTimeFromEntry(entry.value, m_pending);
        else
            g_systemFunctions->SetDateFromEntry(entry.value, m_pending);
    }
    const SObjectHead* pressed = m_manager.PressedObject();
    // The value goes to a tag only when the entry belongs to a pressed object and to no other
    // flow.
    if (m_pending == kNoPending && pressed != nullptr && g_tagImage != nullptr)
        g_tagImage->StoreEnteredValue(entry.type, entry.index, entry);
    m_manager.ReleasePressedObject();
    m_pending = kNoPending;
    return 0;
}

void CPopupWindow::AcceptTextEntry(int channel)
{
    switch (m_pending) {
    case kNoPending: {
        ClosePopupWindow();
        // A function key that asked for a text (an export name, a recipe name) goes on; a
        // PLC text stores what was typed and sends it to the PLC.
        const SObjectHead* pressed = m_manager.PressedObject();
        // The pressed object and its bytes are used here, so releasing it has to wait until the
        // text has been stored.
        if (pressed != nullptr && pressed->type == ObjectType::PlcText) {
            size_t size = 0;
            const uint8_t* bytes = m_manager.PressedObjectBytes(&size);
            StorePlcTextEntry(SObjectView{*pressed, bytes, size}, m_text);
        }
        if (pressed != nullptr && pressed->type == ObjectType::FunctionKey && g_systemFunctions != nullptr)
            g_systemFunctions->ContinueAfterTextEntry();
        ReleasePressedObject();
        return;
    }
    case kLogin:
        // The keyboard is not closed here; the user manager can bring the login window back
        // through its hooks.
        if (g_userManager != nullptr)
            g_userManager->AcceptEnteredText(m_text);
        return;
    case kCommandLine: {
        std::string reply;
        // The command line stays open and shows the reply as its text, and the next typed
        // character starts a new command. In the filter below, the cast keeps bytes above 127 from
        // counting as negative and being blanked.
        if (g_driverManager != nullptr)
            g_driverManager->SendCommand(channel, m_text, reply);
        // The reply becomes the entered text, within the text's limit and without control bytes.
        std::replace_if(reply.begin(), reply.end(), [](char c) { return static_cast<uint8_t>(c) < 0x20; }, ' ');
        m_text = reply.substr(0, std::min<size_t>(kMaxCommandReply, m_textLimit));
        m_replace = true;
        DrawPopupTitle(false);
        return;
    }
    default: {
        // A recipe record renamed from the list window: the list comes back with the name.
        CRecipeHandler* recipes = RuntimeRecipeHandler();
        if (recipes != nullptr && recipes->RenameRecord()) {
            ClosePopupWindow();
            m_pending = kNoPending;
            OpenPopupWindow(kListWindow, 0, true);
            return;
        }
        // Refused: the keyboard stays for another name.
        m_replace = true;
        return;
    }
    }
}

int CPopupWindow::ConfirmListWindow()
{
    // A missing list object gives kind 0. Recipe lists are handled here with the window closed
    // first; the other kinds go to AcceptListSelection, which acts only on the two archive kinds.
    const uint16_t kind = g_listObject != nullptr ? g_listObject->GetListKind() : 0;
    if (kind == listkind::RecipeRecords) {
        ClosePopupWindow();
        if (CRecipeHandler* recipes = RuntimeRecipeHandler())
            recipes->ConfirmListSelection();
        return 1;
    }
    if (kind == listkind::RecipeFiles) {
        ClosePopupWindow();
        if (g_recipeManager != nullptr)
            g_recipeManager->GetBackupRestore().Start();
        return 1;
    }
    AcceptListSelection();
    return 1;
}

void CPopupWindow::RenameFromList()
{
    CRecipeHandler* recipes = RuntimeRecipeHandler();
    if (recipes == nullptr || g_listObject == nullptr)
        return;
    // A protected record keeps the list open and only beeps.
    if (recipes->IsRecordProtected(g_listObject->GetSelectedRow())) {
        ErrorBeep();
        return;
    }
    ClosePopupWindow();
    // The pending value leads RET to the renaming and ESC back to the list. m_text is not changed,
    // so the keyboard opens with the text the list title showed; the first character replaces it,
    // while the delete key edits it.
    m_pending = kRenaming;
    m_replace = true;
    m_textLimit = kRecipeNameLength;
    OpenPopupWindow(4, 0, true);
}

void CPopupWindow::RunListAction()
{
    CListObject* list = g_listObject;
    if (list == nullptr || !list->IsOpen())
        return;
    // Recipe records and recipe files each have their own mark. Only the selected row is drawn
    // again, and for records the recipe object is looked up first, as when the list was opened.
    if (list->GetListKind() == listkind::RecipeRecords) {
        if (CRecipeHandler* recipes = RuntimeRecipeHandler()) {
            recipes->ToggleRecordMark(list->GetSelectedRow());
            recipes->FindRecipeObject(list->GetListIndex(), true);
        }
    } else if (list->GetListKind() == listkind::RecipeFiles && g_recipeManager != nullptr) {
        g_recipeManager->GetBackupRestore().ToggleFileMark(list->GetSelectedRow());
    }
    list->DrawSelectedRow();
}

void CPopupWindow::CancelEntry()
{
    // Closing sets the kind to 0, so it has to be remembered to decide what is being cancelled.
    const uint8_t kind = m_kind;
    ClosePopupWindow();
    if (kind == 4 || kind == 8) {
        if (m_pending == kCommandLine) {
            if (g_tagImage != nullptr)
                g_tagImage->SetValue(CTagImage::kStateBit, kCommandLine, 0);
            m_commandLine = false;
            m_pending = kNoPending;
        } else if (m_pending == kLogin) {
            // The login window comes back with its fields cleared.
            m_text.clear();
            OpenPopupWindow(kLoginWindow, 0, true);
        } else if (m_pending == kRenaming) {
            // The list window comes back with the row's name as it was.
            m_pending = kNoPending;
            OpenPopupWindow(kListWindow, 0, true);
            if (g_listObject != nullptr && g_listObject->Item(g_listObject->GetSelectedRow()) != nullptr)
                m_text = g_listObject->Item(g_listObject->GetSelectedRow())->Name();
            if (RuntimeRecipeHandler() != nullptr && g_listObject != nullptr &&
                RuntimeRecipeHandler()->FindRecipeObject(g_listObject->GetListIndex(), false))
                g_listObject->DrawSelectedRow();
        } else {
            m_pending = kNoPending;
            ReleasePressedObject();
        }
        return;
    }
    if (kind == kLoginWindow) {
        m_pending = kNoPending;
        m_text.clear();
        ReleasePressedObject();
        return;
    }
    // The recipe handler is told only about a cancelled record list. The other lists just close
    // and release the pressed object below.
    if (kind == kListWindow && g_listObject != nullptr && g_listObject->GetListKind() == listkind::RecipeRecords &&
        RuntimeRecipeHandler() != nullptr)
        RuntimeRecipeHandler()->CancelListSelection();
    if (kind == kBootPage && g_recipeManager != nullptr)
        g_recipeManager->GetBackupRestore().Close();
    if (m_pending == kLogin) {
        // The login window comes back with the fields entered so far.
        m_manager.Entry().value = 0;
        OpenPopupWindow(kLoginWindow, 0, false);
        return;
    }
    // As in EndFlow, the bit number is the pending value, so it is cleared before m_pending is
    // reset.
    if (IsDateTimePending() && g_tagImage != nullptr)
        g_tagImage->SetValue(CTagImage::kStateBit, m_pending, 0);
    m_pending = kNoPending;
    ReleasePressedObject();
}

void CPopupWindow::ReleasePressedObject()
{
    const SObjectHead* pressed = m_manager.PressedObject();
    if (pressed == nullptr)
        return;
    const SValueEntry& entry = m_manager.Entry();
    // The change is noted only for an object that has a value entry, and before the release, while
    // the pressed object can still be asked for it.
    if (g_tagImage != nullptr && m_manager.EntryOf(*pressed) != nullptr)
        g_tagImage->NoteChange(entry.type, entry.index, false);
    m_manager.ReleasePressedObject();
}
