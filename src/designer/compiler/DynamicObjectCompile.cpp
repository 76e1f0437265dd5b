/*
 * Turns a mask's dynamic objects into records of the compiled mask file, in the order the document
 * holds them. CompileDynamicObject walks the list and CompileObjectOfKind sends each object to the
 * step for its kind, which builds the head, settles the length, fills the fields and writes the
 * record, with captions behind it where the kind has them. A DynamicWalk carries the previous
 * length, the object index and the mask's counts from one object to the next. After the last
 * record come the block table and the mask's file name, whose places are stored in the mask
 * header.
 */
#include "designer/compiler/DynamicObjectCompile.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "designer/base/TextResources.h"
#include "designer/compiler/CompileContext.h"
#include "designer/compiler/CurveDiagramCompile.h"
#include "designer/compiler/DObjBar.h"
#include "designer/compiler/DObjBtn.h"
#include "designer/compiler/DObjErrorWnd.h"
#include "designer/compiler/DObjFDisplay.h"
#include "designer/compiler/DObjHelpBtn.h"
#include "designer/compiler/DObjHelpWnd.h"
#include "designer/compiler/DObjMask.h"
#include "designer/compiler/DObjPlcText.h"
#include "designer/compiler/DObjSwitch.h"
#include "designer/compiler/DObjTimeDate.h"
#include "designer/compiler/DObjVDisplay.h"
#include "designer/compiler/DObjVEntry.h"
#include "designer/compiler/DynamicObjectFields.h"
#include "designer/compiler/FirstBlockIndex.h"
#include "designer/compiler/FontIndex.h"
#include "designer/compiler/FunctionKeyCompile.h"
#include "designer/compiler/MskHeader.h"
#include "designer/compiler/ObjectConverters.h"
#include "designer/compiler/ProjectSections.h"
#include "designer/compiler/RecipeBlockTable.h"
#include "designer/compiler/RecipeObjectCompile.h"
#include "designer/compiler/StaticObjectCompile.h"
#include "designer/editor/DrawObj.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/model/ModelContext.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/OneFont.h"
#include "designer/model/VfBargraph.h"
#include "designer/model/VfBtn.h"
#include "designer/model/VfErrWindow.h"
#include "designer/model/VfFlagDisplay.h"
#include "designer/model/VfHelpBtn.h"
#include "designer/model/VfHelpWnd.h"
#include "designer/model/VfMaskChange.h"
#include "designer/model/VfSwitch.h"
#include "designer/model/VfTextDisplay.h"
#include "designer/model/VfTimeDate.h"
#include "designer/model/VfValueDisplay.h"
#include "designer/model/VfValueEntry.h"
#include "platform/Archive.h"

