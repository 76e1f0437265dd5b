/*
 * Runs the mask shown on the panel: reads its record from disk, draws its objects, and turns
 * touches into tag writes, value entries and mask changes. Tag changes arrive through the change
 * list of g_tagImage; RedrawMask first marks the objects concerned, then draws the marked ones in
 * mask order. A touch goes from HandleTouch past the popup to Press or Release, and on to
 * HandleObjectInput when an input is due. AllocObjectState comes first, because it sizes the
 * per-object arrays. Those arrays are indexed by an object's position, while m_held, m_current and
 * m_pressed are indices into the mask record, so the two must not be mixed.
 */
#include "inspector/screen/MaskManager.h"
#include "inspector/screen/RecipeManager.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "inspector/core/AlarmManager.h"
#include "inspector/core/Project.h"
#include "inspector/core/RuntimeFile.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/StoredBytes.h"
#include "inspector/core/TagImage.h"
#include "inspector/core/SystemMessages.h"
#include "inspector/core/TrendArchiveManager.h"
#include "inspector/plc/ChannelTable.h"
#include "inspector/plc/PlcChannels.h"
#include "inspector/plc/PlcMessageManager.h"
#include "inspector/screen/BargraphObject.h"
#include "inspector/screen/GraphicInterface.h"
#include "inspector/screen/StaticGraphics.h"
#include "inspector/screen/SystemFunctions.h"
#include "platform/Files.h"
#include "platform/Format.h"

namespace {

constexpr int kPressBeep = 600;
constexpr int kReleaseBeep = 800;
constexpr int kTouchBeepMs = 80;
constexpr int kTouchAfterHolding = 2;
constexpr int kTouchDouble = 3;
constexpr int kMsPerTenth = 100;
// The first number that is no mask: ChangeMask refuses 65000 and everything above it.
constexpr unsigned kNoMask = 65000;
// Project head bytes of the touch handling.
constexpr size_t kHoldTimeByte = 61;
constexpr size_t kTouchBeepByte = 62;
constexpr size_t kDoubleTouchByte = 63;
// LoadShowable turns down a mask of this kind even when its file reads well.
constexpr uint8_t kUnshownMaskKind = 2;
constexpr int kMaskNumberTooLarge = 37;
constexpr int kChangeRefused = 58;
constexpr char kMaskFolder[] = "APPL/MVF/";
constexpr char kMaskSignature[] = "OBJVF1";
constexpr int kInputBeep = 1000;
// From this many listed changes on, RedrawMask loads and draws the whole mask again instead of
// checking object by object.
constexpr uint16_t kFullChangeList = 512;
// Pseudo tag types of the changes other objects follow.
constexpr int kRecipeChangedType = 200;
constexpr int kTextVariableType = 102;
constexpr int kSystemStateType = 104;
// Offsets into an object's bytes: the tag index is the word at 28 and 29 and the type the byte at
// 30, so a record needs 31 bytes to hold both.
constexpr size_t kOwnTagIndex = 28;
constexpr size_t kOwnTagType = 30;
// Bit i of this byte says that reference i of the list below is in use. Each reference has its tag
// index in the first two bytes and its type in the third.
constexpr size_t kBargraphReferenceFlags = 41;
constexpr size_t kBargraphReferences[] = {42, 46, 50};
// A tag definition names the PLC message that carries the tag: its type and number.
constexpr size_t kDefinitionMessageType = 1;
constexpr size_t kDefinitionMessageNumber = 2;
// A tag link: message type, a spare byte, message number.
constexpr size_t kTagLinkSize = 4;

// Rectangles of objects meet with their right and bottom edges included.
bool Meet(const SObjectHead& a, const SObjectHead& b)
{
    return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
}

bool Contains(const SObjectHead& object, int x, int y)
{
    // Unlike Meet, the right and bottom edges are left out here: an object from x1 = 10 to x2 = 20
    // takes touches at 10 to 19.
    return x >= object.x1 && x < object.x2 && y >= object.y1 && y < object.y2;
}

// An empty list that lives as long as the program, so OverlapList can return a reference for a bad
// position too.
const std::vector<uint16_t> kNoOverlaps;

}  // namespace

CMaskManager::CMaskManager() = default;

bool CMaskManager::AllocObjectState(int maxObjects)
{
    // A negative count would become a huge size in the casts below.
    if (maxObjects < 0)
        return false;
    if (g_project) {
        const auto& head = g_project->Header();
        // Hold time and double touch time are in tenths of a second, as Press uses them; the byte
        // between them is the beep mode.
        m_touch = STouchSettings{head[kHoldTimeByte], head[kTouchBeepByte], head[kDoubleTouchByte]};
        m_painter.TakeProjectFrameColors();
        m_popup.SetSettings(SPopupSettings::FromHeader(head.data()));
    }
    m_state.assign(static_cast<size_t>(maxObjects), 0);
    m_blink.assign(static_cast<size_t>(maxObjects), 0);
    m_cache.assign(static_cast<size_t>(maxObjects), 0);
    // A mark holds the object's own position, so "not marked" is kNoPosition and not zero as in
    // the arrays above.
    m_marks.assign(static_cast<size_t>(maxObjects), kNoPosition);
    m_overlaps.assign(static_cast<size_t>(maxObjects), {});
    return true;
}

void CMaskManager::FreeObjectBuffers()
{
    m_state.clear();
    m_blink.clear();
    m_cache.clear();
    m_marks.clear();
    m_overlaps.clear();
}

std::string CMaskManager::GetMaskFileName(unsigned number)
{
    return std::to_string(number) + ".MVF";
}

// The m_tagValue hook goes before the tag image. With neither of them the value is 0, so a plain
// condition fails and an inverted one holds.
uint32_t CMaskManager::TagValue(int type, uint16_t index) const
{
    if (m_tagValue)
        return m_tagValue(type, index);
    return g_tagImage ? g_tagImage->GetObjectValue(0, 0, false, type, index) : 0;
}

