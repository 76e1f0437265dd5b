/*
 * Draws the text and date/time objects of a mask and handles the entry of text for a text
 * variable. The text itself lives in the tag image: drawing reads it there, a touch loads it into
 * the keyboard, and storing an entry puts it back into the same bytes before a write to the PLC is
 * queued. Reading and writing share one layout, with or without a leading length byte, chosen by a
 * flag in the object record. Date and time objects hold no text; they format the runtime clock or
 * a stored time.
 */
#include <algorithm>
#include <string>

#include "inspector/core/DateTimeFormat.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/TagImage.h"
#include "inspector/plc/ChannelTable.h"
#include "inspector/plc/PlcMessageManager.h"
#include "inspector/screen/MaskManager.h"
#include "inspector/screen/ObjectKinds.h"
#include "inspector/screen/ObjectPainter.h"

namespace {

// Byte offsets into the object record. Text objects and date/time objects are different records,
// so offset 28 is the message number in one and the format number in the other.
constexpr size_t kMessageNumber = 28;
constexpr size_t kKeyCode = 30;
constexpr size_t kTextFlags = 31;
constexpr size_t kFormatNumber = 28;
constexpr size_t kStyle = 32;
constexpr uint16_t kNoMessage = 0xFFFF;
constexpr uint8_t kLengthByte = 0x01;
constexpr size_t kLongestText = 255;
// Key codes are popup kinds: a numeric entry without a window becomes a text entry
// without one.
constexpr uint8_t kNumericWithoutWindow = 10;
constexpr uint8_t kTextWithoutWindow = 11;

// A record too short to hold a style gets the default one.
STextStyle StyleOf(const SObjectView& o)
{
    return o.Has(kStyle, STextStyle::kSize) ? STextStyle::Read(o.bytes + kStyle) : STextStyle{};
}

bool HasLengthByte(const SObjectView& o)
{
    return (o.Byte(kTextFlags) & kLengthByte) != 0;
}

// The text buffer of the message's text variable with its message; null when either is
// missing.
uint8_t* TextBuffer(uint16_t n, CPlcMessage& message)
{
    // GetTagDef has to run before CurrentText, which takes no number and so depends on the
    // variable looked up last. The message is filled in on the way because the callers need its
    // counts to stay inside the buffer.
    if (n == kNoMessage || !g_plcMessageManager || !g_tagImage ||
        !g_plcMessageManager->GetMessage(CPlcMessageManager::kPlcText, n, message) ||
        !g_tagImage->GetTagDef(CTagImage::kTextVariable, n))
        return nullptr;
    return g_tagImage->CurrentText();
}

// A stored count never reaches past the 128-byte buffer of the text variable.
size_t Bounded(size_t count)
{
    return std::min<size_t>(count, CTagImage::kTextVariableSize);
}

// Without a zero in the first count bytes the text is exactly count long, so a full buffer needs
// no terminator.
std::string TextUpToZero(const uint8_t* bytes, size_t count)
{
    const uint8_t* end = std::find(bytes, bytes + count, 0);
    return std::string(bytes, end);
}

}  // namespace

// False means there is no buffer, and out is then empty. A message without elements is still a
// success with empty text.
bool ReadPlcTextString(bool lengthByte, uint16_t n, std::string& out)
{
    out.clear();
    CPlcMessage message;
    const uint8_t* buffer = TextBuffer(n, message);
    if (!buffer)
        return false;
    const size_t count = Bounded(message.ElementCount());
    if (!lengthByte) {
        out = TextUpToZero(buffer, count);
        return true;
    }
    if (count == 0)
        return true;
    const size_t stored = buffer[0];
    // The length byte uses up one of the count bytes. With a count of 10, a length byte of 4 reads
    // up to 4 characters, while 10 or 200 is cut to 9.
    out = TextUpToZero(buffer + 1, stored < count ? stored : count - 1);
    return true;
}

bool WritePlcTextString(bool lengthByte, uint16_t n, const std::string& text)
{
    CPlcMessage message;
    uint8_t* buffer = TextBuffer(n, message);
    if (!buffer)
        return false;
    const size_t bytes = Bounded(message.ByteCount(0));
    // Clears the whole field first, so a shorter text leaves no tail of the old one behind.
    std::fill(buffer, buffer + bytes, 0);
    size_t length = std::min(text.size(), kLongestText);
    if (lengthByte && bytes > 0) {
        // With 10 bytes, a text of 12 characters is cut to 9 and the length byte holds 9. Without
        // a length byte 10 characters are kept and no zero follows them.
        length = std::min(length, bytes - 1);
        buffer[0] = static_cast<uint8_t>(length);
        std::copy_n(text.begin(), length, buffer + 1);
    } else if (!lengthByte) {
        length = std::min(length, bytes);
        std::copy_n(text.begin(), length, buffer);
    }
    g_tagImage->SetValue(CTagImage::kTextVariable, n, 0);
    return true;
}

