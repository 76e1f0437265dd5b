/*
 * Reduces a drawing object of a mask to a flat MaskObjectInfo and turns that into the text cells
 * of a table. GetMaskObjectInfo reads the object's record by its kind and fills in tag, label,
 * captions, states and line count, then lets FormatDisableCondition add the conditions for
 * disabling and hiding. MaskInfoCell picks one column out of the result, and MaskInfoHeaderId
 * gives that column's heading. The states pointer leads into the object's own record, so an info
 * must not be used after the object is gone.
 */
#include "designer/settings/MaskObjectInfo.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "designer/app/PictureImport.h"
#include "designer/app/TagChoice.h"
#include "designer/base/TextResources.h"
#include "designer/editor/DrawObj.h"
#include "designer/model/Funcs.h"
#include "designer/model/GraphBlock.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/OneFunc.h"
#include "designer/model/ProjectData.h"
#include "designer/model/TextListOperations.h"
#include "designer/model/VfBargraph.h"
#include "designer/model/VfBitmap.h"
#include "designer/model/VfBtn.h"
#include "designer/model/VfCurveDiagram.h"
#include "designer/model/VfErrWindow.h"
#include "designer/model/VfFctKey.h"
#include "designer/model/VfFlagDisplay.h"
#include "designer/model/VfHelpBtn.h"
#include "designer/model/VfHelpWnd.h"
#include "designer/model/VfMaskChange.h"
#include "designer/model/VfRecipe.h"
#include "designer/model/VfSwitch.h"
#include "designer/model/VfText.h"
#include "designer/model/VfTextDisplay.h"
#include "designer/model/VfTimeDate.h"
#include "designer/model/VfValueDisplay.h"
#include "designer/model/VfValueEntry.h"
#include "platform/Format.h"

namespace {

constexpr size_t kMaxCell = 260;

std::string Number(long long value) { return std::to_string(value); }

// Modes 0 to 2 give a text; other modes give an empty name.
std::string ModeName(int mode)
{
    // text numbers: 33109-33111
    return IndexedText(33109, mode, 3);
}

// Folds two switches into one value, the first winning: (1, 1) gives 1, (0, 1) gives 2 and (0, 0)
// gives 0. Only exactly 1 counts as set.
int FlagValue(int first, int second) { return first == 1 ? 1 : second == 1 ? 2 : 0; }

// A colour as a signed value: "no colour" is -1 in the record's 32 bits.
int SignedColor(uint32_t color) { return static_cast<int32_t>(color); }

// Pen width and colour number of a drawn shape; empty when the pen has no colour.
std::string PenCaption(const CDrawObj& object)
{
    const int color = SignedColor(object.m_line.color);
    if (color == -1)
        return {};
    return platform::FormatText("%d : %s", {object.m_line.widthX, Number(color)});
}

// Keeps the address of the list, not a copy. The line count never falls below the minimum: an
// empty list with a minimum of 1 gives 0 states but 1 line.
void TakeStates(MaskObjectInfo& info, const StateList& states, int minimumLines)
{
    info.states = &states;
    info.stateCount = static_cast<int>(states.size());
    info.lineCount = std::max(minimumLines, info.stateCount);
}

// Only the first state supplies the caption. There is one entry afterwards in either case, an
// empty string when the list has no states.
void TakeCaption(MaskObjectInfo& info, int mode, const StateList& states, const MaskInfoSources& sources)
{
    info.captions = {states.empty() ? std::string() : GetStateCaption(mode, *states.front(), sources)};
}

// The limit counts bytes: a text of 300 bytes keeps its first 260.
std::string CutCell(std::string text)
{
    if (text.size() > kMaxCell)
        text.resize(kMaxCell);
    return text;
}

}  // namespace

// The range check keeps an index from a damaged or unknown record from loading a neighbouring
// text: with count 3, index 2 loads base + 2 and index 3 gives an empty string.
std::string IndexedText(unsigned base, int index, int count)
{
    if (index < 0 || index >= count)
        return {};
    // text numbers: 286-295, 306-312, 816-818, 33109-33111
    return LoadResString(base + static_cast<unsigned>(index));
}