namespace {

// Entries of the type-size table.
constexpr int kMaskChangeSize = 12;
constexpr int kButtonSize = 13;
constexpr int kSwitchSize = 14;
constexpr int kFlagDisplaySize = 15;
constexpr int kValueDisplaySize = 16;
constexpr int kValueEntrySize = 17;
constexpr int kBargraphSize = 18;
constexpr int kErrorWindowSize = 21;
constexpr int kTextDisplaySize = 22;
constexpr int kTimeDateSize = 23;
constexpr int kHelpButtonSize = 24;
constexpr int kHelpWindowSize = 25;

constexpr int kMaxBlockEntries = 32;
// Passed as the count where a step sets no limit of its own on the states; a switch passes a real
// number.
constexpr int kAllStates = -1;

// The arguments of the record head that differ by kind.
struct HeadArgs {
    // The steps fill these fields by position, so moving or inserting one changes the meaning of
    // their brace lists.
    int displayMode = 0;
    int delayedTouch = 0;
    int doubleTouch = 0;
    // 1 unless a step passes the input switch of its properties, as value entry, bar graph and
    // text display do.
    int allowDisable = 1;
    // In the steps below it is set for a momentary button and for a switch of type 3.
    int optionBit7 = 0;
};

// Mask change, switch and help button have no mode 3 of their own: the panel reads 4 as
// "no captions" there.
int ModeWithoutCaptions(int displayMode)
{
    // 3 becomes 4 and other modes pass through. The result is for the head alone: the steps count
    // and write captions with the mode as it stands in the properties.
    return displayMode == 3 ? 4 : displayMode;
}

// Needs a record class with m_header and kType, and properties with m_disable. The type comes from
// the record's static class, so a value entry gets 1005 although it derives from the display.
template <class Record, class Properties>
void BuildHead(CCompileContext& context, Record& record, const CDrawObj& object, int frameStyle,
               const Properties& properties, const HeadArgs& args, uint16_t objectIndex)
{
    BuildObjHeader(context, record.m_header, Record::kType, object, frameStyle, args.displayMode, args.delayedTouch,
                   args.doubleTouch, properties.m_disable, objectIndex, args.allowDisable, args.optionBit7, 0);
}

// Stores the record's whole length in words, its table size plus what follows it, and links it to
// the record before. It has to run once for each record, in file order: with a table size of 20, 3
// extra words and a previous record of 50 words, it stores 23 and 50 and leaves 23 for the next
// record.
template <class Record>
void SetLength(const CCompileContext& context, Record& record, int sizeEntry, int variableWords,
               uint16_t* previousLength)
{
    record.m_header.m_length = static_cast<uint16_t>(context.m_typeSizes.Get(sizeEntry) + variableWords);
    // Read before the next line replaces it; the first record of a mask stores 0.
    record.m_header.m_prevLength = *previousLength;
    *previousLength = record.m_header.m_length;
}

// The captions of the states in the record's stored display mode.
struct Captions {
    // Points into the object's properties, which must stay alive until the captions are written.
    StateList* states = nullptr;
    int displayMode = 0;
    int count = 0;
    // Size of the caption block in words, which SetLength adds to the record's fixed size.
    int words = 0;
};

// Measures the captions before anything is written, since the length that covers them goes out
// ahead of them in the header. Passing the same result to WriteCaptions keeps the text written in
// step with the length counted.
Captions CountCaptions(const CCompileContext& context, StateList& states, int displayMode, int count, int kind)
{
    Captions captions;
    captions.states = &states;
    captions.displayMode = displayMode;
    captions.words = GetStateBlockSize(context, states, displayMode, &captions.count, kNoTagTypeTable, count, kind);
    return captions;
}

// Must directly follow the record's own Serialize, as the length in the header counts the captions
// as part of the record.
void WriteCaptions(CCompileContext& context, platform::Archive& archive, const CDrawObj& object, int frameStyle,
                   const Captions& captions, const std::string& position)
{
    MakeObjCaption(object.m_pDoc, *captions.states, captions.displayMode, archive, captions.count, object.m_rect,
                   frameStyle, context, object, position);
}

// The compiled font of a font slot and size of the edited language, with the catalogue
// font's attribute bytes.
template <class Record>
void FillFont(CCompileContext& context, int slot, int size, Record* record)
{
    // If it is still null after the call, the record keeps the attribute bytes it was built with,
    // 1 and 1.
    const COneFont* font = nullptr;
    record->m_fontIndex = static_cast<uint8_t>(
        GetFontIndex(slot, size, GetModelContext().GetEditLanguage(), context.m_fonts, &font) & 0xFF);
    if (font) {
        record->m_fontAttrA = font->m_attribute1;
        record->m_fontAttrB = font->m_attribute2;
    }
}

// Uses the first state alone. An object without states keeps the text settings its record was
// constructed with.
void FillFirstStateText(CCompileContext& context, const CDrawObj& object, StateList& states,
                        const std::string& position, CCoText* text)
{
    if (!states.empty())
        MakeCompiledText(context, *states.front(), *text, context.m_fonts, object, position);
}

// The data-block table after the dynamic records: the blocks that carry the mask's tags
// and texts; the mask's entries and the project-wide ones must fit the panel's 32.
void WriteBlockTable(platform::Archive& archive, CCompileContext& context, CMskHeader* place)
{
    // Taken before the first entry is written, so that it marks the start of the table.
    place->m_blockTableOffset = static_cast<uint32_t>(archive.Position());
    MsgDefList table;
    // Built for the first table and then reused from the context.
    if (!context.m_blockCarriers)
        context.m_blockCarriers = std::make_shared<const FirstBlockIndex>(context.Project());
    // Reads the mask's tag and block names from the context, so both lists have to be complete by
    // now.
    const int count = BuildRecipeBlockTable(context.Project(), &context.m_maskTagNames, &context.m_maskBlockNames,
                                            RecipeBlockMode::Mask, &table, false, context.m_blockCarriers.get());
    // Counts this mask's entries alone, without the project-wide ones added below for the limit.
    place->m_blockCount = static_cast<uint16_t>(count);
    // Negative means not counted yet. The call passes neither names nor a table, so it gives a
    // number alone, which later masks reuse.
    if (context.m_projectBlockEntries < 0)
        context.m_projectBlockEntries =
            BuildRecipeBlockTable(context.Project(), nullptr, nullptr, RecipeBlockMode::WithCurveBlocks, nullptr, false);
    const int global = context.m_projectBlockEntries;
    // With 20 entries for the mask and 11 for the project the sum is 20 + 1 + 11 = 32, which still
    // fits; one entry more gives 33 and the error.
    const auto needed = static_cast<uint16_t>(count + 1 + global);
    if (needed > kMaxBlockEntries)
        context.CompileLogLine(FormatResString(833, {needed, kMaxBlockEntries}), CCompileContext::kError);
    else
        context.CompileLogText(FormatResString(844, {needed}), true);
    // Runs after the error as well, so the offset and count in the header match the file in both
    // cases.
    for (const auto& entry : table)
        entry->Serialize(archive);
}

void WriteMaskName(platform::Archive& archive, const CVantrelDoc& doc, CMskHeader* place)
{
    // A document without a mask number gets no name, and the name length and offset in the header
    // stay as they were.
    if (doc.GetMaskNumber() == CVantrelDoc::kNoMask)
        return;
    // Keeps the file name with its extension and drops the folders.
    const std::string name = std::filesystem::path(doc.GetPathName()).filename().string();
    // The offset comes back through the pointer and the length as the result.
    place->m_nameLength = static_cast<uint16_t>(WritePaddedString(archive, name, &place->m_nameOffset));
}

// What the walk keeps between objects.
struct DynamicWalk {
    // In words, as SetLength left it; 0 until the first record.
    uint16_t previousLength = 0;
    uint16_t objectIndex = 0;
    // Set for help buttons, and function keys can reach it through its address; checked against
    // helpWindow after the walk.
    bool helpButton = false;
    bool helpWindow = false;
    // The recipe names compiled on this mask.
    std::vector<std::string> recipeNames;
    // Curve diagrams on this mask; together with the sum below it feeds TakeCurveCounts.
    uint32_t curveCount = 0;
    uint32_t rulerHeightSum = 0;
};

// The kind's step; false for kinds this pass has no step for.
bool CompileObjectOfKind(CCompileContext& context, platform::Archive& archive, CDrawObj& object,
                         const std::string& position, DynamicWalk* walk)
{
    // The step reads the length of the record before through this pointer and leaves its own
    // there.
    uint16_t* previous = &walk->previousLength;
    const uint16_t index = walk->objectIndex;
    switch (object.m_nKind) {
    case ObjectKind::MaskChange:
        CompileMaskChangeObj(context, archive, object, position, previous, index);
        return true;
    case ObjectKind::Button:
        CompileButtonObj(context, archive, object, position, previous, index);
        return true;
    case ObjectKind::Switch:
        CompileSwitchObj(context, archive, object, position, previous, index);
        return true;
    case ObjectKind::FlagDisplay:
        CompileFlagDisplayObj(context, archive, object, position, previous, index);
        return true;
    case ObjectKind::ValueDisplay:
        CompileValueDisplayObj(context, archive, object, previous, index);
        return true;
    case ObjectKind::ValueEntry:
        CompileValueEntryObj(context, archive, object, previous, index);
        return true;
    case ObjectKind::Bargraph:
        CompileBargraphObj(context, archive, object, previous, index);
        return true;
    case ObjectKind::CurveDiagram:
        // The step gets the address of the height sum, while the number of diagrams is counted
        // here.
        CompileCurveDiagramObj(context, archive, object, position, previous, index, &walk->rulerHeightSum);
        ++walk->curveCount;
        return true;
    case ObjectKind::FunctionKey:
        // The help button flag goes in by address, so the step itself decides whether this key
        // needs a help window on the mask.
        CompileFunctionKeyObj(context, archive, object, position, previous, index, &walk->helpButton);
        return true;
    case ObjectKind::ErrorWindow:
        CompileErrorWindowObj(context, archive, object, position, previous, index);
        return true;
    case ObjectKind::TextDisplay:
        CompileTextDisplayObj(context, archive, object, position, previous, index);
        return true;
    case ObjectKind::TimeDate:
        CompileTimeDateObj(context, archive, object, position, previous, index);
        return true;
    case ObjectKind::HelpButton:
        CompileHelpButtonObj(context, archive, object, position, previous, index);
        walk->helpButton = true;
        return true;
    case ObjectKind::Recipe:
        // The names gathered so far go along, so the step can tell which recipes this mask already
        // has.
        CompileRecipeObj(context, archive, object, position, previous, &walk->recipeNames, index);
        return true;
    case ObjectKind::HelpWindow:
        CompileHelpWindowObj(context, archive, object, position, previous, index);
        walk->helpWindow = true;
        return true;
    // On false the caller leaves the object index and the used rectangle alone.
    default:
        return false;
    }
}

// The mask's curve diagrams and their ruler heights enter the project-wide maxima and total.
void TakeCurveCounts(CCompileContext& context, const DynamicWalk& walk)
{
    // Masks with 3 and 5 diagrams leave a maximum of 5 and a total of 8. The data maximum compares
    // the sums of whole masks, not the heights of single diagrams.
    context.m_maxMaskCurveData = std::max(context.m_maxMaskCurveData, walk.rulerHeightSum);
    context.m_maxMaskCurves = std::max(context.m_maxMaskCurves, walk.curveCount);
    context.m_totalCurves = static_cast<uint16_t>(context.m_totalCurves + walk.curveCount);
}

}  // namespace