// Only differences of this time are used, and the steady clock does not jump when the system time
// is set. The m_clock hook replaces it.
int64_t CMaskManager::Now() const
{
    if (m_clock)
        return m_clock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void CMaskManager::Beep(int frequency) const
{
    if (g_graphic)
        g_graphic->Beep(frequency, kTouchBeepMs);
}

// Held, current and pressed indices refer to the old record, so they are dropped together with it.
// The blink bytes and the cache are left alone here; RefreshList clears them.
void CMaskManager::SetCurrentMask(CMaskRecord mask)
{
    m_mask = std::move(mask);
    std::fill(m_state.begin(), m_state.end(), 0);
    std::fill(m_marks.begin(), m_marks.end(), kNoPosition);
    m_held = kNoObject;
    m_current = kNoObject;
    m_pressed = kNoObject;
    m_entryRunning = false;
    m_heldInput = false;
    EndHoldAndDoubleTouch();
    g_autoRepeat = false;
    m_redrawPending = false;
    // Has to follow the move above, since it reads the rectangles from m_mask.
    BuildOverlapLists();
}

// Lists for each position the objects later in the mask that meet it, which are the ones drawn on
// top of it. With A, B and C in this order and B meeting both others, A lists B, B lists C and C
// lists nothing. Invalidate follows these lists upwards.
void CMaskManager::BuildOverlapLists()
{
    for (auto& list : m_overlaps)
        list.clear();
    const size_t count = m_mask.ObjectCount();
    for (size_t i = 0; i < count; ++i) {
        const SObjectHead& object = m_mask.Object(i);
        if (object.type == ObjectType::HelpWindow || !IsPosition(object.position))
            continue;
        auto& list = m_overlaps[object.position];
        for (size_t j = i + 1; j < count; ++j) {
            const SObjectHead& later = m_mask.Object(j);
            if (later.type != ObjectType::HelpWindow && Meet(object, later))
                list.push_back(later.position);
        }
    }
}

const std::vector<uint16_t>& CMaskManager::OverlapList(int position) const
{
    return IsPosition(position) ? m_overlaps[static_cast<size_t>(position)] : kNoOverlaps;
}

// A condition that is on holds when its tag is 1, or 0 when inverted.
bool CMaskManager::ConditionHolds(bool on, bool inverted, int type, uint16_t index) const
{
    // The comparison is exact: a tag value of 2 satisfies neither the plain nor the inverted form.
    // With on false the tag is not read at all.
    return on && TagValue(type, index) == (inverted ? 0u : 1u);
}

bool CMaskManager::IsObjectVisible(const SObjectHead& object) const
{
    return !object.HasVisibilityCondition() || ConditionHolds(true, object.VisibilityInverted(),
                                                              object.visibilityTagType, object.visibilityTag);
}

// The inversion is handed over negated because ConditionHolds tests for 1 by default, while a
// disable condition takes effect at 0.
bool CMaskManager::IsObjectDisabled(const SObjectHead& object) const
{
    // Disabled while the tag is 0, or 1 when inverted.
    return ConditionHolds(object.HasDisableCondition(), !object.DisableInverted(), object.disableTagType,
                          object.disableTag);
}

// The record is cleared before anything is read, so a failure loses its old content; callers pass
// a spare record, not m_mask. Failures are reported here and need no second message.
bool CMaskManager::LoadMask(const std::string& name, CMaskRecord& mask) const
{
    mask.Clear();
    const std::string path = g_baseDirectory + kMaskFolder + name;
    int code = 0;
    if (!CProject::CheckFileHeader(path, kMaskSignature, code, true)) {
        ReportSystemMessage(code, path);
        return false;
    }
    CRuntimeFile file;
    std::vector<uint8_t> bytes;
    if (!file.Open(path, CRuntimeFile::Mode::Read) || !file.ReadAllocAt(bytes, file.Length(), 0)) {
        ReportSystemMessage(sysmsg::CannotRead, path);
        return false;
    }
    if (!mask.Parse(bytes, MaxObjects())) {
        ReportSystemMessage(sysmsg::BadSize, path);
        return false;
    }
    return true;
}

// Bit 0x01 asks tag A and 0x02 asks tag B; 0x40 and 0x80 invert them, and one that holds is
// enough. Bits 0x43, for example, allow the change when A is 0 or B is 1.
bool CMaskManager::ChangeAllowed(uint8_t bits, int typeA, uint16_t indexA, int typeB, uint16_t indexB) const
{
    // Only bit 1 set is always allowed: tag B is asked only when tag A was and refused.
    if (!(bits & 0x01))
        return true;
    return ConditionHolds(true, bits & 0x40, typeA, indexA) || ConditionHolds(bits & 0x02, bits & 0x80, typeB, indexB);
}

// A mask turned down for its kind gives no message, unlike one that cannot be read.
bool CMaskManager::LoadShowable(unsigned number, CMaskRecord& mask) const
{
    return LoadMask(GetMaskFileName(number), mask) && mask.Kind() != kUnshownMaskKind;
}

// The checks run from cheap to costly, and the shown mask stays in place until another record has
// been loaded. The popup and a running value entry end in any case, even when the change is then
// refused or skipped.
void CMaskManager::ChangeMask(unsigned number, bool conditional, uint8_t bits, int typeA, uint16_t indexA, int typeB,
                              uint16_t indexB, bool skipIfCurrent)
{
    m_popup.EndFlow();
    ReleasePressedObject();
    if (number >= kNoMask) {
        ReportSystemMessage(kMaskNumberTooLarge);
        return;
    }
    const bool same = number == m_currentNumber;
    // Comes before the condition, so asking for the mask already shown reports no refusal.
    if (skipIfCurrent && same)
        return;
    if (conditional && !ChangeAllowed(bits, typeA, indexA, typeB, indexB)) {
        ReportSystemMessage(kChangeRefused, platform::FormatText("Mask %d", {number}));
        return;
    }
    // The message names the file with its folder, so the operator sees where it is missing.
    const std::string path = g_baseDirectory + kMaskFolder + GetMaskFileName(number);
    // A missing file is caught before the held button is released and the changed flags are set.
    if (platform::ResolvePath(path).empty()) {
        ReportSystemMessage(sysmsg::CannotRead, path);
        return;
    }
    SetMaskChangedFlags();
    // Must run while m_mask is still the old mask: m_held is an index into it, and SetCurrentMask
    // resets it.
    ReleaseHeldMomentaryButton();
    // The new mask is read before the shown one is let go, so a failure keeps a mask.
    CMaskRecord loaded;
    if (!LoadShowable(number, loaded)) {
        // Falls back to the mask that was shown and reads it again. When that fails as well,
        // m_mask remains as it was.
        number = m_currentNumber;
        if (!LoadShowable(number, loaded))
            return;
    }
    // True after a fallback and also after a reload of the same mask; neither is entered in the
    // history. It has to be worked out before m_currentNumber is overwritten.
    const bool stayed = number == m_currentNumber;
    m_currentNumber = number;
    SetCurrentMask(std::move(loaded));
    AttachAlarmList();
    if (g_systemFunctions)
        g_systemFunctions->ResetMaskStates();
    // After a fallback the number is that of the old mask, so the word names the mask really
    // shown.
    SetCurrentMaskWord(static_cast<uint16_t>(number));
    if (g_graphic) {
        g_graphic->SetActivePage(GraphicPage::Display);
        // The static graphics go first: RefreshList keeps them as the background and draws the
        // objects over them.
        DrawStaticGraphics(m_painter, m_mask, false);
    }
    RefreshList();
    // Going back checks the entry conditions again, so the history keeps them.
    if (!stayed && g_systemFunctions)
        g_systemFunctions->RecordMaskChange(conditional, bits, typeA, indexA, typeB, indexB);
}

// The list parameters are set even when the mask is already shown and ChangeMask skips the rest.
void CMaskManager::ChangeMaskWithList(unsigned number, uint16_t listParameter1, uint16_t listParameter2)
{
    if (g_systemFunctions)
        g_systemFunctions->SetListParameters(listParameter1, listParameter2);
    ChangeMask(number, false, 0, 0, CTagImage::kNoTag, 0, CTagImage::kNoTag, true);
}

// Gives the centre of the function key with this number, counted from 1 in mask order over the
// keys that have a touch mode. With touch modes 1, 0 and 1, number 2 is the third key.
bool CMaskManager::FunctionKeyPoint(int number, int& x, int& y) const
{
    int counted = 0;
    for (size_t i = 0; i < m_mask.ObjectCount(); ++i) {
        const SObjectHead& object = m_mask.Object(i);
        // The order of the tests matters: counted goes up only for a function key that can be
        // touched.
        if (object.type != ObjectType::FunctionKey || object.TouchMode() == 0 || ++counted != number)
            continue;
        // A key that is not active ends the search; the next key does not take over its number.
        if (!IsObjectActive(object.position))
            return false;
        x = (object.x1 + object.x2) / 2;
        y = (object.y1 + object.y2) / 2;
        return true;
    }
    return false;
}

// Only marks the objects and sets the pending flag; the drawing is done by the next RedrawMask.
void CMaskManager::RedrawAllValues()
{
    for (size_t i = 0; i < m_mask.ObjectCount(); ++i)
        Invalidate(m_mask.Object(i).position, false, false, false);
}

// The alarm lists follow the mask's alarm list object, or show nothing without one.
void CMaskManager::AttachAlarmList() const
{
    if (!g_alarmManager)
        return;
    // The search stops at the first hit, so a second alarm list object in the mask is not
    // attached.
    const int found = FindObjectOfType(m_mask, 0, ObjectType::AlarmList);
    if (found == kNoObject)
        g_alarmManager->AttachListObject(nullptr, 0);
    else
        g_alarmManager->AttachListObject(m_mask.ObjectBytes(static_cast<size_t>(found)),
                                         m_mask.ObjectSize(static_cast<size_t>(found)));
    g_alarmManager->BuildHistoryList(true);
}

// A momentary button held while the mask changes writes its release value first.
void CMaskManager::ReleaseHeldMomentaryButton()
{
    if (m_held == kNoObject)
        return;
    // Emptied before the input runs, so a call that leads back here ends at the check above.
    const int held = std::exchange(m_held, kNoObject);
    EndHoldAndDoubleTouch();
    g_autoRepeat = false;
    const SObjectHead& object = m_mask.Object(static_cast<size_t>(held));
    if (object.type != ObjectType::Button || !object.InputOnPressAndRelease())
        return;
    m_current = held;
    // False marks this input as the release half, just as Release leaves it.
    m_heldInput = false;
    HandleObjectInput(0, held);
}

// Draws the mask from scratch: registers its cyclic reads, keeps the background, connects the
// curves and draws the visible objects in mask order, so later ones end up on top.
void CMaskManager::RefreshList()
{
    if (g_plcMessageManager) {
        g_plcMessageManager->CompactReadSlots();
        RegisterMaskReads(m_mask, false);
    }
    // Positions are used again by the next mask, so blink bytes and cached values of the former
    // objects must not carry over.
    std::fill(m_blink.begin(), m_blink.end(), 0);
    std::fill(m_cache.begin(), m_cache.end(), 0);
    if (g_graphic) {
        PanelRect page;
        g_graphic->GetPageRect(&page, 0);
        // Keeps the page in page 3 before the first object is drawn on it; HideObject takes the
        // background back from there.
        g_graphic->CopyPage(3, 0, 0, 0, page.x2, page.y2, 0, 0);
    }
    g_incrementalDraw = false;
    if (g_trendArchiveHolder != nullptr && g_trendArchiveHolder->Manager() != nullptr)
        m_curves.ConnectArchives(g_trendArchiveHolder->Manager());
    m_curves.BindMaskObjects(m_mask, false);
    for (size_t i = 0; i < m_mask.ObjectCount(); ++i) {
        const SObjectHead& object = m_mask.Object(i);
        // Only a visible object becomes active, and only once it is drawn. The others take no
        // touch and get no frame.
        SetObjectActive(object.position, false);
        if (!IsObjectVisible(object))
            continue;
        DrawObject(i, OverrideOf(object), false);
        SetObjectActive(object.position, true);
    }
    if (g_tagImage)
        g_tagImage->CompactChangeList();
}

// Besides tag changes, a passed second counts for the time and date objects, and m_redrawPending
// for objects marked outside a redraw.
bool CMaskManager::IsRedrawPending() const
{
    return (g_tagImage && g_tagImage->HasChanges(1)) || g_secondsElapsed > 0 || m_redrawPending;
}

// Records too short to reach the type byte count as unchanged. g_tagImage must be set; RedrawMask
// checks it before the marking starts.
bool CMaskManager::OwnTagChanged(size_t index) const
{
    const uint8_t* record = m_mask.ObjectBytes(index);
    if (m_mask.ObjectSize(index) < kOwnTagType + 1)
        return false;
    return g_tagImage->IsInChangeList(record[kOwnTagType], Word16At(record, kOwnTagIndex));
}

bool CMaskManager::LimitTagChanged(size_t index) const
{
    const uint8_t* record = m_mask.ObjectBytes(index);
    // The last reference starts at 50 and takes four bytes, so shorter records than 54 bytes are
    // not read.
    if (m_mask.ObjectSize(index) < kBargraphReferences[2] + 4)
        return false;
    for (size_t i = 0; i < std::size(kBargraphReferences); ++i) {
        const size_t at = kBargraphReferences[i];
        // With flags 0x05 the references at 42 and 50 are looked up and the one at 46 is skipped.
        if ((record[kBargraphReferenceFlags] >> i) & 1 &&
            g_tagImage->IsInChangeList(record[at + 2], Word16At(record, at)))
            return true;
    }
    return false;
}

// An object that became invisible leaves the static background, and the objects it
// covered come back.
void CMaskManager::HideObject(size_t index)
{
    const SObjectHead& object = m_mask.Object(index);
    if (object.type != ObjectType::HelpWindow) {
        // The right and bottom edges belong to the object, so the area reaches one pixel further.
        if (g_graphic)
            g_graphic->CopyPage(0, 3, object.x1, object.y1, object.x2 + 1, object.y2 + 1, object.x1, object.y1);
        // Takes the index in the mask, whereas Invalidate takes a position.
        InvalidateOverlapping(static_cast<int>(index));
    }
    SetObjectActive(object.position, false);
}

// The marking step of RedrawMask for one object. A changed visibility tag is settled first and
// ends the method, because the object is then shown in full or removed. Otherwise its kind decides
// which change counts.
void CMaskManager::MarkChangedObject(size_t index)
{
    const SObjectHead& object = m_mask.Object(index);
    const int position = object.position;
    const bool disableChanged = object.HasDisableCondition() &&
                                g_tagImage->IsInChangeList(object.disableTagType, object.disableTag);
    if (object.HasVisibilityCondition() &&
        g_tagImage->IsInChangeList(object.visibilityTagType, object.visibilityTag)) {
        if (IsObjectVisible(object)) {
            // Marked as dirty, so the second loop of RedrawMask draws it with its frame and not
            // its contents alone.
            Invalidate(position, false, false, true);
            SetObjectActive(position, true);
        } else {
            HideObject(index);
        }
        return;
    }
    // A hidden object needs no drawing for its own tag; it is drawn as a whole when it is shown
    // again.
    if (!IsObjectVisible(object) && !disableChanged)
        return;
    const uint8_t* record = m_mask.ObjectBytes(index);
    // A record too short for the word at 28 gets 0xFFFF instead of a read past its end.
    const uint16_t number = m_mask.ObjectSize(index) >= kOwnTagIndex + 2 ? Word16At(record, kOwnTagIndex) : 0xFFFF;
    // With overflow set, the kinds that follow a tag of their own are marked whether or not that
    // tag is listed.
    const bool overflow = g_tagImage->Overflowed();
    bool mark = false;
    bool dirty = false;
    switch (object.type) {
    case ObjectType::MaskChange:
    case ObjectType::HelpButton: mark = disableChanged; break;
    case ObjectType::Bargraph:
        // A changed reference makes the bargraph dirty, which draws it in full; a change of its
        // own value draws the contents only.
        dirty = LimitTagChanged(index);
        mark = dirty || OwnTagChanged(index) || disableChanged || overflow;
        break;
    case ObjectType::Recipe:
        mark = g_tagImage->IsInChangeList(kRecipeChangedType, number) || disableChanged;
        break;
    case ObjectType::PlcText: mark = g_tagImage->IsInChangeList(kTextVariableType, number) || disableChanged; break;
    case ObjectType::TimeDate: mark = g_secondsElapsed > 0 || disableChanged; break;
    case ObjectType::FunctionKey: mark = g_tagImage->IsInChangeList(kSystemStateType, number) || disableChanged; break;
    // UpdateGraphObject has to stand first: behind a true disableChanged it would be skipped, and
    // the curve would miss its update.
    case ObjectType::CurveDiagram: mark = m_curves.UpdateGraphObject(position) || disableChanged; break;
    case ObjectType::AlarmList: mark = (g_alarmManager && g_alarmManager->IsRedrawFlagSet()) || disableChanged; break;
    case ObjectType::Button:
    case ObjectType::Switch:
    case ObjectType::FlagDisplay:
    case ObjectType::ValueDisplay:
    case ObjectType::ValueEntry: mark = OwnTagChanged(index) || disableChanged || overflow; break;
    default: break;
    }
    // No pending flag is needed, since RedrawMask draws the marked objects right after this pass.
    if (mark)
        Invalidate(position, false, !dirty, true);
}

// Works in two passes. Marking has to be finished before the first object is drawn, because
// HideObject can mark objects that lie earlier in the mask. Drawing then goes in mask order, so
// what lies on top is drawn last.
void CMaskManager::RedrawMask()
{
    if (!g_tagImage) {
        // Nothing can be compared without a tag image; the flag is dropped so it does not keep
        // reporting a redraw.
        m_redrawPending = false;
        return;
    }
    if (g_tagImage->ChangeCount() >= kFullChangeList) {
        // The last argument must be false, otherwise ChangeMask would return at once because the
        // number is the current one.
        ChangeMask(m_currentNumber, false, 0, 0, 0, 0, 0, false);
        return;
    }
    for (size_t i = 0; i < m_mask.ObjectCount(); ++i)
        MarkChangedObject(i);
    for (size_t i = 0; i < m_mask.ObjectCount(); ++i) {
        const SObjectHead& object = m_mask.Object(i);
        // An object that is held but gave no input on the press is passed over. It keeps its mark,
        // so a later redraw draws it after the finger has let go.
        const bool heldAndQuiet = static_cast<int>(i) == m_held && !m_heldInput;
        if (!IsObjectMarked(object.position) || heldAndQuiet)
            continue;
        // An object under the popup window waits with its change until the window closes.
        // Kinds without a tag of their own stay marked for the first redraw after it.
        if (IsCovered(object)) {
            // Once the change of its tag is deferred, the mark is no longer needed.
            if (DeferOwnTag(object))
                Unmark(object.position);
            continue;
        }
        if (IsObjectVisible(object)) {
            const bool disableChanged = object.HasDisableCondition() &&
                                        g_tagImage->IsInChangeList(object.disableTagType, object.disableTag);
            const bool visibilityChanged =
                object.HasVisibilityCondition() &&
                g_tagImage->IsInChangeList(object.visibilityTagType, object.visibilityTag);
            // Contents alone unless a condition changed or the frame is due.
            g_incrementalDraw = !disableChanged && !visibilityChanged && !IsObjectDirty(object.position);
            DrawObject(i, OverrideOf(object), disableChanged);
        }
        // Also clears the dirty bit, so it has to come after the test of that bit above. An object
        // that is hidden by now loses its mark without being drawn.
        Unmark(object.position);
    }
    m_redrawPending = false;
    g_tagImage->ClearOverflow();
    // Comes last, since both loops look tags up in this list.
    g_tagImage->CompactChangeList();
}

// An open popup takes the touch first. While it stays open the mask gets nothing; once its kind is
// 0 after the key, the same coordinates go on to the objects.
void CMaskManager::HandleTouch(int x, int y, uint8_t inputChar)
{
    if (m_popup.Kind() != 0 && m_popup.HasPopupWindow()) {
        int key = CPopupWindow::kNoKey;
        if (m_popupTouch.HandlePopupTouch(x, y, key) != 0)
            m_popup.HandleKeyboardButton(key);
        if (m_popup.Kind() != 0)
            return;
    }
    // OnTouch returns true only when an input is due, and has then put the object into m_current.
    if (OnTouch(x, y))
        HandleObjectInput(inputChar, m_current);
}

// Returns true only when a tag was written and its message handed on. Objects that do their work
// in their own handler, such as a mask change, return false as well.
bool CMaskManager::HandleObjectInput(uint8_t keyChar, int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_mask.ObjectCount())
        return false;
    // Masks of another kind than 0 react only through their function keys; DrawObjectOf keeps the
    // same rule for drawing.
    if (m_mask.Kind() != 0 && m_mask.Object(static_cast<size_t>(index)).type != ObjectType::FunctionKey)
        return false;
    // Mode 4 beeps with the input itself. Modes 1 and 3 beep on the press in Accept, 2 and 3 on
    // the release in Release.
    if (m_touch.beepMode == 4)
        Beep(kInputBeep);
    STagWrite write;
    if (!DispatchInput(keyChar, static_cast<size_t>(index), write) || !write.named || !g_tagImage)
        return false;
    // Noted before the definition is looked up, so objects showing the tag follow the change even
    // when it has no PLC message.
    g_tagImage->NoteChange(write.type, write.index, false);
    const uint8_t* definition = g_tagImage->GetTagDef(write.type, write.index);
    if (definition == nullptr)
        return false;
    SendTagMessage(definition[kDefinitionMessageType], Word16At(definition, kDefinitionMessageNumber), write.atOnce);
    return true;
}