// The display mode decides what a state shows: in mode 0 its value is a text number looked up in
// the project's first text list, in mode 1 the value itself is written, in mode 2 the state's name
// is used. Other modes give an empty caption, as does mode 0 without a project.
std::string GetStateCaption(int displayMode, const CStateVfObject& state, const MaskInfoSources& sources)
{
    switch (displayMode) {
    case 0: {
        if (!sources.project)
            return {};
        std::string text;
        // The result is not tested: the text starts empty and stays so unless the lookup fills it.
        FindTextByNumber(state.m_value, sources.project->m_textLists[0], nullptr, &text);
        return text;
    }
    case 1:
        return Number(state.m_value);
    case 2:
        return state.m_name;
    default:
        return {};
    }
}

// Bit 0 of m_values belongs to the disable tag and bit 1 to the hide tag. The condition texts
// depend on the tags while headings and style depend on m_flags, so either can be filled without
// the other.
void FormatDisableCondition(const CVfDisableObj& condition, MaskObjectInfo& info)
{
    // A set bit is written as "=0" and a clear one as "=1": tag Motor with m_values 1 reads
    // "Motor=0" as the disable condition.
    const auto conditionText = [](const std::string& tag, bool bitSet) {
        if (tag.empty())
            return std::string();
        std::string upper = tag;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // The upper-case copy serves only this comparison, which finds the placeholder in any
        // case; the tag is shown in its own spelling.
        if (upper == CVfDisableObj::kNoTag)
            return std::string();
        return platform::FormatText("%s=%d", {tag, bitSet ? 0 : 1});
    };
    info.disableCondition = conditionText(condition.m_disableTag, (condition.m_values & 1) != 0);
    info.invisibleCondition = conditionText(condition.m_hideTag, (condition.m_values & 2) != 0);
    // Cleared first because the flags below fill these only when set; an info used before would
    // otherwise keep old headings.
    info.disableHeading.clear();
    info.disableStyle.clear();
    info.invisibleHeading.clear();
    if (condition.m_flags & CVfDisableObj::kDisableBit) {
        // text numbers: 304, 512-517
        info.disableHeading = LoadResString(304);
        const int color = condition.m_color;
        // Modes 1, 3, 4 and 5 put the colour number into their text, mode 2 has a text without
        // colour, and any other mode falls back to text 512.
        switch (condition.m_mode) {
        case 1:
            info.disableStyle = FormatResString(513, {color});
            break;
        case 2:
            info.disableStyle = LoadResString(516);
            break;
        case 3:
            info.disableStyle = FormatResString(514, {color});
            break;
        case 4:
            info.disableStyle = FormatResString(515, {color});
            break;
        case 5:
            info.disableStyle = FormatResString(517, {color});
            break;
        default:
            info.disableStyle = LoadResString(512);
            break;
        }
    }
    if (condition.m_flags & CVfDisableObj::kHideBit) {
        // text numbers: 305
        info.invisibleHeading = FormatResString(305, {(condition.m_values >> 1) & 1});
    }
}

// Empty without a function table as well as for a function it does not hold; GetMaskObjectInfo
// shows both as "-".
std::string FunctionName(const MaskInfoSources& sources, int category, int number)
{
    if (!sources.funcs)
        return {};
    const COneFunc* function = sources.funcs->FindFunction(category, number);
    return function ? function->m_name : std::string();
}