// Expects the archive to stand where the dynamic records are to begin. The last record's offset
// and the places of the block table and name are known only when it returns, so the header has its
// final values for them no earlier.
void CompileDynamicObject(CVantrelDoc& doc, platform::Archive& archive, CMskHeader& header, CCompileContext& context)
{
    DynamicWalk walk;
    // Removals change the list; walk a copy of it.
    std::vector<CDrawObj*> objects;
    // Plain pointers for the walk; the document's list keeps the ownership.
    for (const auto& object : doc.Objects())
        objects.push_back(object.get());
    for (CDrawObj* object : objects) {
        // The removal comes first, and the || then keeps the kind of an object just taken out from
        // being read. Objects that are not dynamic are passed over but stay in the document.
        if (RemoveObjectWithoutSize(doc, *object, context) || !ObjectKind::IsDynamic(object->m_nKind))
            continue;
        // A dynamic kind without a step here gets no record and no index.
        if (!CompileObjectOfKind(context, archive, *object, ObjectPositionText(*object), &walk))
            continue;
        // Objects skipped above use up no index: if the second of three is skipped, the others get
        // 0 and 1.
        ++walk.objectIndex;
        // Only objects that reached a step widen the used area, each with its corners in normal
        // order.
        doc.m_usedRect = MaskRect::Union(doc.m_usedRect, object->m_rect.Normalized());
    }
    TakeCurveCounts(context, walk);
    // One help window serves any number of help buttons. The error is logged, and the tables are
    // still written.
    if (walk.helpButton && !walk.helpWindow)
        context.CompileLogLine(LoadResString(740), CCompileContext::kError);
    // Has to be worked out before the block table moves the position. The archive stands at the
    // end of the last record, and lengths are in words, so twice the length leads back to its
    // start: position 1000 and 50 words give 900. Without any dynamic record the length is 0 and
    // the offset is the current position.
    header.m_lastDynamicOffset = static_cast<uint32_t>(archive.Position() - 2u * walk.previousLength);
    WriteBlockTable(archive, context, &header);
    WriteMaskName(archive, doc, &header);
}