// Type 0 means that the tag has no message, so nothing is sent.
void CMaskManager::SendTagMessage(uint8_t type, uint16_t number, bool atOnce)
{
    if (!g_plcMessageManager || type == 0)
        return;
    const int channels = ChannelCount();
    g_plcMessageManager->QueueWrite(channels, type, number);
    // A button that writes at once also starts the write now on every channel.
    for (int channel = 0; atOnce && channel < channels; ++channel)
        WritePlcMessageOnce(channel, type, number);
}

// Of the messages linked to the mask only the cyclic ones count: they are read once with readNow,
// otherwise added to the cyclic reads.
void CMaskManager::RegisterMaskReads(const CMaskRecord& mask, bool readNow)
{
    const std::vector<uint8_t>& links = mask.TagLinks();
    // Only whole links are read: 10 bytes give two links, and the last two bytes are ignored.
    for (size_t at = 0; g_plcMessageManager && at + kTagLinkSize <= links.size(); at += kTagLinkSize) {
        const uint8_t type = links[at];
        const auto number = Word16At(links, at + 2);
        if (!g_plcMessageManager->IsCyclicReadMessage(type, number))
            continue;
        if (readNow)
            ReadPlcMessage(type, number, true, false);
        else
            g_plcMessageManager->AddCyclicRead(type, number, false);
    }
}

