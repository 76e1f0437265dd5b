/*
 * Moves recipe values between tags, the PLC and the .TAB tables, and remembers which record each
 * recipe uses. Requests come from function keys, the list window or the PLC; they choose a list
 * kind and row in the shared g_listObject and end in WriteRecords, which fills the table, or
 * LoadRecord, which fills the tags. Both depend on the list's current state, so SwitchList has to
 * come before ExecuteFunction. LoadDefinitions has to run before InitRecipes, which checks the
 * retained record positions against the tables. A nonzero mark on a row protects its values.
 */
#include "inspector/screen/RecipeHandler.h"

#include <algorithm>
#include <cstring>

#include "inspector/core/Project.h"
#include "inspector/core/RetentiveStoreBase.h"
#include "inspector/core/RuntimeFile.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/SramLayout.h"
#include "inspector/core/SystemMessages.h"
#include "inspector/core/TagImage.h"
#include "inspector/core/UserManager.h"
#include "inspector/plc/ChannelRecords.h"
#include "inspector/plc/ChannelTable.h"
#include "inspector/plc/PlcChannels.h"
#include "inspector/plc/PlcMessageManager.h"
#include "inspector/screen/GraphicInterface.h"
#include "inspector/screen/ListObject.h"
#include "inspector/screen/MaskManager.h"
#include "inspector/screen/ObjectKinds.h"
#include "inspector/screen/ObjectPainter.h"
#include "inspector/screen/PopupWindow.h"
#include "platform/FileBytes.h"