// Shows the order used for kinds with captions: head, caption count, length, fields, record,
// captions. The length needs the caption words, and the header must hold the length before the
// record goes out.
void CompileMaskChangeObj(CCompileContext& context, platform::Archive& archive, CDrawObj& object,
                          const std::string& position, uint16_t* previousLength, uint16_t objectIndex)
{
    // On null the step writes nothing and leaves the previous length as it was, so the chain of
    // lengths stays intact; the other steps do the same.
    auto* properties = object.PropertiesAs<CVfMaskChange>();
    if (!properties)
        return;
    CDObjMask record;
    HeadArgs args{ModeWithoutCaptions(properties->m_displayMode), properties->m_delayedTouch,
                  properties->m_doubleTouch, 1, 0};
    BuildHead(context, record, object, properties->m_frameStyle, *properties, args, objectIndex);
    const Captions captions = CountCaptions(context, properties->m_states, properties->m_displayMode, kAllStates, 0);
    SetLength(context, record, kMaskChangeSize, captions.words, previousLength);
    // Every object of the mask has the same: looked up in the mask list once a mask.
    if (context.m_ownMaskNumber == CCompileContext::kNoMaskNumber || context.m_ownMaskDocument != object.m_pDoc) {
        // The document is remembered with the number, so that the first mask change of another
        // mask looks it up afresh.
        context.m_ownMaskDocument = object.m_pDoc;
        // An object without a document counts as having no mask.
        context.m_ownMaskNumber = object.m_pDoc ? object.m_pDoc->GetMaskNumber() : CVantrelDoc::kNoMask;
    }
    const auto ownNumber = static_cast<uint16_t>(context.m_ownMaskNumber);
    FillMaskChangeFields(context, ownNumber, *properties, position, &record);
    record.Serialize(archive);
    WriteCaptions(context, archive, object, properties->m_frameStyle, captions, position);
}