// Returns true only for buttons and switches, which fill write for the caller to send. The other
// kinds finish their work in the handler.
bool CMaskManager::DispatchInput(uint8_t, size_t index, STagWrite& write)
{
    const SObjectHead& head = m_mask.Object(index);
    // The view refers into m_mask, which a mask change replaces, so it must not be used after a
    // handler has returned.
    const SObjectView object{head, m_mask.ObjectBytes(index), m_mask.ObjectSize(index)};
    switch (head.type) {
    case ObjectType::MaskChange: MaskChangeInput(*this, object); return false;
    case ObjectType::Button: write = ButtonInput(*this, object); return true;
    case ObjectType::Switch: write = SwitchInput(*this, object); return true;
    case ObjectType::HelpButton: HelpButtonInput(*this, object); return false;
    case ObjectType::ValueEntry: ValueEntryInput(*this, object); return false;
    case ObjectType::Bargraph: BargraphInput(*this, object); return false;
    case ObjectType::PlcText: PlcTextInput(*this, object); return false;
    case ObjectType::AlarmList:
        ReleasePressedObject();
        // Uses the stored point of the press, because an input on release comes with -1 as its
        // coordinates.
        if (g_alarmManager)
            g_alarmManager->TouchList(m_pressX, m_pressY);
        return false;
    case ObjectType::FunctionKey:
        if (g_systemFunctions)
            g_systemFunctions->OnFunctionKey(object);
        return false;
    case ObjectType::Recipe:
        if (CRecipeHandler* recipes = RuntimeRecipeHandler())
            recipes->OnObjectTouched(object);
        else
            ReleasePressedObject();
        return false;
    default: ReleasePressedObject(); return false;
    }
}

