#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "inspector/core/TagImage.h"
#include "inspector/screen/CurveDiagrams.h"
#include "inspector/screen/MaskRecord.h"
#include "inspector/screen/ObjectKinds.h"
#include "inspector/screen/ObjectPainter.h"
#include "inspector/screen/PopupTouch.h"
#include "inspector/screen/PopupWindow.h"

// The touch settings of the project head: hold time and double-touch window in tenths
// of a second, and when a touch beeps (1 on press, 2 on release, 3 both, 4 on input).
struct STouchSettings {
    uint8_t holdTenths = 0;
    uint8_t beepMode = 0;
    uint8_t doubleTenths = 0;
};

// Shows the project's masks: keeps the mask on screen with its per-object state, finds
// the objects on top of each other, marks objects for redraw and turns touches into
// presses and releases of objects. Object positions index the per-object arrays.
class CMaskManager {
public:
    using TagValueReader = std::function<uint32_t(int type, uint16_t index)>;
    using MonotonicClock = std::function<int64_t()>;

    static constexpr uint16_t kNoPosition = 0xFFFF;
    static constexpr int kNoObject = -1;
    // Positions above this are ignored by InvalidateObject (4095 names "no object").
    static constexpr int kHighestPosition = 4096;

    CMaskManager();
    CMaskManager(const CMaskManager&) = delete;
    CMaskManager& operator=(const CMaskManager&) = delete;

    // Makes the per-object arrays for the project's largest object count, and takes the
    // touch settings of the project when one is loaded.
    bool AllocObjectState(int maxObjects);
    void FreeObjectBuffers();
    int MaxObjects() const { return static_cast<int>(m_state.size()); }
    static std::string GetMaskFileName(unsigned number);

    // Where condition values (the tag image by default) and the time of touches come
    // from; tests give their own.
    void SetTagValueReader(TagValueReader reader) { m_tagValue = std::move(reader); }
    void SetClock(MonotonicClock clock) { m_clock = std::move(clock); }
    void SetTouchSettings(const STouchSettings& settings) { m_touch = settings; }

    // Reads the named file of the mask folder into the record; false after the system
    // message of the failure. Object positions must be below MaxObjects().
    bool LoadMask(const std::string& name, CMaskRecord& mask) const;
    // Shows another mask. Conditional changes need tag A (bit 0 of the bits, inverted by
    // bit 6) or tag B (bit 1, inverted by bit 7) to hold. A new mask replaces the one on
    // screen only once it has loaded; one that fails to load, or one that cannot be shown,
    // gives way to the current mask read again.
    void ChangeMask(unsigned number, bool conditional = false, uint8_t bits = 0, int typeA = 0, uint16_t indexA = 0,
                    int typeB = 0, uint16_t indexB = 0, bool skipIfCurrent = true);
    unsigned CurrentMaskNumber() const { return m_currentNumber; }
    // Shows the mask for a list function: the two list parameters go to the system
    // functions first.
    void ChangeMaskWithList(unsigned number, uint16_t listParameter1, uint16_t listParameter2);
    // Every object of the mask is drawn again in the next redraw (a unit set changed).
    void RedrawAllValues();
    // Builds the state of the mask on screen: page 3 takes the background from page 0,
    // and every visible object becomes active.
    void RefreshList();
    // The mask's tag links that the panel reads: registered for cyclic reading, or read
    // once at once.
    void RegisterMaskReads(const CMaskRecord& mask, bool readNow);
    // After a cycle: whether tags changed, the second turned or an object was marked.
    bool IsRedrawPending() const;
    // Marks the objects whose tags or conditions changed and those on top of them, hides
    // the objects that became invisible (page 3 shows through), and draws the marked
    // ones. A full change list reloads the whole mask.
    void RedrawMask();
    // The input of the touched object by its kind; on a confirmation mask only function
    // keys take input. True when a tag changed.
    bool HandleObjectInput(uint8_t keyChar, int index);
    // Each 500 ms: the blink phase turns while any object blinks.
    void CyclicRefresh();
    bool GetBlinkPhase() const { return m_blinkPhase; }
    uint8_t GetObjectFlags(int position) const;
    void SetObjectFlags(int position, uint8_t flags);
    uint32_t GetObjectCache(int position) const;
    void SetObjectCache(int position, uint32_t value);