// Each kind casts the record to its own class, and a record that is missing or of another class
// leaves the fields at their defaults. A new kind needs its own case here, and has to set
// condition if its record carries a disable object.
MaskObjectInfo GetMaskObjectInfo(const CDrawObj& object, const MaskInfoSources& sources)
{
    MaskObjectInfo info;
    const CVfObject* record = object.Properties();
    // Stays null for kinds without a disable object, such as text, shapes and bitmaps, which then
    // skip the condition step at the end.
    const CVfDisableObj* condition = nullptr;
    switch (object.m_nKind) {
    case ObjectKind::Text:
        // A dash marks a kind that has no tag, as opposed to an empty tag field in the record.
        info.tag = "-";
        if (const auto* text = dynamic_cast<const CVfText*>(record))
            TakeStates(info, text->m_states, 1);
        break;
    case ObjectKind::Line:
        info.tag = "-";
        info.captions = {PenCaption(object)};
        break;
    case ObjectKind::Rectangle:
    case ObjectKind::RoundedRectangle:
    case ObjectKind::Ellipse:
    case ObjectKind::Polygon: {
        info.tag = "-";
        const int brush = SignedColor(object.m_fill.color);
        // A shape without fill colour gets an empty label rather than "-1".
        info.label = brush == -1 ? std::string() : Number(brush);
        info.captions = {PenCaption(object)};
        break;
    }
    case ObjectKind::Bitmap:
        // Mode 2 is the one in which GetStateCaption uses a state's name, and bitmap states are
        // identified by name.
        info.displayMode = 2;
        if (const auto* bitmap = dynamic_cast<const CVfBitmap*>(record)) {
            // The first state's name goes into the tag field here, and no caption is set.
            info.tag = bitmap->m_states.empty() ? std::string() : bitmap->m_states.front()->m_name;
            TakeStates(info, bitmap->m_states, 1);
        }
        break;
    case ObjectKind::MaskChange:
        if (const auto* change = dynamic_cast<const CVfMaskChange*>(record)) {
            info.tag = "-";
            info.label = ModeName(change->m_displayMode);
            info.selector = change->m_frameStyle;
            // The delayed touch wins over the double touch when both are 1.
            info.flagValue = FlagValue(change->m_delayedTouch, change->m_doubleTouch);
            info.displayMode = change->m_displayMode;
            TakeCaption(info, change->m_displayMode, change->m_states, sources);
            TakeStates(info, change->m_states, 1);
            condition = &change->m_disable;
        }
        break;
    case ObjectKind::Button:
        if (const auto* button = dynamic_cast<const CVfBtn*>(record)) {
            info.tag = button->m_tag;
            info.label = ModeName(button->m_displayMode);
            info.selector = button->m_frameStyle;
            info.flagValue = FlagValue(button->m_delayedTouch, button->m_doubleTouch);
            info.displayMode = button->m_displayMode;
            TakeCaption(info, button->m_displayMode, button->m_states, sources);
            TakeStates(info, button->m_states, 1);
            condition = &button->m_disable;
        }
        break;
    case ObjectKind::Switch:
        if (const auto* sw = dynamic_cast<const CVfSwitch*>(record)) {
            info.tag = sw->m_tag;
            info.label = ModeName(sw->m_displayMode);
            info.selector = sw->m_frameStyle;
            info.flagValue = FlagValue(sw->m_delayedTouch, sw->m_doubleTouch);
            info.displayMode = sw->m_displayMode;
            TakeCaption(info, sw->m_displayMode, sw->m_states, sources);
            info.states = &sw->m_states;
            // Switch types 2 and 3 have two states whatever m_number says; for other types
            // m_number decides.
            info.stateCount = sw->m_switchType == 2 || sw->m_switchType == 3 ? 2 : sw->m_number;
            // The count is the record's; never list more states than it holds.
            info.stateCount = std::clamp(info.stateCount, 0, static_cast<int>(sw->m_states.size()));
            // At least three lines: a type 2 switch with two states gets 3, one with five usable
            // states gets 5.
            info.lineCount = std::max(3, info.stateCount);
            condition = &sw->m_disable;
        }
        break;
    case ObjectKind::FlagDisplay:
        // No touch flags are taken from this record, so flagValue keeps its default.
        if (const auto* flags = dynamic_cast<const CVfFlagDisplay*>(record)) {
            info.tag = flags->m_tag;
            info.label = ModeName(flags->m_displayMode);
            info.selector = flags->m_frameStyle;
            info.displayMode = flags->m_displayMode;
            TakeCaption(info, flags->m_displayMode, flags->m_states, sources);
            TakeStates(info, flags->m_states, 1);
            condition = &flags->m_disable;
        }
        break;
    case ObjectKind::ValueDisplay:
        if (const auto* display = dynamic_cast<const CVfValueDisplay*>(record)) {
            info.tag = display->m_tagName;
            info.selector = display->m_headStyle;
            // The caption is the second state's foreground colour as a number, so the list must
            // hold at least two states before index 1 is read.
            info.captions = {display->m_states.size() > 1 ? Number(display->m_states[1]->m_foreColor) : std::string()};
            info.states = &display->m_states;
            // At most the first three states are reported, which matches the fixed three lines; a
            // shorter list reports its own size.
            info.stateCount = std::min(3, static_cast<int>(display->m_states.size()));
            info.lineCount = 3;
            condition = &display->m_disable;
        }
        break;
    case ObjectKind::ValueEntry:
        if (const auto* entry = dynamic_cast<const CVfValueEntry*>(record)) {
            info.tag = entry->m_tagName;
            info.selector = entry->m_headStyle;
            info.flagValue = FlagValue(entry->m_frameSwitchA, entry->m_frameSwitchB);
            // As for the value display, the second state's colour is the caption and needs the
            // size check.
            info.captions = {entry->m_states.size() > 1 ? Number(entry->m_states[1]->m_foreColor) : std::string()};
            info.states = &entry->m_states;
            info.stateCount = std::min(3, static_cast<int>(entry->m_states.size()));
            info.lineCount = 3;
            condition = &entry->m_disable;
        }
        break;
    case ObjectKind::Bargraph:
        if (const auto* bar = dynamic_cast<const CVfBargraph*>(record)) {
            info.tag = bar->m_tagName;
            info.selector = bar->m_headStyle;
            info.flagValue = FlagValue(bar->m_frameSwitchA, bar->m_frameSwitchB);
            // No states are taken for a bargraph; its second bar colour stands as the caption.
            info.captions = {Number(bar->m_barColor2)};
            info.lineCount = 3;
            condition = &bar->m_disable;
        }
        break;
    case ObjectKind::CurveDiagram:
        if (const auto* curve = dynamic_cast<const CVfCurveDiagram*>(record)) {
            std::string tags;
            int named = 0;
            for (const auto& state : curve->m_states) {
                if (state->m_name.empty())
                    continue;
                // The counter both places the commas and counts the names: states named "A", ""
                // and "B" give "A,B" and named 2.
                if (named++ > 0)
                    tags += ",";
                tags += state->m_name;
            }
            info.tag = tags;
            info.selector = curve->m_headStyle;
            // The sample count comes from the project's block of that archive name; without a
            // project or such a block the caption is empty.
            const CGraphBlock* block =
                sources.project ? sources.project->FindGraphBlock(curve->m_archiveName, -1) : nullptr;
            // text numbers: 630
            info.captions = {block ? FormatResString(630, {static_cast<int>(block->m_sampleCount)}) : std::string()};
            info.states = &curve->m_states;
            info.stateCount = static_cast<int>(curve->m_states.size());
            // Lines follow the named states, not all of them: six states with four names give
            // stateCount 6 but lineCount 4.
            info.lineCount = std::max(3, named);
            condition = &curve->m_disable;
        }
        break;
    case ObjectKind::Recipe:
        if (const auto* recipe = dynamic_cast<const CVfRecipe*>(record)) {
            info.tag = recipe->m_recipeName;
            info.selector = recipe->m_headStyle;
            info.flagValue = FlagValue(recipe->m_optionA, recipe->m_optionB);
            // Both colours come from the first state, so an empty list leaves the captions unset.
            if (!recipe->m_states.empty())
                info.captions = {platform::FormatText("%d %d", {recipe->m_states.front()->m_foreColor,
                                                                recipe->m_states.front()->m_backColor})};
            info.states = &recipe->m_states;
            info.stateCount = static_cast<int>(recipe->m_states.size());
            // Lines follow the recipe's tag names, not its states: five names give 5 lines, none
            // or one gives 2.
            info.lineCount = std::max(2, static_cast<int>(recipe->m_tagNames.size()));
            condition = &recipe->m_disable;
        }
        break;
    case ObjectKind::FunctionKey:
        if (const auto* key = dynamic_cast<const CVfFctKey*>(record)) {
            const std::string name = FunctionName(sources, key->m_functionCategory, key->m_functionNumber);
            // The function's name takes the place of a tag, since a function key is identified by
            // what it calls.
            info.tag = name.empty() ? "-" : name;
            info.label = ModeName(key->m_displayMode);
            info.selector = key->m_headStyle;
            info.flagValue = FlagValue(key->m_frameSwitchA, key->m_frameSwitchB);
            info.displayMode = key->m_displayMode;
            TakeCaption(info, key->m_displayMode, key->m_states, sources);
            TakeStates(info, key->m_states, 1);
            condition = &key->m_disable;
        }
        break;
    case ObjectKind::ErrorWindow:
        if (const auto* window = dynamic_cast<const CVfErrWindow*>(record)) {
            info.tag = "-";
            info.selector = window->m_headStyle;
            // One line for each data block. This can be 0, and then only the condition step below
            // raises it.
            info.lineCount = static_cast<int>(window->m_blockNames.size());
            condition = &window->m_disable;
        }
        break;
    case ObjectKind::TextDisplay:
        if (const auto* display = dynamic_cast<const CVfTextDisplay*>(record)) {
            info.tag = display->m_dataBlockName;
            info.selector = display->m_headStyle;
            // Mode 0 is passed as a constant, so the caption is looked up by text number
            // regardless of info.displayMode.
            TakeCaption(info, 0, display->m_states, sources);
            TakeStates(info, display->m_states, 1);
            condition = &display->m_disable;
        }
        break;
    case ObjectKind::TimeDate:
        if (const auto* time = dynamic_cast<const CVfTimeDate*>(record)) {
            info.tag = "-";
            info.selector = time->m_headStyle;
            // No caption is set for this kind; only its states and their line count are taken.
            TakeStates(info, time->m_states, 1);
            condition = &time->m_disable;
        }
        break;
    case ObjectKind::HelpButton:
        if (const auto* help = dynamic_cast<const CVfHelpBtn*>(record)) {
            info.tag = "-";
            info.label = ModeName(help->m_displayMode);
            info.selector = help->m_headStyle;
            info.flagValue = FlagValue(help->m_frameSwitchA, help->m_frameSwitchB);
            info.displayMode = help->m_displayMode;
            TakeCaption(info, help->m_displayMode, help->m_states, sources);
            TakeStates(info, help->m_states, 1);
            condition = &help->m_disable;
        }
        break;
    case ObjectKind::HelpWindow:
        if (const auto* help = dynamic_cast<const CVfHelpWnd*>(record)) {
            info.tag = "-";
            info.selector = help->m_headStyle;
            // As with the text display, the caption is a lookup in the text list through the fixed
            // mode 0.
            TakeCaption(info, 0, help->m_states, sources);
            TakeStates(info, help->m_states, 1);
            condition = &help->m_disable;
        }
        break;
    default:
        break;
    }
    if (condition) {
        FormatDisableCondition(*condition, info);
        // A disable condition needs three lines and an invisible condition two. A button with one
        // state and both conditions grows from 1 line to 5, while a curve with six named states
        // stays at 6. This has to follow FormatDisableCondition, which fills the two texts.
        const int needed = (info.disableCondition.empty() ? 0 : 3) + (info.invisibleCondition.empty() ? 0 : 2);
        info.lineCount = std::max(info.lineCount, needed);
    }
    return info;
}