// True means contents only: RedrawMask sets the flag when neither a condition nor the frame is
// due, and RefreshList clears it to draw everything.
bool CMaskManager::IsFullRedrawFlagSet() const
{
    return g_incrementalDraw;
}

SDisplayOverride CMaskManager::OverrideOf(const SObjectHead& object) const
{
    return SDisplayOverride{IsObjectDisabled(object), object.disabledColor, object.disabledDisplay};
}

void CMaskManager::DrawObject(size_t index, const SDisplayOverride& override, bool redrawFrame)
{
    DrawObjectOf(m_mask, index, override, redrawFrame, false);
}

void CMaskManager::DrawOtherMaskObject(const CMaskRecord& mask, size_t index)
{
    if (index >= mask.ObjectCount())
        return;
    // The alarm list of another mask shows the alarms of the moment in its own place.
    if (mask.Object(index).type == ObjectType::AlarmList) {
        if (g_alarmManager && mask.Kind() == 0)
            g_alarmManager->DrawOtherAlarmList(mask.ObjectBytes(index), mask.ObjectSize(index));
        return;
    }
    // Objects of another mask are drawn without the disabled look and with their frame.
    DrawObjectOf(mask, index, SDisplayOverride{}, true, true);
}

// Common drawing for the current mask and for another one. The view is built from the mask passed
// in, so nothing here may reach for m_mask by index.
void CMaskManager::DrawObjectOf(const CMaskRecord& mask, size_t index, const SDisplayOverride& override,
                                bool redrawFrame, bool otherMask)
{
    if (!g_graphic || index >= mask.ObjectCount())
        return;
    const SObjectHead& head = mask.Object(index);
    if (mask.Kind() != 0 && head.type != ObjectType::FunctionKey)
        return;
    const SObjectView object{head, mask.ObjectBytes(index), mask.ObjectSize(index)};
    const SObjectDraw draw{*this, object, override, redrawFrame, otherMask};
    ++m_objectsDrawn;
    switch (head.type) {
    case ObjectType::MaskChange:
    case ObjectType::HelpButton: DrawMaskChangeObject(draw); break;
    case ObjectType::Button: DrawButtonObject(draw); break;
    case ObjectType::Switch: DrawSwitchObject(draw); break;
    case ObjectType::FlagDisplay: DrawFlagDisplayObject(draw); break;
    case ObjectType::HelpWindow: DrawHelpWindowObject(draw); break;
    case ObjectType::ValueDisplay:
    case ObjectType::ValueEntry: DrawValueObject(draw); break;
    case ObjectType::Bargraph: CBargraphObject().Draw(draw); break;
    case ObjectType::PlcText: DrawPlcTextObject(draw); break;
    case ObjectType::TimeDate: DrawTimeDateObject(draw); break;
    case ObjectType::CurveDiagram: m_curves.DrawGraphObject(draw); break;
    case ObjectType::AlarmList:
        // Its cyclic update draws only what the alarm manager changed.
        if (g_alarmManager)
            g_alarmManager->DrawAlarmList(!g_incrementalDraw || redrawFrame);
        break;
    case ObjectType::FunctionKey:
        if (g_systemFunctions)
            g_systemFunctions->DrawFunctionKey(draw);
        break;
    case ObjectType::Recipe:
        if (CRecipeHandler* recipes = RuntimeRecipeHandler())
            recipes->DrawRecipeObject(draw);
        break;
    default: break;
    }
}