    // The drawing of frames, contents and texts that every object kind shares.
    CObjectPainter& Painter() { return m_painter; }
    PanelRect DrawObjectFrame(const SObjectHead& object, int state, const SDisplayOverride& override, bool noMarks)
    {
        return m_painter.DrawObjectFrame(object, state, override, noMarks);
    }
    PanelRect GetObjectInnerRect(const SObjectHead& object, bool redrawFrame, bool otherMask,
                                 const SDisplayOverride& override)
    {
        return m_painter.GetObjectInnerRect(object, redrawFrame, otherMask, override);
    }
    void DrawTextInObject(int position, const PanelRect& rect, const STextStyle& style, const std::string& text,
                          bool blinkAllowed, const SDisplayOverride& override, bool wrap, bool noBlinkRecord)
    {
        m_painter.DrawTextInObject(position, rect, style, text, blinkAllowed, override, wrap, noBlinkRecord);
    }
    // Set while only contents are drawn, clear while frames are drawn too.
    bool IsFullRedrawFlagSet() const;
    // The disabled display of the object by its disable condition.
    SDisplayOverride OverrideOf(const SObjectHead& object) const;
    // Draws the object of the current mask by its kind; the flag draws its frame again.
    void DrawObject(size_t index, const SDisplayOverride& override, bool redrawFrame);
    // Draws an object of another mask into the active page (a mask hardcopy), with the
    // values the tag image froze for printing.
    void DrawOtherMaskObject(const CMaskRecord& mask, size_t index);
    // How many objects were drawn since the manager was made, for the measurements.
    uint64_t ObjectsDrawn() const { return m_objectsDrawn; }
    // The value of an object's tag (the reader given, or the tag image).
    uint32_t ObjectValue(bool otherMask, int position, int type, uint16_t index) const;
    // Marks the objects lying on top of the object for redraw.
    void MarkObjectsOnTop(int position);

    // The pressed object: the one whose value entry runs, drawn pressed.
    void PressObject(const SObjectHead& object);
    bool IsPressedObject(const SObjectHead& object) const;
    // Ends the pressed object's entry and draws it released; gives the object, or null.
    const SObjectHead* ReleasePressedObject();
    // The function of the pressed object is done: it is drawn released now, or by the
    // finger's release while the finger still holds it.
    void EndPressedFunction(const SObjectHead& object);
    // Starts the numeric entry of the object on its tag; the object becomes pressed. The
    // on-screen keyboard that takes the keys is not opened here.
    void BeginEntry(const SObjectHead& object, int type, uint16_t index, uint8_t keyCode);
    // The running entry of the object, null unless it is the pressed object in entry.
    const SValueEntry* EntryOf(const SObjectHead& object) const;
    // The text keyboard that edits PLC texts, installed by the on-screen keyboards: opened
    // on the object's text with its length limit and key code; and the text being entered
    // for an object (null while none of its text is entered).
    struct STextKeyboard {
        std::function<void(const SObjectHead& object, const std::string& text, int maxLength, uint8_t keyCode)> open;
        std::function<const std::string*(const SObjectHead& object)> editedText;
    };
    void SetTextKeyboard(STextKeyboard keyboard) { m_textKeyboard = std::move(keyboard); }
    const STextKeyboard& TextKeyboard() const { return m_textKeyboard; }
    // The value entry record the keyboards work on, and the first-key flag that lets the
    // first digit start a new number.
    SValueEntry& Entry() { return m_entry; }
    const SValueEntry& Entry() const { return m_entry; }
    bool& EntryFirstKey() { return m_firstKey; }
    const SObjectHead* PressedObject() const;
    // The record of the pressed object, for what its entry stores at its end.
    const uint8_t* PressedObjectBytes(size_t* size) const;

    // The curve diagrams of the mask on screen.
    CCurveDiagrams& CurveDiagrams() { return m_curves; }
    const CCurveDiagrams& CurveDiagrams() const { return m_curves; }

    // The popup window over the mask (the on-screen keyboards and the other windows).
    CPopupWindow& Popup() { return m_popup; }
    const CPopupWindow& Popup() const { return m_popup; }
    CPopupTouch& PopupTouch() { return m_popupTouch; }
    bool HasPressedObject() const { return m_pressed != kNoObject; }
    // A key of a function key into the running entry, which is drawn again; stored into
    // the entry's tag at once with the flag.
    void ApplyKeyToEntry(int key, bool store);
    // A step key on a tag: into the running entry when it is that tag's, otherwise into an
    // entry of its own; stored at once either way.
    void StepTag(int type, uint16_t index, int key);

    // Makes the mask the one on screen: no object active, marked or held, and the
    // overlap lists built.
    void SetCurrentMask(CMaskRecord mask);
    const CMaskRecord& CurrentMask() const { return m_mask; }

    // The object's conditions by the values of their tags.
    bool IsObjectVisible(const SObjectHead& object) const;
    bool IsObjectDisabled(const SObjectHead& object) const;