// Follows the steps of the mask change, but the head takes the display mode as it is, so 3 stays
// 3, and option bit 7 carries the momentary setting.
void CompileButtonObj(CCompileContext& context, platform::Archive& archive, CDrawObj& object,
                      const std::string& position, uint16_t* previousLength, uint16_t objectIndex)
{
    auto* properties = object.PropertiesAs<CVfBtn>();
    if (!properties)
        return;
    CDObjBtn record;
    HeadArgs args{properties->m_displayMode, properties->m_delayedTouch, properties->m_doubleTouch, 1,
                  properties->m_momentary};
    BuildHead(context, record, object, properties->m_frameStyle, *properties, args, objectIndex);
    const Captions captions = CountCaptions(context, properties->m_states, properties->m_displayMode, kAllStates, 0);
    SetLength(context, record, kButtonSize, captions.words, previousLength);
    FillButtonFields(context, object, *properties, &record);
    record.Serialize(archive);
    WriteCaptions(context, archive, object, properties->m_frameStyle, captions, position);
}

void CompileSwitchObj(CCompileContext& context, platform::Archive& archive, CDrawObj& object,
                      const std::string& position, uint16_t* previousLength, uint16_t objectIndex)
{
    auto* properties = object.PropertiesAs<CVfSwitch>();
    if (!properties)
        return;
    CDObjSwitch record;
    // Option bit 7 marks switch type 3 in the head; the other types leave it 0.
    HeadArgs args{ModeWithoutCaptions(properties->m_displayMode), properties->m_delayedTouch,
                  properties->m_doubleTouch, 1, properties->m_switchType == 3 ? 1 : 0};
    BuildHead(context, record, object, properties->m_frameStyle, *properties, args, objectIndex);
    // Never more captions than the record holds states.
    const int count = std::min(properties->m_number, static_cast<int>(properties->m_states.size()));
    // With 4 positions and 2 states the count is 2, and with 2 positions and 5 states it is 2 as
    // well. The switch type goes along because the caption size is measured by kind.
    const Captions captions =
        CountCaptions(context, properties->m_states, properties->m_displayMode, count, properties->m_switchType);
    SetLength(context, record, kSwitchSize, captions.words, previousLength);
    FillSwitchFields(context, object, *properties, position, &record);
    record.Serialize(archive);
    WriteCaptions(context, archive, object, properties->m_frameStyle, captions, position);
}