// The hook serves the current mask only; values for another mask come from the tag image, which is
// told so by otherMask.
uint32_t CMaskManager::ObjectValue(bool otherMask, int position, int type, uint16_t index) const
{
    if (m_tagValue && !otherMask)
        return m_tagValue(type, index);
    return g_tagImage ? g_tagImage->GetObjectValue(0, position, otherMask, type, index) : 0;
}

// The object itself is not marked, only what lies above it; this suits an object that has just
// been drawn.
void CMaskManager::MarkObjectsOnTop(int position)
{
    Invalidate(position, true, false, false);
}

// Compares addresses and not contents: the object must be one of m_mask, and a copy gives
// kNoObject.
int CMaskManager::IndexOf(const SObjectHead* object) const
{
    for (size_t i = 0; i < m_mask.ObjectCount(); ++i)
        if (&m_mask.Object(i) == object)
            return static_cast<int>(i);
    return kNoObject;
}

// Accepts kNoObject, so callers need no check. Hidden objects are not active and get no frame.
void CMaskManager::DrawFrameOf(int index, int state)
{
    if (index == kNoObject || !g_graphic)
        return;
    const SObjectHead& object = m_mask.Object(static_cast<size_t>(index));
    if (IsObjectActive(object.position))
        m_painter.DrawObjectFrame(object, state, OverrideOf(object), false);
}

// m_pressed is the object whose function is running, m_held the one under the finger. An entry
// goes on after the finger is lifted, so the two can differ.
void CMaskManager::PressObject(const SObjectHead& object)
{
    m_pressed = IndexOf(&object);
    DrawFrameOf(m_pressed, FrameState::Pressed);
}

bool CMaskManager::IsPressedObject(const SObjectHead& object) const
{
    return m_pressed != kNoObject && &m_mask.Object(static_cast<size_t>(m_pressed)) == &object;
}

// Ends the running function and any entry without storing, and returns the object, or null when
// none was pressed. The pointer is into m_mask and ends with that mask.
const SObjectHead* CMaskManager::ReleasePressedObject()
{
    if (m_pressed == kNoObject)
        return nullptr;
    // Emptied first, so that EntryOf finds no entry when the object is drawn again.
    const int pressed = std::exchange(m_pressed, kNoObject);
    m_entryRunning = false;
    DrawFrameOf(pressed, FrameState::Released);
    const SObjectHead& object = m_mask.Object(static_cast<size_t>(pressed));
    // Drawn again without the entry's number.
    Invalidate(object.position, false, false, false);
    return &object;
}

void CMaskManager::EndPressedFunction(const SObjectHead& object)
{
    if (!IsPressedObject(object))
        return;
    // While the finger is still on the object its frame stays pressed; Release draws it released
    // later, so only the state ends here.
    if (m_pressed != m_held) {
        ReleasePressedObject();
        return;
    }
    m_pressed = kNoObject;
    m_entryRunning = false;
}

// Starts an entry on the tag. g_tagImage must be set, and m_entry is filled before m_entryRunning
// lets EntryOf hand it out.
void CMaskManager::BeginEntry(const SObjectHead& object, int type, uint16_t index, uint8_t keyCode)
{
    g_tagImage->BeginValueEntry(type, index, keyCode, m_entry);
    m_entryRunning = true;
    m_firstKey = true;
    PressObject(object);
    Invalidate(object.position, false, true, false);
}

const SObjectHead* CMaskManager::PressedObject() const
{
    return m_pressed == kNoObject ? nullptr : &m_mask.Object(static_cast<size_t>(m_pressed));
}

// The bytes belong to m_mask and end with it. With no pressed object the result is null and the
// size 0.
const uint8_t* CMaskManager::PressedObjectBytes(size_t* size) const
{
    *size = 0;
    if (m_pressed == kNoObject)
        return nullptr;
    *size = m_mask.ObjectSize(static_cast<size_t>(m_pressed));
    return m_mask.ObjectBytes(static_cast<size_t>(m_pressed));
}

// Edges count as covered, as in Meet. Help windows are never held back by the popup.
bool CMaskManager::IsCovered(const SObjectHead& object) const
{
    if (!m_popup.IsWindowOpen() || object.type == ObjectType::HelpWindow)
        return false;
    const PanelRect& r = m_popup.Rect();
    return object.x1 <= r.x2 && r.x1 <= object.x2 && object.y1 <= r.y2 && r.y1 <= object.y2;
}

// Returns false for kinds outside the range from Button to Bargraph, and RedrawMask then leaves
// them marked. The range test relies on the numeric order of the object types.
bool CMaskManager::DeferOwnTag(const SObjectHead& object)
{
    constexpr size_t kOwnTagIndex = 28;
    constexpr size_t kOwnTagType = 30;
    const int index = IndexOf(&object);
    if (index == kNoObject || !g_tagImage || object.type < ObjectType::Button || object.type > ObjectType::Bargraph)
        return false;
    const SObjectView view{object, m_mask.ObjectBytes(static_cast<size_t>(index)),
                           m_mask.ObjectSize(static_cast<size_t>(index))};
    g_tagImage->DeferChange(view.Byte(kOwnTagType), view.Word(kOwnTagIndex));
    return true;
}