void DrawPlcTextObject(const SObjectDraw& d)
{
    const SObjectView& o = d.object;
    const uint16_t n = o.Word(kMessageNumber);
    if (n == kNoMessage)
        return;
    const PanelRect rect = d.manager.GetObjectInnerRect(o.head, d.redrawFrame, d.otherMask, d.override);
    const CMaskManager::STextKeyboard& keyboard = d.manager.TextKeyboard();
    // While this object is edited on the mask on screen, the text in the keyboard replaces the
    // stored one. For another mask the stored text is used.
    const std::string* edited = !d.otherMask && keyboard.editedText ? keyboard.editedText(o.head) : nullptr;
    std::string text;
    if (edited)
        text = *edited;
    else
        ReadPlcTextString(HasLengthByte(o), n, text);
    d.manager.DrawTextInObject(o.head.position, rect, StyleOf(o), text, true, d.override, d.otherMask, false);
}

void DrawTimeDateObject(const SObjectDraw& d)
{
    const SObjectView& o = d.object;
    CMaskManager& manager = d.manager;
    const PanelRect rect = manager.GetObjectInnerRect(o.head, d.redrawFrame, d.otherMask, d.override);
    std::string format;
    const bool known = manager.Painter().DateTimeFormatText(o.Word(kFormatNumber), format);
    // One copy serves both the comparison and the output, so the clock cannot move on between the
    // two.
    CRuntimeClock date = g_runtimeClock;
    bool changed = false;
    if (d.otherMask) {
        // Another mask shows the time held in the tag image for this object position, not the
        // running clock, and leaves the object cache untouched.
        const uint32_t snapshot = g_tagImage ? g_tagImage->GetObjectValue(0, o.head.position, true, 0, 0) : 0;
        date = SecondsToDateTime(snapshot);
    } else {
        uint32_t cache = manager.GetObjectCache(o.head.position);
        changed = TimeDateChanged(date, format, cache);
        manager.SetObjectCache(o.head.position, cache);
    }
    const STextStyle style = StyleOf(o);
    const bool blinks = style.TextBlinks() || style.BackgroundBlinks();
    // A mask drawn in full, or a frame drawn again, has just covered the old text.
    const bool covered = !manager.IsFullRedrawFlagSet() || d.redrawFrame;
    // Saves painting an unchanged text again; a blinking style has to be painted on every call.
    if (!changed && !blinks && !d.otherMask && !covered)
        return;
    const std::string text = known ? FormatDateTime(date, format) : kUnknownDateFormat;
    manager.DrawTextInObject(o.head.position, rect, style, text, true, d.override, d.otherMask, false);
}

// A second touch on the object already pressed only releases it. The release comes before the
// other checks, so touching an object that takes no entry still ends the press of another one.
void PlcTextInput(CMaskManager& manager, const SObjectView& o)
{
    if (manager.ReleasePressedObject() == &o.head)
        return;
    const uint16_t n = o.Word(kMessageNumber);
    uint8_t keyCode = o.Byte(kKeyCode);
    CPlcMessage message;
    if (keyCode == 0 || n == kNoMessage || !g_plcMessageManager ||
        !g_plcMessageManager->GetMessage(CPlcMessageManager::kPlcText, n, message))
        return;
    const CMaskManager::STextKeyboard& keyboard = manager.TextKeyboard();
    // Checked before PressObject, so the object is not left pressed without a keyboard.
    if (!keyboard.open)
        return;
    std::string text;
    ReadPlcTextString(HasLengthByte(o), n, text);
    manager.PressObject(o.head);
    // The keyboard takes one character less than the write would store, even without a
    // length byte: the panel has always limited it so.
    const int bytes = static_cast<int>(Bounded(message.ByteCount(0)));
    if (keyCode == kNumericWithoutWindow)
        keyCode = kTextWithoutWindow;
    // A field of 20 bytes admits 19 characters; a field of 0 bytes gives 0 rather than -1.
    keyboard.open(o.head, text, std::max(bytes - 1, 0), keyCode);
}

// Queues the PLC write only once the bytes are in the tag image. A successful WritePlcTextString
// also proves that g_plcMessageManager is not null, which the call below relies on.
bool StorePlcTextEntry(const SObjectView& o, const std::string& text)
{
    const uint16_t n = o.Word(kMessageNumber);
    if (!WritePlcTextString(HasLengthByte(o), n, text))
        return false;
    g_plcMessageManager->QueueWrite(ChannelCount(), CPlcMessageManager::kPlcText, n);
    return true;
}