// The table is indexed by the column number, so its order must follow MaskInfoColumn. An unknown
// column gives 0.
unsigned MaskInfoHeaderId(int columnKind)
{
    // The library's 442 names the mask column of the object search, so the position
    // column has a title of its own.
    // text numbers: 1328, 439, 1577, 440, 441, 46722, 443
    static constexpr unsigned kHeaders[MaskInfoColumn::Count] = {1328, 439, 1577, 440, 441, 46722, 443};
    return columnKind >= 0 && columnKind < MaskInfoColumn::Count ? kHeaders[columnKind] : 0;
}

// Builds a single cell from the info that GetMaskObjectInfo made for the same object; type,
// position and size come from the object itself. An unknown column gives an empty cell.
std::string MaskInfoCell(const CDrawObj& object, const MaskObjectInfo& info, int columnKind,
                         const MaskInfoSources& sources)
{
    // Normalized so that the numbers do not depend on the direction in which the rectangle was
    // drawn.
    const MaskRect rect = object.m_rect.Normalized();
    std::string cell;
    switch (columnKind) {
    case MaskInfoColumn::Type:
        cell = GetObjectTypeText(object.m_nKind);
        break;
    case MaskInfoColumn::Tag:
        cell = info.tag;
        break;
    case MaskInfoColumn::ValueTexts:
        // Both a tag and a project are needed for the lookup; the cell stays empty otherwise.
        if (!info.tag.empty() && sources.project) {
            std::vector<std::string> lines;
            BuildValueTextList(*sources.project, lines, info.tag, object.m_nKind == ObjectKind::TextDisplay, false);
            // The separator goes in front of each line but the first, so "Off" and "On" become
            // "Off, On".
            for (size_t i = 0; i < lines.size(); ++i)
                cell += (i ? ", " : "") + lines[i];
        }
        break;
    case MaskInfoColumn::Label:
        cell = info.label;
        break;
    case MaskInfoColumn::Caption:
        // A kind may leave the captions empty, so front() is read only after the check.
        cell = info.captions.empty() ? std::string() : info.captions.front();
        break;
    case MaskInfoColumn::Position:
        // text numbers: 33161
        cell = FormatResString(33161, {rect.left, std::abs(rect.bottom)});
        break;
    case MaskInfoColumn::Size:
        // text numbers: 33106
        cell = FormatResString(33106, {rect.Width(), std::abs(rect.Height())});
        break;
    default:
        break;
    }
    // The cut is made here once for all columns; the joined value texts are the cells most able to
    // grow past it.
    return CutCell(cell);
}