// Null unless the entry is running on this very object.
const SValueEntry* CMaskManager::EntryOf(const SObjectHead& object) const
{
    return m_entryRunning && IsPressedObject(object) ? &m_entry : nullptr;
}

// Without store the key changes only m_entry, and the tag keeps its value. Only the contents are
// marked, so the frame is left alone.
void CMaskManager::ApplyKeyToEntry(int key, bool store)
{
    if (!m_entryRunning || m_pressed == kNoObject || !g_tagImage)
        return;
    g_tagImage->ApplyEntryKey(key, m_entry, m_firstKey);
    if (store)
        g_tagImage->StoreEnteredValue(m_entry.type, m_entry.index, m_entry);
    Invalidate(m_mask.Object(static_cast<size_t>(m_pressed)).position, false, true, false);
}

void CMaskManager::StepTag(int type, uint16_t index, int key)
{
    if (!g_tagImage)
        return;
    // When this tag is just being entered, the step goes through the running entry, so the number
    // on screen and the stored value stay together.
    if (m_entryRunning && m_pressed != kNoObject && m_entry.type == type && m_entry.index == index) {
        ApplyKeyToEntry(key, true);
        return;
    }
    // Otherwise a short-lived entry takes the tag's value, applies the one key and stores the
    // result.
    SValueEntry entry;
    bool firstKey = false;
    g_tagImage->BeginValueEntry(type, index, 0, entry);
    g_tagImage->ApplyEntryKey(key, entry, firstKey);
    g_tagImage->StoreEnteredValue(type, index, entry);
}

void CMaskManager::CyclicRefresh()
{
    // With nothing blinking the phase goes back to false, so the next object to blink starts from
    // the same phase.
    if (std::none_of(m_blink.begin(), m_blink.end(), [](uint8_t b) { return b != 0; })) {
        m_blinkPhase = false;
        return;
    }
    // Turns over once per call, so a full blink takes two calls.
    m_blinkPhase = !m_blinkPhase;
    g_incrementalDraw = true;
    for (size_t i = 0; i < m_mask.ObjectCount(); ++i)
        BlinkObject(i);
}

void CMaskManager::BlinkObject(size_t index)
{
    constexpr uint8_t kShownInverted = 0x10;
    const SObjectHead& object = m_mask.Object(index);
    // Blinking pauses for the held object.
    if (GetObjectFlags(object.position) == 0 || static_cast<int>(index) == m_held || !IsObjectVisible(object))
        return;
    const SDisplayOverride override = OverrideOf(object);
    if (object.contentKind == ContentKind::Text) {
        DrawObject(index, override, false);
    } else if (object.contentKind == ContentKind::Picture) {
        uint8_t flags = GetObjectFlags(object.position);
        // Bit 0x10 remembers that the picture is inverted now. In phase true with the bit clear it
        // is inverted and the bit set; in phase false with the bit set it is turned back. When
        // both agree, a second inversion would undo the first.
        if (((flags & kShownInverted) != 0) == m_blinkPhase)
            return;
        m_painter.InvertObjectArea(CObjectPainter::GetInnerRect(object, override), override);
        SetObjectFlags(object.position, flags ^ kShownInverted);
    } else {
        return;
    }
    // The object was just drawn over whatever lies on top of it, so those objects are marked and
    // drawn again at once.
    MarkObjectsOnTop(object.position);
    RedrawMask();
}

// Positions out of range read as 0 here and in GetObjectCache, and the matching setters ignore
// them.
uint8_t CMaskManager::GetObjectFlags(int position) const
{
    return IsPosition(position) ? m_blink[static_cast<size_t>(position)] : 0;
}

void CMaskManager::SetObjectFlags(int position, uint8_t flags)
{
    if (IsPosition(position))
        m_blink[static_cast<size_t>(position)] = flags;
}

uint32_t CMaskManager::GetObjectCache(int position) const
{
    return IsPosition(position) ? m_cache[static_cast<size_t>(position)] : 0;
}

void CMaskManager::SetObjectCache(int position, uint32_t value)
{
    if (IsPosition(position))
        m_cache[static_cast<size_t>(position)] = value;
}

bool CMaskManager::IsObjectActive(int position) const
{
    return IsPosition(position) && (m_state[static_cast<size_t>(position)] & Active) != 0;
}

void CMaskManager::SetObjectActive(int position, bool active)
{
    if (!IsPosition(position))
        return;
    uint8_t& state = m_state[static_cast<size_t>(position)];
    state = active ? (state | Active) : (state & ~Active);
}

bool CMaskManager::IsObjectDirty(int position) const
{
    return IsPosition(position) && (m_state[static_cast<size_t>(position)] & Dirty) != 0;
}

bool CMaskManager::IsObjectMarked(int position) const
{
    return IsPosition(position) && m_marks[static_cast<size_t>(position)] != kNoPosition;
}

// Mark and dirty bit go together; the active bit stays, so the object can still be touched.
void CMaskManager::Unmark(int position)
{
    if (!IsPosition(position))
        return;
    m_marks[static_cast<size_t>(position)] = kNoPosition;
    m_state[static_cast<size_t>(position)] &= ~Dirty;
}

void CMaskManager::InvalidateObject(int position)
{
    Invalidate(position, false, true, false);
}

// Marks an object and what lies above it. overlapsOnly leaves the object itself out, notDirty asks
// for the contents without the frame, and noFlag is for callers inside RedrawMask, which needs no
// request for another redraw.
void CMaskManager::Invalidate(int position, bool overlapsOnly, bool notDirty, bool noFlag)
{
    if (position > kHighestPosition || !IsPosition(position))
        return;
    const auto p = static_cast<size_t>(position);
    if (!overlapsOnly) {
        m_marks[p] = static_cast<uint16_t>(position);
        if (!notDirty)
            m_state[p] |= Dirty;
        if (!noFlag)
            m_redrawPending = true;
    }
    // Objects above are marked as dirty, since drawing below them paints over them whole. Each is
    // marked before its own list is followed, so the recursion ends. If B lies on A and C on B,
    // marking A also marks C, even when A and C do not meet.
    for (uint16_t above : m_overlaps[p])
        if (!IsObjectMarked(above))
            Invalidate(above, false, false, noFlag);
}