void CompileFlagDisplayObj(CCompileContext& context, platform::Archive& archive, CDrawObj& object,
                           const std::string& position, uint16_t* previousLength, uint16_t objectIndex)
{
    auto* properties = object.PropertiesAs<CVfFlagDisplay>();
    if (!properties)
        return;
    CDObjFDisplay record;
    // Both touch options are fixed at 0; unlike for a button, no property is read for them.
    HeadArgs args{properties->m_displayMode, 0, 0, 1, 0};
    BuildHead(context, record, object, properties->m_frameStyle, *properties, args, objectIndex);
    const Captions captions = CountCaptions(context, properties->m_states, properties->m_displayMode, kAllStates, 0);
    SetLength(context, record, kFlagDisplaySize, captions.words, previousLength);
    FillFlagDisplayFields(context, object, *properties, &record);
    record.Serialize(archive);
    WriteCaptions(context, archive, object, properties->m_frameStyle, captions, position);
}

// No captions follow a value display, so its length is the table size alone.
void CompileValueDisplayObj(CCompileContext& context, platform::Archive& archive, CDrawObj& object,
                            uint16_t* previousLength, uint16_t objectIndex)
{
    auto* properties = object.PropertiesAs<CVfValueDisplay>();
    if (!properties)
        return;
    CDObjVDisplay record;
    BuildHead(context, record, object, properties->m_headStyle, *properties, HeadArgs{}, objectIndex);
    SetLength(context, record, kValueDisplaySize, 0, previousLength);
    FillValueDisplayFields(context, object, *properties, &record);
    // The first state supplies the font; front() on an empty list would be undefined, so without
    // states the font step is left out.
    if (!properties->m_states.empty())
        FillFont(context, properties->m_states.front()->m_font, properties->m_states.front()->m_fontSize, &record);
    record.Serialize(archive);
}

void CompileValueEntryObj(CCompileContext& context, platform::Archive& archive, CDrawObj& object,
                          uint16_t* previousLength, uint16_t objectIndex)
{
    auto* properties = object.PropertiesAs<CVfValueEntry>();
    if (!properties)
        return;
    CDObjVEntry record;
    // The display mode is 0. The two frame switches land in the places for delayed and double
    // touch, and the input switch in allowDisable.
    HeadArgs args{0, properties->m_frameSwitchA, properties->m_frameSwitchB, properties->m_inputSwitch, 0};
    BuildHead(context, record, object, properties->m_headStyle, *properties, args, objectIndex);
    SetLength(context, record, kValueEntrySize, 0, previousLength);
    FillValueEntryFields(context, object, *properties, &record);
    // FillFont reaches the font fields that the entry inherits from the display.
    if (!properties->m_states.empty())
        FillFont(context, properties->m_states.front()->m_font, properties->m_states.front()->m_fontSize, &record);
    record.Serialize(archive);
}

void CompileBargraphObj(CCompileContext& context, platform::Archive& archive, CDrawObj& object,
                        uint16_t* previousLength, uint16_t objectIndex)
{
    auto* properties = object.PropertiesAs<CVfBargraph>();
    if (!properties)
        return;
    CDObjBar record;
    // The same places as for a value entry: frame switches as touch options, input switch as
    // allowDisable.
    HeadArgs args{0, properties->m_frameSwitchA, properties->m_frameSwitchB, properties->m_inputSwitch, 0};
    BuildHead(context, record, object, properties->m_headStyle, *properties, args, objectIndex);
    // Neither captions nor lists follow, so no words are added.
    SetLength(context, record, kBargraphSize, 0, previousLength);
    FillBargraphFields(context, object, *properties, &record);
    record.Serialize(archive);
}