namespace {

constexpr size_t kDefinitionHead = 40;
constexpr size_t kMessageEntrySize = 4;
constexpr size_t kMaxMessages = 32;
constexpr int kSlotCount = 32;
constexpr uint32_t kSlotSize = 8;
constexpr uint8_t kSlotInUse = 0x01;
// The same value serves two purposes: GetCurrentRecord returns it for an unknown recipe, and as a
// tag index it means that no tag is assigned.
constexpr uint16_t kNoRecord = 0xFFFF;
constexpr uint16_t kRecipeBusy = 1u << 7;
constexpr uint8_t kStateMessage = 16;
constexpr int kBeepHertz = 500;
constexpr int kBeepMs = 100;
constexpr int kListWindow = 102;
constexpr int kTextKeyboard = 4;
constexpr size_t kMaxNameLength = 31;
constexpr int kPictureWindow = 105;
constexpr char kWaitPicture[] = "WAIT.PCX";
constexpr size_t kMaxValueText = 33;
// Object fields of a recipe object.
constexpr size_t kRecipeIndex = 28;
constexpr size_t kTextStyle = 30;
constexpr size_t kFirstGroupColour = 40;
constexpr size_t kSecondGroupColour = 41;
// The confirmation bit and target mask of each function that may ask for one.
constexpr uint16_t kConfirmedCodes[] = {2050, 2049, 2052, 2053, 2054, 2063, 2067};

uint16_t Word16(const uint8_t* bytes)
{
    // The low byte comes first, so the bytes 0x34 0x12 give 0x1234, whatever the byte order of the
    // processor.
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

CListObject* List()
{
    return g_listObject;
}

int ChannelsInUse()
{
    // The cap bounds the loops that use the result to index g_stateBlocks.
    return std::min(ChannelCount(), static_cast<int>(kChannelCount));
}

std::string TrimmedRight(std::string text)
{
    // A text of only spaces or zero bytes ends up empty, which is how a record without a name is
    // recognised.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0'))
        text.pop_back();
    return text;
}

// A name typed on the text keyboard may hold control characters; they would break the
// table's columns and the PLC text.
std::string PrintableName(std::string name)
{
    // Without the cast a plain char above 0x7F could be negative and count as a control character,
    // so accented letters would turn into spaces.
    std::replace_if(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
    return name;
}

std::string NameField(const std::string& name)
{
    // Cutting and padding to one width keeps every later column of the table line in its place.
    std::string field = name.substr(0, recipefile::kNameWidth);
    field.resize(recipefile::kNameWidth, ' ');
    return field;
}

int ConfirmIndex(uint16_t code)
{
    // The position in the table is both the bit number in confirmBits and the index into
    // targetMasks: code 2052 gives 2, so bit 0x04 and targetMasks[2]. Reordering the table would
    // break existing definitions.
    for (size_t i = 0; i < std::size(kConfirmedCodes); ++i)
        if (kConfirmedCodes[i] == code)
            return static_cast<int>(i);
    return -1;
}

}  // namespace

// ---- definitions and slots ----------------------------------------------------------------

bool CRecipeHandler::LoadDefinitions(const std::vector<uint8_t>& section, uint16_t count)
{
    // Each record starts with its own length in 16-bit words: 24 means 48 bytes, which is the
    // 40-byte head and room for two message entries of 4 bytes.
    m_definitions.clear();
    size_t at = 0;
    for (uint16_t i = 0; i < count; ++i) {
        if (at + kDefinitionHead > section.size())
            return false;
        const uint8_t* record = section.data() + at;
        const size_t length = static_cast<size_t>(Word16(record)) * 2;
        // A record length of 0 ends the section; one that does not fit it is damage.
        if (length == 0)
            break;
        if (length < kDefinitionHead || at + length > section.size())
            return false;
        SRecipeDefinition def;
        def.number = Word16(record + 2);
        const auto* name = reinterpret_cast<const char*>(record + 4);
        // The name field is ten bytes and needs no closing zero when all ten are used, hence the
        // bounded search.
        def.name.assign(name, std::find(name, name + 10, '\0'));
        def.recordTagIndex = Word16(record + 14);
        def.recordTagType = record[16];
        def.mode = record[17];
        def.plcTextMessage = Word16(record + 18);
        def.confirmBits = record[20];
        for (size_t m = 0; m < def.targetMasks.size(); ++m)
            def.targetMasks[m] = Word16(record + 22 + 2 * m);
        // The stored message count is limited twice: to 32, and by the loop condition to the
        // entries that really fit into the record's length.
        const size_t messages = std::min<size_t>(Word16(record + 38), kMaxMessages);
        for (size_t m = 0; m < messages && kDefinitionHead + (m + 1) * kMessageEntrySize <= length; ++m) {
            const uint8_t* entry = record + kDefinitionHead + m * kMessageEntrySize;
            def.messages.push_back({entry[0], Word16(entry + 2)});
        }
        m_definitions.push_back(std::move(def));
        at += length;
    }
    // One entry per definition, because the recipe index is used directly on this vector.
    m_unslotted.assign(m_definitions.size(), 0);
    return true;
}

const SRecipeDefinition* CRecipeHandler::Definition(int recipe) const
{
    // The argument is an index into m_definitions, not the recipe number that FindByNumber looks
    // up. A null result is how the other methods recognise a recipe that does not exist.
    if (recipe < 0 || static_cast<size_t>(recipe) >= m_definitions.size())
        return nullptr;
    return &m_definitions[static_cast<size_t>(recipe)];
}

int CRecipeHandler::FindByNumber(uint16_t number) const
{
    for (size_t i = 0; i < m_definitions.size(); ++i)
        if (m_definitions[i].number == number)
            return static_cast<int>(i);
    return -1;
}

bool CRecipeHandler::ReadSlot(int slot, SSlot& entry) const
{
    // A slot takes eight bytes: recipe index, record, flags, then three bytes that WriteSlot sets
    // to 0. Slot 3 therefore starts 24 bytes after kRecipePositions. With no store the call fails
    // and the entry stays unchanged.
    uint8_t bytes[kSlotSize] = {};
    if (g_retentiveStore == nullptr ||
        !g_retentiveStore->Read(sram::kRecipePositions + kSlotSize * static_cast<uint32_t>(slot), kSlotSize, bytes))
        return false;
    entry.recipe = Word16(bytes);
    entry.record = Word16(bytes + 2);
    entry.flags = bytes[4];
    return true;
}

void CRecipeHandler::WriteSlot(int slot, const SSlot& entry)
{
    const uint8_t bytes[kSlotSize] = {static_cast<uint8_t>(entry.recipe), static_cast<uint8_t>(entry.recipe >> 8),
                                      static_cast<uint8_t>(entry.record), static_cast<uint8_t>(entry.record >> 8),
                                      entry.flags, 0, 0, 0};
    if (g_retentiveStore != nullptr)
        g_retentiveStore->Write(sram::kRecipePositions + kSlotSize * static_cast<uint32_t>(slot), kSlotSize, bytes);
}

int CRecipeHandler::FindSlot(int recipe) const
{
    SSlot entry;
    // A slot that cannot be read is passed over like a free one. The slot stores the recipe's
    // index, so reordering the definitions would attach retained positions to other recipes.
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (ReadSlot(slot, entry) && (entry.flags & kSlotInUse) && entry.recipe == recipe)
            return slot;
    return -1;
}

uint16_t CRecipeHandler::GetCurrentRecord(int recipe) const
{
    if (Definition(recipe) == nullptr)
        return kNoRecord;
    SSlot entry;
    const int slot = FindSlot(recipe);
    if (slot >= 0 && ReadSlot(slot, entry))
        return entry.record;
    // The copy in memory answers for a recipe that has no slot.
    return m_unslotted[static_cast<size_t>(recipe)];
}

void CRecipeHandler::StoreCurrentRecord(int recipe, uint16_t record)
{
    if (Definition(recipe) == nullptr)
        return;
    // The copy in memory is updated in each case, while the retentive store is written only when
    // the record really changes, which saves needless writes.
    m_unslotted[static_cast<size_t>(recipe)] = record;
    SSlot entry;
    const int slot = FindSlot(recipe);
    if (slot >= 0 && ReadSlot(slot, entry) && entry.record != record) {
        entry.record = record;
        WriteSlot(slot, entry);
    }
}

void CRecipeHandler::InitRecipes()
{
    for (size_t i = 0; i < m_definitions.size(); ++i) {
        const auto recipe = static_cast<int>(i);
        SRecipeReference head;
        // A recipe whose table head cannot be loaded is skipped: its slot and its record tag keep
        // what they had.
        if (Load_RCP_Ref(m_definitions[i].name, recipefile::kCopy, head, true) != 0)
            continue;
        int slot = FindSlot(recipe);
        SSlot entry;
        if (slot < 0) {
            // A recipe beyond the 32 slots keeps its record in memory only.
            for (int free = 0; free < kSlotCount && slot < 0; ++free)
                if (ReadSlot(free, entry) && !(entry.flags & kSlotInUse))
                    slot = free;
            // The search leaves the last slot it read in entry, so the entry is built afresh:
            // record 0, slot in use.
            entry = SSlot{static_cast<uint16_t>(recipe), 0, kSlotInUse};
            if (slot >= 0)
                WriteSlot(slot, entry);
        } else if (ReadSlot(slot, entry) && entry.record >= head.records) {
            // The table may have fewer records than when the position was stored. With 10 records,
            // a stored 10 or more falls back to record 0.
            entry.record = 0;
            WriteSlot(slot, entry);
        }
        const uint16_t record = slot >= 0 ? entry.record : 0;
        m_unslotted[i] = record;
        const SRecipeDefinition& def = m_definitions[i];
        // Type 0 or index 0xFFFF means that the recipe has no record tag.
        if (g_tagImage != nullptr && def.recordTagType != 0 && def.recordTagIndex != kNoRecord)
            g_tagImage->SetValue(def.recordTagType, def.recordTagIndex, record);
    }
}

// ---- the list ------------------------------------------------------------------------------

bool CRecipeHandler::SwitchList(uint16_t kind, int recipe)
{
    CListObject* list = List();
    if (list == nullptr)
        return false;
    // SetList reports failure with 0. Callers stop in that case, since the row calls that follow
    // would act on whichever list was current before.
    return list->SetList(kind, static_cast<int16_t>(recipe)) != 0;
}

void CRecipeHandler::NoteChange(int recipe) const
{
    if (g_tagImage != nullptr)
        g_tagImage->NoteChange(CTagImage::kRecipeChanged, static_cast<uint16_t>(recipe), false);
}

void CRecipeHandler::Beep() const
{
    if (g_graphic != nullptr)
        g_graphic->Beep(kBeepHertz, kBeepMs);
}

bool CRecipeHandler::FillRecordList(uint16_t kind, int16_t recipe)
{
    CListObject* list = List();
    const SRecipeDefinition* def = Definition(recipe);
    const bool otherPopup =
        g_maskManager != nullptr && g_maskManager->Popup().Kind() != 0 && g_maskManager->Popup().Kind() != kListWindow;
    // Filling is refused while another popup is up or the list is already open, so rows that are
    // being edited are not replaced.
    if (list == nullptr || def == nullptr || otherPopup || list->IsOpen())
        return false;
    SRecipeReference head;
    if (Load_RCP_Ref(def->name, recipefile::kCopy, head, true) != 0)
        return false;
    // The group sizes stay in members because GetListItemAttributes and ToggleRecordMark need them
    // later. They belong to the recipe whose list was filled last.
    m_firstGroup = head.firstGroup;
    m_secondGroup = head.secondGroup;
    // A current record beyond the table makes the list start at row 0.
    const uint16_t current = GetCurrentRecord(recipe);
    if (!list->AllocItems(kind, recipe, head.records, current < head.records ? current : 0))
        return false;
    CRuntimeFile file;
    if (!file.Open(MakeRecipePath(recipefile::kData, def->name), CRuntimeFile::Mode::Read)) {
        ReportSystemMessage(sysmsg::CannotRead, def->name + ".TAB");
        list->FreeItems();
        return false;
    }
    // The first byte of the table's heading line holds the mark character; '*' is the value it
    // starts from.
    uint8_t mark = '*';
    file.ReadAt(&mark, 1, 0);
    list->SetMarkCharacter(mark);
    // Cleared first, so the text stays empty when no row matches the current record.
    if (g_maskManager != nullptr)
        g_maskManager->Popup().SetEnteredText("");
    const uint32_t line = GetRecordSize(head.tagCount) + 2;
    // Only the start of each line is read: the mark in byte 0 and the name from byte 2 on. The
    // values are not needed for a list.
    char bytes[35];
    for (uint32_t n = 0; n < head.records; ++n) {
        if (!file.ReadAt(bytes, sizeof bytes, (n + 1) * line)) {
            ReportSystemMessage(sysmsg::CannotRead, file.FilePath());
            // The rows are given up as a whole, so a read error does not leave a half-filled list.
            list->FreeItems();
            return false;
        }
        ListItem& item = list->Items()[n];
        item.mark = bytes[0] == ' ' ? 0 : static_cast<uint8_t>(bytes[0]);
        item.SetName(TrimmedRight(std::string(bytes + 2, recipefile::kNameWidth)));
        if (item.Name().empty())
            item.flags |= ListItem::kFlagEmptyName;
        if (n == current && g_maskManager != nullptr)
            g_maskManager->Popup().SetEnteredText(item.Name());
    }
    list->SetListKind(kind);
    list->SetListIndex(recipe);
    list->ResetItemFlags();
    return true;
}

STextStyle CRecipeHandler::GetListItemAttributes(int16_t recipe, int row) const
{
    STextStyle style;
    // Until a recipe object has been drawn, touched or found there are too few bytes to read a
    // style from, and the default style is returned.
    if (m_object.size() < kTextStyle + STextStyle::kSize)
        return style;
    style = STextStyle::Read(m_object.data() + kTextStyle);
    // Rows beyond both groups keep the object's own text colour.
    if (Definition(recipe) != nullptr && row < m_firstGroup)
        style.textColor = m_object[kFirstGroupColour];
    else if (Definition(recipe) != nullptr && row < m_firstGroup + m_secondGroup)
        style.textColor = m_object[kSecondGroupColour];
    return style;
}

PanelRect CRecipeHandler::GetObjectRect() const
{
    return PanelRect{m_objectHead.x1, m_objectHead.y1, m_objectHead.x2, m_objectHead.y2};
}

// ---- the recipe object ---------------------------------------------------------------------

int CRecipeHandler::GetRecipeNumber(const SObjectView& object) const
{
    // The object stores an index into the definitions, so the result fits Definition directly. An
    // index past the end becomes -1, which Definition turns into null.
    const uint16_t index = object.Word(kRecipeIndex);
    // An object without a recipe name carries no definition.
    return index < m_definitions.size() ? index : -1;
}

void CRecipeHandler::DrawRecipeObject(const SObjectDraw& draw)
{
    const SObjectView& o = draw.object;
    // The bytes are copied because GetListItemAttributes and GetObjectRect read them after the
    // draw call has ended.
    m_object.assign(o.bytes, o.bytes + o.size);
    m_objectHead = o.head;
    const int recipe = GetRecipeNumber(o);
    const SRecipeDefinition* def = Definition(recipe);
    if (def == nullptr)
        return;
    if (def->IsListStyle())
        DrawAsList(draw, recipe);
    else
        DrawAsField(draw, recipe);
}

void CRecipeHandler::DrawAsField(const SObjectDraw& draw, int recipe)
{
    CMaskManager& manager = draw.manager;
    PanelRect rect = manager.GetObjectInnerRect(draw.object.head, draw.redrawFrame, draw.otherMask, draw.override);
    char mark = ' ';
    std::string name;
    if (!ReadRecordName(recipe, GetCurrentRecord(recipe), mark, name))
        return;
    // A marked record shows its mark directly in front of the name, as in "*Milk".
    std::string text = mark == ' ' ? name : std::string(1, mark) + name;
    CObjectPainter::InsetRect(rect, manager.IsPressedObject(draw.object.head));
    const STextStyle style = draw.object.Has(kTextStyle, STextStyle::kSize)
                                 ? STextStyle::Read(draw.object.bytes + kTextStyle)
                                 : STextStyle{};
    manager.DrawTextInObject(draw.object.head.position, rect, style, text, true, draw.override, false, false);
}

void CRecipeHandler::DrawAsList(const SObjectDraw& draw, int recipe)
{
    CListObject* list = List();
    if (list == nullptr)
        return;
    const auto index = static_cast<int16_t>(recipe);
    // The first draw sets up a cursor for this recipe and loads the list; later draws return to
    // the existing cursor, so the operator's position survives a redraw.
    if (list->IsCursorMissing(listkind::RecipeNaming, index)) {
        list->InitCursor(listkind::RecipeNaming, index);
        list->SetListKind(listkind::RecipeNaming);
        list->SetListIndex(index);
        list->Load(true);
    } else if (list->SetList(listkind::RecipeNaming, index) == 0) {
        return;
    }
    draw.manager.GetObjectInnerRect(draw.object.head, draw.redrawFrame, draw.otherMask, draw.override);
    list->Execute(draw.redrawFrame);
}

void CRecipeHandler::OnObjectTouched(const SObjectView& object)
{
    if (g_maskManager == nullptr)
        return;
    CMaskManager& manager = *g_maskManager;
    const int recipe = GetRecipeNumber(object);
    const SRecipeDefinition* def = Definition(recipe);
    // A list-style object shows its rows on the mask itself and has no window to open, so the
    // touch only releases the press.
    if (def == nullptr || def->IsListStyle() || def->name.empty()) {
        manager.ReleasePressedObject();
        return;
    }
    // A second touch on the object already pressed only releases it.
    if (manager.IsPressedObject(object.head)) {
        manager.Popup().ReleasePressedObject();
        return;
    }
    manager.Popup().ReleasePressedObject();
    // The touched object becomes the one whose colours and rectangle the list rows use, which has
    // to be settled before the window opens.
    m_object.assign(object.bytes, object.bytes + object.size);
    m_objectHead = object.head;
    manager.PressObject(object.head);
    manager.Popup().SetReplace(true);
    manager.Popup().SetPendingMode(0);
    if (CListObject* list = List()) {
        // The old rows are dropped and the list is told its kind and recipe before the window
        // opens, so the window starts with this recipe.
        list->FreeItems();
        list->SetListKind(listkind::RecipeRecords);
        list->SetListIndex(static_cast<int16_t>(recipe));
    }
    manager.Popup().OpenPopupWindow(kListWindow, 0, true);
}

bool CRecipeHandler::IsRecipeOnMask(int recipe) const
{
    if (g_maskManager == nullptr)
        return false;
    const CMaskRecord& mask = g_maskManager->CurrentMask();
    for (size_t i = 0; i < mask.ObjectCount(); ++i) {
        // Only objects of type Recipe are compared, because in other types the bytes at the recipe
        // index mean something else.
        const SObjectHead& head = mask.Object(i);
        if (head.type != ObjectType::Recipe)
            continue;
        const SObjectView view{head, mask.ObjectBytes(i), mask.ObjectSize(i)};
        if (GetRecipeNumber(view) == recipe)
            return true;
    }
    return false;
}

bool CRecipeHandler::FindRecipeObject(int recipe, bool report)
{
    if (g_maskManager != nullptr) {
        const CMaskRecord& mask = g_maskManager->CurrentMask();
        for (size_t i = 0; i < mask.ObjectCount(); ++i) {
            const SObjectHead& head = mask.Object(i);
            const SObjectView view{head, mask.ObjectBytes(i), mask.ObjectSize(i)};
            if (head.type == ObjectType::Recipe && GetRecipeNumber(view) == recipe) {
                // Unlike IsRecipeOnMask, a hit also replaces the remembered object, as a draw or a
                // touch would.
                m_object.assign(view.bytes, view.bytes + view.size);
                m_objectHead = head;
                return true;
            }
        }
    }
    if (report && Definition(recipe) != nullptr)
        ReportSystemMessage(63, Definition(recipe)->name);
    return false;
}

// ---- records -------------------------------------------------------------------------------

bool CRecipeHandler::ReadTable(const std::string& name, std::string& table) const
{
    const platform::FileReadResult read = platform::ReadFileBytes(MakeRecipePath(recipefile::kData, name));
    if (!read.ok)
        return false;
    table.assign(read.bytes.begin(), read.bytes.end());
    return true;
}

bool CRecipeHandler::ReadRecordName(int recipe, int record, char& mark, std::string& name) const
{
    const SRecipeDefinition* def = Definition(recipe);
    SRecipeReference head;
    if (def == nullptr || Load_RCP_Ref(def->name, recipefile::kCopy, head, true) != 0)
        return false;
    // A record out of range fails silently, while a table that cannot be read is also reported to
    // the operator.
    if (record < 0 || record >= head.records)
        return false;
    CRuntimeFile file;
    char bytes[34];
    if (!file.Open(MakeRecipePath(recipefile::kData, def->name), CRuntimeFile::Mode::Read) ||
        !file.ReadAt(bytes, sizeof bytes, static_cast<uint32_t>(record + 1) * (GetRecordSize(head.tagCount) + 2))) {
        ReportSystemMessage(sysmsg::CannotRead, def->name + ".TAB");
        return false;
    }
    mark = bytes[0];
    name = TrimmedRight(std::string(bytes + 2, recipefile::kNameWidth));
    return true;
}

bool CRecipeHandler::ValueText(const SRecipeTag& tag, int mode, std::string& text) const
{
    text.clear();
    // A tag without a definition gives no text, and WriteRecords then leaves that column as it
    // was.
    if (g_tagImage == nullptr || g_tagImage->GetTagDef(tag.type, tag.index) == nullptr)
        return false;
    uint32_t raw = 0;
    // The low three bits choose the source: 1 is the tag's current value, 2 its initial value,
    // anything else 0.
    switch (mode & 0x07) {
    case 1: raw = g_tagImage->GetValue(tag.type, tag.index); break;
    case 2:
        // GetInitialValue receives only the type, so the tag itself has to be chosen by this
        // GetTagDef call. Keep the two calls next to each other.
        g_tagImage->GetTagDef(tag.type, tag.index);
        raw = g_tagImage->GetInitialValue(tag.type);
        break;
    default: raw = 0; break;
    }
    int64_t value = 0;
    int format = 0;
    int size = 0;
    if (!g_tagImage->ConvertRawValue(tag.type, tag.index, raw, value, format, size, true))
        return false;
    CProject::FormatNumber(static_cast<int32_t>(value), format, false, size, 0, 0, text);
    // A text that is too long becomes empty but still counts as a result, so the column is
    // overwritten with blanks and does not keep an old value.
    if (text.size() > kMaxValueText)
        text.clear();
    return true;
}

bool CRecipeHandler::WriteRecords(uint16_t kind, int recipe, int row, int mode)
{
    CListObject* list = List();
    const SRecipeDefinition* def = Definition(recipe);
    if (list == nullptr || def == nullptr || !list->IsOpen())
        return false;
    // With the low three bits at 0 only names and marks are written. The calls that walk head.tags
    // pass false to Load_RCP_Ref; those that need only the counts pass true.
    const bool values = (mode & 0x07) != 0;
    SRecipeReference head;
    if (Load_RCP_Ref(def->name, recipefile::kCopy, head, !values) != 0)
        return false;
    // A save from the PLC whose read fails keeps the record as it was, and says so.
    const bool readFailed = (mode & 0x3F) == kFromPlc && !TransferMessages(*def, true);
    // No row equals -1, so no values are saved, but changed names and marks in the list are still
    // written. The result is false all the same.
    if (readFailed)
        row = -1;
    std::string table;
    if (!ReadTable(def->name, table)) {
        ReportSystemMessage(sysmsg::CannotRead, def->name + ".TAB");
        return false;
    }
    const size_t length = GetRecordSize(head.tagCount);
    bool waitShown = false;
    // The wait picture appears only when no popup is open. waitShown records that it really came
    // up, so that the end closes this window and not someone else's. A return added below would
    // have to close it too.
    if (g_maskManager != nullptr && g_maskManager->Popup().Kind() == 0) {
        g_maskManager->Popup().ShowPictureWindow(kWaitPicture, g_maskManager->PressedObject());
        waitShown = g_maskManager->Popup().Kind() == kPictureWindow;
    }
    const std::vector<ListItem>& items = list->Items();
    for (size_t n = 0; n < items.size() && n < head.records; ++n) {
        const bool saved = static_cast<int>(n) == row && values;
        // Rows without a changed name or mark are skipped, except the one whose values are being
        // saved.
        if (!(items[n].flags & (ListItem::kFlagChanged | ListItem::kFlagMarkChanged)) && !saved)
            continue;
        const size_t at = (n + 1) * (length + 2);
        // A table shorter than its head promises costs only the rows that do not fit; the others
        // are still written.
        if (at + length > table.size()) {
            ReportSystemMessage(sysmsg::CannotRead, def->name + ".TAB");
            continue;
        }
        table[at] = items[n].mark != 0 ? static_cast<char>(items[n].mark) : ' ';
        table.replace(at + recipefile::kNameColumn, recipefile::kNameWidth, NameField(PrintableName(items[n].Name())));
        // The mark protects the values even when this very row was asked for; its name and mark
        // have been written by now.
        if (!saved || items[n].mark != 0)
            continue;
        for (size_t t = 0; t < head.tags.size(); ++t) {
            std::string text;
            if (head.tags[t].index == kNoRecord || !ValueText(head.tags[t], mode, text))
                continue;
            // Tag values start at field 2, after the mark and the name, so tag 0 goes to field 2
            // and tag 1 to field 3.
            table.replace(at + GetFieldPosition(static_cast<uint32_t>(t) + 2), recipefile::kValueWidth,
                          RightAligned(text, recipefile::kValueWidth));
        }
    }
    const std::string path = MakeRecipePath(recipefile::kData, def->name);
    // The changes were gathered in memory, so the file is replaced once, as a whole.
    const bool written = ReplaceFileContent(path, table);
    if (!written)
        ReportSystemMessage(sysmsg::CannotWrite, path);
    list->SetListKind(kind);
    list->SetListIndex(static_cast<int16_t>(recipe));
    list->ResetItemFlags();
    // Bits 0x30 equal to 0x10 ask for the record to be published. That is done only when the
    // cursor stands on the active row, because PublishRecord sends the active row's name.
    if (written && (mode & 0x30) == 0x10 && list->GetActiveRow() == list->GetSelectedRow())
        PublishRecord(kind, recipe);
    NoteChange(recipe);
    if (waitShown)
        g_maskManager->Popup().ClosePopupWindow();
    return written && !readFailed;
}

bool CRecipeHandler::LoadRecord(uint16_t kind, int recipe, int row, int mode)
{
    CListObject* list = List();
    const SRecipeDefinition* def = Definition(recipe);
    if (list == nullptr || def == nullptr || g_tagImage == nullptr)
        return false;
    // The cursor moves before the checks, so it stands on the requested row even if the load then
    // fails.
    list->SetSelectedRow(kind, static_cast<int16_t>(recipe), row);
    SRecipeReference head;
    if (Load_RCP_Ref(def->name, recipefile::kCopy, head, false) != 0 || row < 0 || row >= head.records)
        return false;
    const uint32_t length = GetRecordSize(head.tagCount);
    CRuntimeFile file;
    if (!file.Open(MakeRecipePath(recipefile::kData, def->name), CRuntimeFile::Mode::Read)) {
        ReportSystemMessage(sysmsg::CannotRead, def->name + ".TAB");
        return false;
    }
    std::string line(length, ' ');
    if (!file.ReadAt(line.data(), length, static_cast<uint32_t>(row + 1) * (length + 2))) {
        ReportSystemMessage(sysmsg::CannotRead, file.FilePath());
        return false;
    }
    // Only the list window passes over a record without a name: the PLC and the list-style
    // object address records by their place.
    const ListItem* item = list->Item(row);
    const bool emptyName = item != nullptr && (item->flags & ListItem::kFlagEmptyName);
    // Only the values are skipped here. The record still becomes the active one, and its number
    // still goes to the record tag and the retentive store.
    if (!emptyName || kind != listkind::RecipeRecords) {
        for (size_t t = 0; t < head.tags.size(); ++t) {
            const SRecipeTag& tag = head.tags[t];
            // An unassigned or undefined tag is passed over, but its column still counts, so the
            // following tags keep their field positions.
            if (tag.index == kNoRecord || g_tagImage->GetTagDef(tag.type, tag.index) == nullptr)
                continue;
            std::string text = line.substr(GetFieldPosition(static_cast<uint32_t>(t) + 2), recipefile::kValueWidth);
            // Values stand right-aligned in their column, so "   12" becomes "12". In a blank
            // column nothing is found, and the smaller of the two numbers, the text's size,
            // removes everything.
            text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
            g_tagImage->SetValue(tag.type, tag.index,
                                 static_cast<uint32_t>(g_tagImage->ParseValue(tag.type, tag.index, TrimmedRight(text))));
        }
    }
    if (def->recordTagType != 0 && def->recordTagIndex != kNoRecord) {
        if (const uint8_t* tagDef = g_tagImage->GetTagDef(def->recordTagType, def->recordTagIndex)) {
            if (g_plcMessageManager != nullptr && tagDef[1] != 0)
                g_plcMessageManager->QueueWrite(ChannelsInUse(), tagDef[1], Word16(tagDef + 2));
            // The tag takes the row number counted from 0.
            g_tagImage->SetValue(def->recordTagType, def->recordTagIndex, static_cast<uint32_t>(row));
        }
    }
    // PublishRecord reads the active row from the list, so the row has to be set before it is
    // called.
    list->SetActiveRow(kind, static_cast<int16_t>(recipe), row);
    if ((mode & 0x30) == 0x10)
        PublishRecord(kind, recipe);
    // From here on the record survives as the recipe's current one, in memory and in its slot if
    // it has one.
    StoreCurrentRecord(recipe, static_cast<uint16_t>(row));
    ClearBusyBits();
    // Bit 0x40 leaves the recipe's messages out. Otherwise they are queued last, after the tags
    // have received the record's values.
    if (!(mode & 0x40))
        TransferMessages(*def, false);
    return true;
}

bool CRecipeHandler::CopyRecord(uint16_t kind, int recipe)
{
    CListObject* list = List();
    const SRecipeDefinition* def = Definition(recipe);
    SRecipeReference head;
    if (list == nullptr || def == nullptr || Load_RCP_Ref(def->name, recipefile::kCopy, head, true) != 0)
        return false;
    // The source is the marked row and the target the selected one; both are checked against the
    // table head before any line is touched.
    const int from = list->GetMarkedRow();
    const int to = list->GetSelectedRow();
    std::string table;
    const size_t length = GetRecordSize(head.tagCount);
    if (from < 0 || to < 0 || from >= head.records || to >= head.records || !ReadTable(def->name, table) ||
        (static_cast<size_t>(std::max(from, to)) + 1) * (length + 2) + length > table.size()) {
        ReportSystemMessage(sysmsg::CannotRead, def->name + ".TAB");
        return false;
    }
    std::string line = table.substr((static_cast<size_t>(from) + 1) * (length + 2), length);
    // The copy does not inherit the source's protection.
    line[0] = ' ';
    table.replace((static_cast<size_t>(to) + 1) * (length + 2), length, line);
    const std::string path = MakeRecipePath(recipefile::kData, def->name);
    if (!ReplaceFileContent(path, table)) {
        ReportSystemMessage(sysmsg::CannotWrite, path);
        return false;
    }
    // The row on screen is brought in line with the new table line without reading the file again,
    // including its empty-name flag.
    if (ListItem* target = list->Item(to)) {
        target->SetName(list->Item(from)->Name());
        target->mark = 0;
        target->flags &= static_cast<uint8_t>(~ListItem::kFlagEmptyName);
        if (target->Name().empty())
            target->flags |= ListItem::kFlagEmptyName;
    }
    list->SetListKind(kind);
    return true;
}

void CRecipeHandler::PublishRecord(uint16_t /*kind*/, int recipe)
{
    CListObject* list = List();
    const SRecipeDefinition* def = Definition(recipe);
    if (list == nullptr || def == nullptr || g_tagImage == nullptr)
        return;
    const int active = list->GetActiveRow();
    // With no active row the tag gets 0 rather than a negative number.
    if (def->recordTagType != 0 && def->recordTagIndex != kNoRecord)
        g_tagImage->SetValue(def->recordTagType, def->recordTagIndex, static_cast<uint32_t>(std::max(active, 0)));
    const ListItem* item = list->Item(active);
    if (item == nullptr || def->plcTextMessage == 0)
        return;
    // The message is queued only after the name has been stored as the PLC text, so a failed store
    // sends nothing.
    if (WritePlcTextString(def->NameHasLengthByte(), def->plcTextMessage, item->Name()) && g_plcMessageManager)
        g_plcMessageManager->QueueWrite(ChannelsInUse(), 14, def->plcTextMessage);
}

bool CRecipeHandler::TransferMessages(const SRecipeDefinition& definition, bool read)
{
    // Reading stops at the first message that fails, and the messages before it have already been
    // read by then. Writing only queues, so that direction returns true in every case.
    for (const SRecipeDefinition::SMessage& message : definition.messages) {
        if (read) {
            // A value the PLC could not give is no value to save (a channel offline included).
            const uint8_t channel = g_plcMessageManager != nullptr
                                        ? g_plcMessageManager->FindMessageChannel(message.type, message.number)
                                        : 0xFF;
            // The order of these tests matters: 0xFF stands for a missing message manager, and
            // IsChannelIndex has to refuse it before the manager is used.
            if (!IsChannelIndex(channel) || g_plcMessageManager->IsChannelOffline(channel) ||
                !ReadPlcMessage(message.type, message.number, true, false))
                return false;
        } else if (g_plcMessageManager != nullptr) {
            g_plcMessageManager->QueueWrite(ChannelsInUse(), message.type, message.number);
        }
    }
    return true;
}

void CRecipeHandler::SetRecipeBusy()
{
    for (int channel = 0; channel < ChannelsInUse(); ++channel) {
        // The bit is set and also sent to each channel, so the PLC can see that a recipe operation
        // is under way.
        g_stateBlocks[channel].words[2] |= kRecipeBusy;
        WritePlcMessage(channel, kStateMessage, 0, true, false);
    }
}

void CRecipeHandler::ClearBusyBits() const
{
    for (int channel = 0; channel < ChannelsInUse(); ++channel)
        g_stateBlocks[channel].words[2] &= static_cast<uint16_t>(~kRecipeBusy);
}

// ---- row operations ------------------------------------------------------------------------

bool CRecipeHandler::IsRecordProtected(int row) const
{
    const CListObject* list = List();
    // A row outside the list counts as unprotected, so callers still depend on the range checks in
    // WriteRecords and LoadRecord.
    if (list == nullptr || row < 0 || row >= static_cast<int>(list->Items().size()))
        return false;
    return list->Items()[static_cast<size_t>(row)].mark != 0;
}

bool CRecipeHandler::ToggleRecordMark(int row)
{
    CListObject* list = List();
    ListItem* item = list != nullptr ? list->Item(row) : nullptr;
    // Only rows of the two groups can be marked. With groups of 5 and 10, row 15 is refused with a
    // beep.
    if (item == nullptr || row >= m_firstGroup + m_secondGroup) {
        Beep();
        return false;
    }
    if (item->mark != 0) {
        const int level = g_userManager != nullptr ? g_userManager->GetCurrentLevel() : 0;
        // In the first group a mark can be set at any level but taken off only at level 0. Without
        // a user manager the level counts as 0.
        if (row < m_firstGroup && level != 0) {
            Beep();
            return false;
        }
        item->mark = 0;
    } else {
        item->mark = list->GetMarkCharacter();
    }
    item->flags |= ListItem::kFlagMarkChanged;
    return true;
}

bool CRecipeHandler::RenameRecord()
{
    CListObject* list = List();
    if (list == nullptr || g_maskManager == nullptr)
        return false;
    CPopupWindow& popup = g_maskManager->Popup();
    std::string text = popup.EnteredText();
    // Too long a name is refused, not cut; the text stays in the popup for another try.
    if (text.size() > kMaxNameLength) {
        Beep();
        popup.SetReplace(true);
        return false;
    }
    // A name that starts with a space or control character counts as no name. An empty name is
    // accepted and flagged, and function 2053 relies on this to clear a record.
    if (!text.empty() && static_cast<unsigned char>(text[0]) <= 0x20)
        text.clear();
    ListItem* item = list->Item(list->GetSelectedRow());
    if (item == nullptr)
        return false;
    item->SetName(PrintableName(text));
    item->flags |= ListItem::kFlagChanged;
    // The flag is cleared and then set again from the new name, so it cannot be left over from the
    // old one.
    item->flags &= static_cast<uint8_t>(~ListItem::kFlagEmptyName);
    if (item->Name().empty())
        item->flags |= ListItem::kFlagEmptyName;
    return true;
}

bool CRecipeHandler::ClearsCopySource(uint16_t code)
{
    // The copy itself needs the marked source row, and the cursor moves 2056 to 2061 are how the
    // operator reaches the target. The other codes drop the source, 2062 included.
    return !(code == 2052 || (code >= 2056 && code <= 2061));
}

// ---- functions -----------------------------------------------------------------------------

void CRecipeHandler::RunNaming(uint16_t code, int recipe, uint16_t kind, bool fromTextEntry)
{
    CListObject* list = List();
    const SRecipeDefinition* def = Definition(recipe);
    const int row = list->GetSelectedRow();
    // Naming takes two passes. The first puts the row's present name into the text keyboard and
    // returns; the second arrives with fromTextEntry set and carries on below. The null checks on
    // the list and the definition are made by ExecuteFunction.
    if (kind != listkind::RecipeMarked && !fromTextEntry && g_maskManager != nullptr &&
        g_maskManager->CurrentMask().Kind() != 1) {
        CPopupWindow& popup = g_maskManager->Popup();
        popup.SetEnteredText(list->Item(row) != nullptr ? list->Item(row)->Name() : std::string());
        popup.SetReplace(true);
        popup.SetPendingMode(0);
        popup.SetTextLimit(static_cast<uint8_t>(kMaxNameLength));
        popup.OpenPopupWindow(kTextKeyboard, 0, true);
        return;
    }
    // A request that works on the marked kind has no operator to type, so the name comes from the
    // recipe's PLC text.
    if (kind == listkind::RecipeMarked && g_maskManager != nullptr) {
        std::string name;
        ReadPlcTextString(def->NameHasLengthByte(), def->plcTextMessage, name);
        g_maskManager->Popup().SetEnteredText(name);
    }
    if (!RenameRecord())
        return;
    // Noted before the writes: the record in use has to be loaded again afterwards so that the
    // tags and the PLC agree with the table.
    const bool reload = list->GetActiveRow() == row;
    if (code == 2055) {
        WriteRecords(kind, recipe, row, kNamesOnly);
    } else if (code == 2063) {
        WriteRecords(kind, recipe, row, kCurrentValues);
    } else {
        // This branch serves 2067: the current values are saved under the new name and the record
        // becomes the active one. Its values came from the tags, so the load leaves the recipe's
        // messages out.
        SetRecipeBusy();
        WriteRecords(kind, recipe, row, kCurrentValues);
        LoadRecord(kind, recipe, row, kLoadWithoutTransfer);
        NoteChange(recipe);
        return;
    }
    if (reload)
        LoadRecord(kind, recipe, row, kLoad);
}

int CRecipeHandler::ExecuteFunction(uint16_t code, int recipe, bool fromTextEntry)
{
    CListObject* list = List();
    if (list == nullptr || Definition(recipe) == nullptr)
        return 0;
    const uint16_t kind = list->GetListKind();
    list->SetListIndex(static_cast<int16_t>(recipe));
    // The copy source is dropped before the function runs, so 2051 can set a new one below.
    if (ClearsCopySource(code) && list->GetMarkedRow() >= 0) {
        list->SetMarkedRow(kind, static_cast<int16_t>(recipe), -1);
        NoteChange(recipe);
    }
    const int selected = list->GetSelectedRow();
    const int active = list->GetActiveRow();
    // A change to the table reaches the tags only if the changed record is the one in use.
    const auto reload = [&] {
        if (list->GetActiveRow() == selected)
            LoadRecord(kind, recipe, selected, kLoad);
    };
    switch (code) {
    case 2048:
        if (ToggleRecordMark(selected)) {
            WriteRecords(kind, recipe, selected, kNamesOnly);
            NoteChange(recipe);
        }
        break;
    case 2049: {
        // A save from the keys goes into the record in use, wherever the cursor is. With the
        // marked kind, the caller has already selected the row that is meant.
        const int row = kind == listkind::RecipeMarked ? selected : active;
        if (!IsRecordProtected(row))
            WriteRecords(kind, recipe, row, kCurrentValues);
        break;
    }
    case 2050:
        // The busy bit is raised only for a real change of record; LoadRecord clears it when it
        // succeeds.
        if (selected != active)
            SetRecipeBusy();
        LoadRecord(kind, recipe, selected, kLoad);
        NoteChange(recipe);
        break;
    case 2051:
        list->SetMarkedRow(kind, static_cast<int16_t>(recipe), selected);
        NoteChange(recipe);
        break;
    case 2052:
        // A copy needs a source, an unprotected target and two different rows; otherwise it only
        // beeps.
        if (list->GetMarkedRow() < 0 || IsRecordProtected(selected) || selected == list->GetMarkedRow()) {
            Beep();
            break;
        }
        if (CopyRecord(kind, recipe)) {
            NoteChange(recipe);
            reload();
        }
        break;
    case 2053:
        if (IsRecordProtected(selected))
            break;
        // RenameRecord takes its text from the popup, so emptying that text is what clears the
        // name. The zero values follow with the write.
        if (g_maskManager != nullptr)
            g_maskManager->Popup().SetEnteredText("");
        RenameRecord();
        WriteRecords(kind, recipe, selected, kZeroValues);
        reload();
        break;
    case 2054:
        if (IsRecordProtected(selected))
            break;
        WriteRecords(kind, recipe, selected, kInitialValues);
        reload();
        break;
    case 2055:
    case 2063:
    case 2067:
        if (!IsRecordProtected(selected))
            RunNaming(code, recipe, kind, fromTextEntry);
        break;
    case 2056: list->DoListFunction(listfn::Up); break;
    case 2057: list->DoListFunction(listfn::Down); break;
    case 2058: list->DoListFunction(listfn::PageUp); break;
    case 2059: list->DoListFunction(listfn::PageDown); break;
    case 2060: list->DoListFunction(listfn::First); break;
    case 2061: list->DoListFunction(listfn::Last); break;
    case 2062: list->DoListFunction(listfn::Active); break;
    default: ReportSystemMessage(sysmsg::NotSupported, std::to_string(code)); break;
    }
    // The marked kind has its own active row, so the list on the mask has to be told about it.
    // Only a load also moves the cursor there.
    if (kind == listkind::RecipeMarked) {
        ShowActiveRowOnMask(recipe);
        if (code == 2050)
            MoveCursorToActiveRow(recipe);
    }
    return 0;
}

void CRecipeHandler::ShowActiveRowOnMask(int recipe)
{
    // The list-style object of the recipe marks the record the PLC's function loaded.
    CListObject* list = List();
    // For a valid recipe index, IsRecipeOnMask also guarantees that the definition exists, so it
    // has to be tested before the definition is used.
    if (list != nullptr && IsRecipeOnMask(recipe) && Definition(recipe)->IsListStyle())
        list->SetActiveRow(listkind::RecipeNaming, static_cast<int16_t>(recipe), list->GetActiveRow());
}

int CRecipeHandler::CheckFunctionAllowed(uint16_t code, uint16_t kind, int recipe, bool fromTextEntry)
{
    const SRecipeDefinition* def = Definition(recipe);
    CListObject* list = List();
    // A result of 0 lets the caller run the function at once; 1 means the request has been dealt
    // with here. Confirmation is asked for only on a mask of kind 0.
    if (g_maskManager == nullptr || list == nullptr || def == nullptr || g_maskManager->CurrentMask().Kind() != 0)
        return 0;
    const int index = ConfirmIndex(code);
    if (index < 0 || !(def->confirmBits & (1u << index)))
        return 0;
    // The question comes after the name has been typed, so the first pass goes through and opens
    // the keyboard.
    if ((code == 2063 || code == 2067) && !fromTextEntry)
        return 0;
    // A copy that ExecuteFunction would refuse is refused here already, so the operator is not
    // asked to confirm something that cannot happen. The list is switched first so that both rows
    // belong to this recipe.
    if (code == 2052) {
        list->SetList(kind, static_cast<int16_t>(recipe));
        const int selected = list->GetSelectedRow();
        if (list->GetMarkedRow() < 0 || IsRecordProtected(selected) || selected == list->GetMarkedRow()) {
            Beep();
            return 1;
        }
    }
    // The cursor is saved with the function code before the mask change.
    list->SaveCursor(static_cast<int16_t>(recipe), code);
    g_maskManager->ChangeMaskWithList(def->targetMasks[static_cast<size_t>(index)], code, 0);
    return 1;
}

void CRecipeHandler::RunFunction(int recipe, uint16_t code)
{
    if (recipe == 0xFFFF || recipe < 0) {
        ReportSystemMessage(64, std::to_string(recipe));
        return;
    }
    const SRecipeDefinition* def = Definition(recipe);
    if (def == nullptr)
        return;
    // List-style recipes work on the list shown on the mask. If it is not on the current mask,
    // 2048 and 2049 use the record list instead. Recipes of the other style accept only these two
    // codes here; other codes give message 65.
    uint16_t kind = def->IsListStyle() ? listkind::RecipeNaming : listkind::RecipeRecords;
    if ((code == 2048 || code == 2049) && def->IsListStyle() && !IsRecipeOnMask(recipe))
        kind = listkind::RecipeRecords;
    else if (!def->IsListStyle() && code != 2048 && code != 2049) {
        ReportSystemMessage(65, def->name);
        return;
    }
    if (!SwitchList(kind, recipe))
        return;
    if (CheckFunctionAllowed(code, kind, recipe, false) == 0)
        ExecuteFunction(code, recipe, false);
}

void CRecipeHandler::ExecuteByKey(uint16_t value, uint16_t code)
{
    // The low four bits are the recipe number and the rest the record: 0x0123 means recipe number
    // 3, record 18. Values with the top bit set are ignored, so the highest record is 2047.
    const int recipe = FindByNumber(value & 0x0F);
    if (recipe < 0 || (value & 0x8000) || !SwitchList(listkind::RecipeMarked, recipe))
        return;
    CListObject* list = List();
    const int record = value >> 4;
    if (record >= list->GetRowCount())
        return;
    list->SetSelectedRow(listkind::RecipeMarked, static_cast<int16_t>(recipe), record);
    // Passing true for fromTextEntry keeps 2055 from waiting for a keyboard.
    if (code == 2048 || code == 2049 || code == 2050 || code == 2055)
        ExecuteFunction(code, recipe, true);
    else
        ReportSystemMessage(sysmsg::NotSupported, std::to_string(code));
}

void CRecipeHandler::ExecutePlcRequest(int channel, bool load, bool save)
{
    if (!IsChannelIndex(channel))
        return;
    // The word is packed as in ExecuteByKey, but here all twelve upper bits belong to the record:
    // 0x0052 means recipe number 2, record 5.
    const uint16_t request = g_controlBlocks[channel].words[5];
    const int recipe = FindByNumber(request & 0x0F);
    if (recipe < 0) {
        ReportSystemMessage(33, "RECIPE OBJECT", request & 0x0F);
        return;
    }
    const int record = request >> 4;
    if (!SwitchList(listkind::RecipeMarked, recipe) || List()->GetRowCount() < 1)
        return;
    CListObject* list = List();
    if (record >= list->GetRowCount()) {
        ReportSystemMessage(33, "RECIPE ENTRY", record);
        return;
    }
    list->SetSelectedRow(listkind::RecipeMarked, static_cast<int16_t>(recipe), record);
    // Saving comes before loading, because a load would overwrite the tags. A failed save ends the
    // request only if no load was asked for; otherwise the stored record is loaded.
    if (save && !SaveFromPlc(recipe, record) && !load) {
        // The PLC's values stay where they are: nothing is loaded over them.
        ClearBusyBits();
        return;
    }
    // A saved record becomes the one in use; its values came from the PLC, so the recipe's
    // blocks are not written again.
    LoadRecord(listkind::RecipeMarked, recipe, record, load ? kLoad : kLoadWithoutTransfer);
    // LoadRecord clears the bits only when it succeeds, so this call covers a failed load.
    ClearBusyBits();
    // The order matters: this call reads the active row of the marked list, and the next one
    // switches to the list on the mask.
    ShowActiveRowOnMask(recipe);
    MoveCursorToActiveRow(recipe);
    NoteChange(recipe);
}

void CRecipeHandler::MoveCursorToActiveRow(int recipe)
{
    // The operator sees the record the PLC chose under the cursor, as after a load of their
    // own, so the next load key sends that record and not the one the cursor was left on.
    CListObject* list = List();
    if (list != nullptr && IsRecipeOnMask(recipe) && Definition(recipe)->IsListStyle() &&
        SwitchList(listkind::RecipeNaming, recipe))
        list->DoListFunction(listfn::Active);
}

bool CRecipeHandler::SaveFromPlc(int recipe, int record)
{
    // The bit goes up before the read and stays up on return; the caller clears it.
    SetRecipeBusy();
    // The PLC names the record its values go into; a protected record keeps its own.
    return !IsRecordProtected(record) && WriteRecords(listkind::RecipeMarked, recipe, record, kFromPlc);
}

void CRecipeHandler::ConfirmListSelection()
{
    CListObject* list = List();
    if (list == nullptr || !list->IsOpen())
        return;
    const uint16_t kind = list->GetListKind();
    const int recipe = list->GetListIndex();
    const int selected = list->GetSelectedRow();
    const int active = list->GetActiveRow();
    // The record being left is saved first and the selected one loaded afterwards. The other way
    // round, the tags would already hold the new record's values.
    SetRecipeBusy();
    const int row = kind == listkind::RecipeNaming ? selected : active;
    // Bit 1 adds the current tag values to the write and is set only when the record changes. A
    // protected row gets only its name and mark written.
    int mode = kLoad | (selected != active ? 1 : 0);
    if ((mode & 1) && IsRecordProtected(row))
        mode = kNamesOnly;
    WriteRecords(kind, recipe, row, mode);
    LoadRecord(kind, recipe, selected, kLoad);
    if (g_maskManager != nullptr) {
        g_maskManager->ReleasePressedObject();
        g_maskManager->Popup().SetPendingMode(0);
    }
}

void CRecipeHandler::CancelListSelection()
{
    CListObject* list = List();
    if (list == nullptr)
        return;
    const uint16_t kind = list->GetListKind();
    // Cancelling drops the selection, not the edits: changed names and marks are still written,
    // but no values are saved and no record is loaded.
    if (list->IsOpen())
        WriteRecords(kind, list->GetListIndex(), kind == listkind::RecipeNaming ? list->GetSelectedRow()
                                                                                : list->GetActiveRow(),
                     kNamesOnly);
    if (g_maskManager != nullptr)
        g_maskManager->ReleasePressedObject();
}