// Marks the objects below as well as above, because hiding an object uncovers both; the overlap
// lists only lead upwards. It does not set the pending flag, as HideObject runs within a redraw.
void CMaskManager::InvalidateOverlapping(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_mask.ObjectCount())
        return;
    const SObjectHead& object = m_mask.Object(static_cast<size_t>(index));
    for (size_t i = 0; i < m_mask.ObjectCount(); ++i) {
        const SObjectHead& other = m_mask.Object(i);
        if (static_cast<int>(i) != index && IsPosition(other.position) && Meet(object, other)) {
            m_marks[other.position] = other.position;
            m_state[other.position] |= Dirty;
        }
    }
}

// Passing the last hit plus one as first finds the next object of the type.
int CMaskManager::FindObjectOfType(const CMaskRecord& mask, size_t first, uint16_t type)
{
    for (size_t i = first; i < mask.ObjectCount(); ++i)
        if (mask.Object(i).type == type)
            return static_cast<int>(i);
    return kNoObject;
}

void CMaskManager::EndHoldAndDoubleTouch()
{
    g_holdTiming = false;
    m_doubleArmed = false;
}

bool CMaskManager::OnTouch(int x, int y)
{
    // A coordinate of -1 stands for the lifted finger.
    return x == -1 || y == -1 ? Release() : Press(x, y);
}

// An ordinary object gets its only input here, and a momentary one its second. One that repeats
// had its inputs while held and gets none.
bool CMaskManager::Release()
{
    if (m_held == kNoObject) {
        g_holdTiming = false;
        // Nothing is held after the first touch of a double touch, so this release is what makes
        // the second touch count.
        if (m_doubleArmed)
            m_releasedSinceFirst = true;
        return false;
    }
    if (m_touch.beepMode == 2 || m_touch.beepMode == 3)
        Beep(kReleaseBeep);
    m_current = std::exchange(m_held, kNoObject);
    EndHoldAndDoubleTouch();
    g_autoRepeat = false;
    m_heldInput = false;
    DrawFrameOf(m_current, FrameState::Released);
    return !m_mask.Object(static_cast<size_t>(m_current)).InputRepeatedWhileHeld();
}

// Expects to be called again while the finger stays down: repeating and the hold time both depend
// on it. The search runs from the last object backwards, so the one on top wins.
bool CMaskManager::Press(int x, int y)
{
    m_pressX = x;
    m_pressY = y;
    for (size_t i = m_mask.ObjectCount(); i-- > 0;) {
        const SObjectHead& object = m_mask.Object(i);
        // The compiler gives the alarm list no touch mode, yet its lines take touches.
        const bool touchable = object.TouchMode() != 0 || object.type == ObjectType::AlarmList;
        // Help windows, hidden objects and those without touch let the touch through to what lies
        // below.
        if (!Contains(object, x, y) || object.type == ObjectType::HelpWindow || !IsObjectActive(object.position) ||
            !touchable)
            continue;
        const int index = static_cast<int>(i);
        if (index == m_held) {
            EndHoldAndDoubleTouch();
            // For the object already held, an input is due only on a repeat tick.
            return g_autoRepeat && g_repeatTick;
        }
        // True means the input belongs to the object let go, in m_current. The new one is taken up
        // by the next call.
        if (m_held != kNoObject && TakeOverFromHeld())
            return true;
        // Checked after the held object was let go, so sliding onto a disabled object releases it
        // too.
        if (!IsObjectVisible(object) || IsObjectDisabled(object))
            continue;
        if (object.TouchMode() == kTouchAfterHolding) {
            if (!g_holdTiming) {
                g_holdTiming = true;
                m_firstTouched = index;
                m_touchStart = Now();
                return false;
            }
            // With a hold time of 15 the finger must stay for 1500 ms. If it moved to another
            // object, timing stops and starts anew with the next call.
            if (m_firstTouched != index || Now() - m_touchStart < int64_t{m_touch.holdTenths} * kMsPerTenth) {
                g_holdTiming = m_firstTouched == index;
                return false;
            }
            g_holdTiming = false;
        } else if (object.TouchMode() == kTouchDouble) {
            if (!m_doubleArmed) {
                m_doubleArmed = true;
                m_firstTouched = index;
                m_touchStart = Now();
                m_releasedSinceFirst = false;
                return false;
            }
            // With a time of 5 a second touch after 400 ms counts and one after 600 ms does not. A
            // touch that fails the test ends the wait and does not count as a new first touch.
            const bool second = m_firstTouched == index && m_releasedSinceFirst &&
                                Now() - m_touchStart <= int64_t{m_touch.doubleTenths} * kMsPerTenth;
            m_doubleArmed = false;
            if (!second)
                return false;
        }
        return Accept(index);
    }
    return NobodyHit();
}

// The finger slid from the held object onto another: the held one is let go, and a
// momentary one gets its release input.
bool CMaskManager::TakeOverFromHeld()
{
    EndHoldAndDoubleTouch();
    g_autoRepeat = false;
    const int held = std::exchange(m_held, kNoObject);
    DrawFrameOf(held, FrameState::Released);
    // With false, Press goes on and may accept the new object in the same call.
    if (!m_mask.Object(static_cast<size_t>(held)).InputOnPressAndRelease())
        return false;
    m_current = held;
    m_heldInput = false;
    return true;
}

// Returns true when the press itself is an input. For an ordinary object it returns false, and the
// input follows from Release.
bool CMaskManager::Accept(int index)
{
    const SObjectHead& object = m_mask.Object(static_cast<size_t>(index));
    if (m_touch.beepMode == 1 || m_touch.beepMode == 3)
        Beep(kPressBeep);
    g_autoRepeat = object.InputRepeatedWhileHeld();
    // The repeat count starts with this press, so nothing is left over from an earlier one.
    g_repeatCounter = 0;
    DrawFrameOf(index, FrameState::Pressed);
    m_held = index;
    m_current = index;
    m_heldInput = object.InputOnPressAndRelease() || object.InputRepeatedWhileHeld();
    return m_heldInput;
}

// The finger is down where no object takes it. Sliding off an ordinary object cancels its input,
// while a momentary one still gets its release input.
bool CMaskManager::NobodyHit()
{
    m_current = kNoObject;
    EndHoldAndDoubleTouch();
    if (m_held == kNoObject)
        return false;
    m_current = std::exchange(m_held, kNoObject);
    m_heldInput = false;
    DrawFrameOf(m_current, FrameState::Released);
    return m_mask.Object(static_cast<size_t>(m_current)).InputOnPressAndRelease();
}