void CompileErrorWindowObj(CCompileContext& context, platform::Archive& archive, CDrawObj& object,
                           const std::string& position, uint16_t* previousLength, uint16_t objectIndex)
{
    auto* properties = object.PropertiesAs<CVfErrWindow>();
    if (!properties)
        return;
    CDObjErrorWnd record;
    BuildHead(context, record, object, properties->m_headStyle, *properties, HeadArgs{}, objectIndex);
    // With the time switch off no format is looked up and the index stays 0.
    if (properties->m_timeSwitch)
        record.m_nameIndex = DateTimeNameIndex(context, properties->m_dateTimeFormat);
    FillFont(context, properties->m_fontNumber, properties->m_fontSize, &record);
    // Comes before SetLength, unlike in the other steps here, because the length depends on the
    // lists this call fills.
    FillErrorWindowFields(context, *properties, position, &record);
    // Each entry is one word in the file, so lists of 4, 1 and 2 entries add 7 words to the table
    // size.
    const size_t entries = record.m_list1.size() + record.m_list2.size() + record.m_list3.size();
    SetLength(context, record, kErrorWindowSize, static_cast<int>(entries), previousLength);
    record.Serialize(archive);
}

void CompileTextDisplayObj(CCompileContext& context, platform::Archive& archive, CDrawObj& object,
                           const std::string& position, uint16_t* previousLength, uint16_t objectIndex)
{
    auto* properties = object.PropertiesAs<CVfTextDisplay>();
    if (!properties)
        return;
    CDObjPlcText record;
    HeadArgs args{0, properties->m_frameSwitchA, properties->m_frameSwitchB, properties->m_inputSwitch, 0};
    BuildHead(context, record, object, properties->m_headStyle, *properties, args, objectIndex);
    // The text settings lie inside the fixed record, so nothing is added to the table size.
    SetLength(context, record, kTextDisplaySize, 0, previousLength);
    FillTextDisplayFields(context, *properties, position, &record);
    FillFirstStateText(context, object, properties->m_states, position, &record.m_text);
    record.Serialize(archive);
}

void CompileTimeDateObj(CCompileContext& context, platform::Archive& archive, CDrawObj& object,
                        const std::string& position, uint16_t* previousLength, uint16_t objectIndex)
{
    auto* properties = object.PropertiesAs<CVfTimeDate>();
    if (!properties)
        return;
    CDObjTimeDate record;
    BuildHead(context, record, object, properties->m_headStyle, *properties, HeadArgs{}, objectIndex);
    SetLength(context, record, kTimeDateSize, 0, previousLength);
    // Looked up for each such object, while in the error window a switch decides.
    record.m_nameIndex = DateTimeNameIndex(context, properties->m_dateTimeFormat);
    FillFirstStateText(context, object, properties->m_states, position, &record.m_text);
    record.Serialize(archive);
}

void CompileHelpButtonObj(CCompileContext& context, platform::Archive& archive, CDrawObj& object,
                          const std::string& position, uint16_t* previousLength, uint16_t objectIndex)
{
    auto* properties = object.PropertiesAs<CVfHelpBtn>();
    if (!properties)
        return;
    CDObjHelpBtn record;
    // The frame switches fill the two touch options here, and the disable condition is always
    // allowed.
    HeadArgs args{ModeWithoutCaptions(properties->m_displayMode), properties->m_frameSwitchA,
                  properties->m_frameSwitchB, 1, 0};
    BuildHead(context, record, object, properties->m_headStyle, *properties, args, objectIndex);
    const Captions captions = CountCaptions(context, properties->m_states, properties->m_displayMode, kAllStates, 0);
    SetLength(context, record, kHelpButtonSize, captions.words, previousLength);
    FillHelpButtonFields(context, *properties, position, &record);
    record.Serialize(archive);
    // Takes the same head style that BuildHead got, so the caption and the record agree on the
    // frame.
    WriteCaptions(context, archive, object, properties->m_headStyle, captions, position);
}

void CompileHelpWindowObj(CCompileContext& context, platform::Archive& archive, CDrawObj& object,
                          const std::string& position, uint16_t* previousLength, uint16_t objectIndex)
{
    auto* properties = object.PropertiesAs<CVfHelpWnd>();
    if (!properties)
        return;
    CDObjHelpWnd record;
    BuildHead(context, record, object, properties->m_headStyle, *properties, HeadArgs{}, objectIndex);
    SetLength(context, record, kHelpWindowSize, 0, previousLength);
    // Only the look is taken from the first state; no help text is written with this record.
    FillFirstStateText(context, object, properties->m_states, position, &record.m_text);
    record.Serialize(archive);
}