    // A press at (x, y), or a release at (-1, -1); true when the current object takes
    // input now.
    bool OnTouch(int x, int y);
    // A touch of the cycle: to the open popup window, whose key it may execute, or to the
    // mask when no window is open or the window closed by it.
    void HandleTouch(int x, int y, uint8_t inputChar);
    // Indexes of the current mask's objects, kNoObject for none.
    int HeldObject() const { return m_held; }
    int CurrentObject() const { return m_current; }
    bool HeldInput() const { return m_heldInput; }
    bool IsObjectHeld() const { return m_held != kNoObject; }

    bool IsObjectActive(int position) const;
    void SetObjectActive(int position, bool active);
    bool IsObjectDirty(int position) const;
    bool IsObjectMarked(int position) const;
    void Unmark(int position);
    bool IsRedrawFlagSet() const { return m_redrawPending; }
    void ClearRedrawFlag() { m_redrawPending = false; }

    // Marks the object and those on top of it for redraw.
    void InvalidateObject(int position);
    // Marks every other object whose rectangle meets the object's.
    void InvalidateOverlapping(int index);
    // The positions of later objects on top of the object, in ascending order.
    const std::vector<uint16_t>& OverlapList(int position) const;

    // The host's function key n (1, 2, ...): the n-th function key of the mask on screen
    // that takes touches, in the mask's order; its middle, or false when the mask has no
    // such key or it is not shown.
    bool FunctionKeyPoint(int number, int& x, int& y) const;

    // The index of the first object of the type at or after the index, kNoObject for none.
    static int FindObjectOfType(const CMaskRecord& mask, size_t first, uint16_t type);

private:
    void DrawObjectOf(const CMaskRecord& mask, size_t index, const SDisplayOverride& override, bool redrawFrame,
                      bool otherMask);
    enum StateBit : uint8_t { Dirty = 0x01, Active = 0x02 };

    bool IsPosition(int position) const { return position >= 0 && position < MaxObjects(); }
    uint32_t TagValue(int type, uint16_t index) const;
    int64_t Now() const;
    void Beep(int frequency) const;
    void BuildOverlapLists();
    void Invalidate(int position, bool overlapsOnly, bool notDirty, bool noFlag);
    void EndHoldAndDoubleTouch();
    bool Release();
    bool Press(int x, int y);
    bool TakeOverFromHeld();
    bool Accept(int index);
    bool NobodyHit();

    bool IsCovered(const SObjectHead& object) const;
    bool DeferOwnTag(const SObjectHead& object);
    bool ConditionHolds(bool on, bool inverted, int type, uint16_t index) const;
    bool ChangeAllowed(uint8_t bits, int typeA, uint16_t indexA, int typeB, uint16_t indexB) const;
    bool LoadShowable(unsigned number, CMaskRecord& mask) const;
    void AttachAlarmList() const;
    void MarkChangedObject(size_t index);
    bool OwnTagChanged(size_t index) const;
    bool LimitTagChanged(size_t index) const;
    void HideObject(size_t index);
    int IndexOf(const SObjectHead* object) const;
    void DrawFrameOf(int index, int state);
    void ReleaseHeldMomentaryButton();
    // The PLC message of a tag the operator changed is queued on every channel, and with
    // atOnce also started at once.
    void SendTagMessage(uint8_t type, uint16_t number, bool atOnce);
    bool DispatchInput(uint8_t keyChar, size_t index, STagWrite& write);
    void BlinkObject(size_t index);

    CObjectPainter m_painter{*this};
    CPopupWindow m_popup{*this};
    CPopupTouch m_popupTouch{*this};
    CCurveDiagrams m_curves{*this};
    CMaskRecord m_mask;
    // Where the last press touched (the alarm list takes the line under it).
    int m_pressX = -1;
    int m_pressY = -1;
    int m_pressed = kNoObject;
    bool m_entryRunning = false;
    bool m_firstKey = true;
    SValueEntry m_entry;
    unsigned m_currentNumber = 0;
    std::vector<uint8_t> m_state;
    std::vector<uint8_t> m_blink;
    std::vector<uint32_t> m_cache;
    bool m_blinkPhase = false;
    std::vector<uint16_t> m_marks;
    std::vector<std::vector<uint16_t>> m_overlaps;
    bool m_redrawPending = false;
    uint64_t m_objectsDrawn = 0;

    STouchSettings m_touch;
    int m_held = kNoObject;
    int m_current = kNoObject;
    int m_firstTouched = kNoObject;
    bool m_doubleArmed = false;
    bool m_releasedSinceFirst = false;
    bool m_heldInput = false;
    int64_t m_touchStart = 0;

    TagValueReader m_tagValue;
    MonotonicClock m_clock;
    STextKeyboard m_textKeyboard;
};
