/*
 * Walks the mask's object list to register, collect, search and rename what the objects refer to:
 * tags, data and graph blocks, pictures, texts and recipes. The document's methods share that list
 * and use the helpers here, which pick the fields of a record by object kind. VisitTagNames hands
 * out the tag fields themselves, so RegisterTagUse can clear a name inside the record.
 * CollectReferences also enters the mask number in the blocks the objects name, while the rename
 * methods replace matching names in place. The lists to be filled belong to the caller.
 */
#include <algorithm>
#include <cstdint>
#include <functional>

#include "designer/app/PictureImport.h"
#include "designer/app/TagChoice.h"
#include "designer/base/MaskObjectGeometry.h"
#include "designer/base/TextResources.h"
#include "designer/editor/ObjectReferences.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/model/Funcs.h"
#include "designer/model/ModelContext.h"
#include "designer/model/NameCase.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/OpenProject.h"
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
#include "designer/model/VfMaskChange.h"
#include "designer/model/VfRecipe.h"
#include "designer/model/VfSwitch.h"
#include "designer/model/VfText.h"
#include "designer/model/VfTextDisplay.h"

namespace {

// The curve diagram record keeps the older field names: the archive block is
// m_archiveName, the diagram number m_diagramOption, the limit flags m_optionByte, the
// Y minimum and maximum tags m_text1 and m_text3 and the ruler tags m_curveTags2.
constexpr uint32_t kMinFromTag = 1;
constexpr uint32_t kMaxFromTag = 2;
// Unlike the two flags above, this is a value: each two-bit mark source is masked out and compared
// with it, not tested as a bit.
constexpr int kMarkFromTag = 2;

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    return LowerCaseName(a) == LowerCaseName(b);
}

bool ContainsIgnoringCase(const std::vector<std::string>& names, const std::string& name)
{
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return SameIgnoringCase(n, name); });
}

// The comparison respects letter case, so names have to be brought to one case first.
// CollectStateBitmaps does that, and "Pump.bmp" and "PUMP.BMP" end up as one entry.
void AddOnce(std::vector<std::string>& names, const std::string& name)
{
    if (std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(name);
}

// Only pictures (display mode 2) name files.
void CollectStateBitmaps(std::vector<std::string>* names, int displayMode, const StateList& states)
{
    if (!names || displayMode != DisplayMode::Bitmaps)
        return;
    for (const auto& state : states)
        if (state && !state->m_name.empty())
            AddOnce(*names, LowerCaseName(state->m_name));
}

const COneFunc* CatalogueFunction(const CVfFctKey& key)
{
    const CFuncs* funcs = GetModelContext().GetFuncs();
    return funcs ? funcs->FindFunction(key.m_functionCategory, key.m_functionNumber) : nullptr;
}

int FunctionParameterKind(const CVfFctKey& key)
{
    const COneFunc* function = CatalogueFunction(key);
    return function ? function->m_param1Kind : -1;
}

// The states of the kinds that can show pictures: bitmap objects and the kinds with a
// display mode.
const StateList* PictureStates(const CVfObject& record, int* displayMode)
{
    const int kind = record.Kind();
    return kind == ObjectKind::Bitmap || ShowsTextByMode(kind) ? StatesOf(record, displayMode) : nullptr;
}

// Types are tried in the order given and the first block found takes the mask number, so one
// reference never marks two blocks. With {0, 1, 2}, a name found as type 1 is not looked up as
// type 2. A name found under none of them is passed over silently.
void AddDataBlockUse(std::vector<std::unique_ptr<COneBlockInfo>>& blocks, const std::string& name,
                     std::initializer_list<int> types, uint16_t mask)
{
    for (int type : types) {
        COneBlockInfo* block = nullptr;
        if (FindBlockByName(blocks, name, type, &block) >= 0 && block) {
            // Each reference adds an entry, so two objects of one mask that name the same block
            // put the mask number in twice.
            block->m_maskUses.push_back(mask);
            return;
        }
    }
}

void AddGraphBlockUse(std::vector<std::unique_ptr<CGraphBlock>>& blocks, const std::string& name, uint16_t mask)
{
    // An empty name would look the block up by number.
    if (name.empty())
        return;
    if (CGraphBlock* block = FindGraphBlock(blocks, name, -1))
        block->m_wordList.push_back(mask);
}

void MarkText(std::vector<uint8_t>& table, int32_t number)
{
    // Testing for a positive number first keeps a negative one from turning into a huge index in
    // the cast. Numbers 0 and 65535 are never marked, and a number past the end of the table is
    // ignored.
    if (number > 0 && number < 65535 && static_cast<size_t>(number) < table.size())
        table[static_cast<size_t>(number)] = 1;
}

void MarkStateTexts(std::vector<uint8_t>& table, const StateList& states)
{
    for (const auto& state : states)
        if (state)
            MarkText(table, state->m_value);
}

void RenameIfEqual(std::string& field, const std::string& oldName, const std::string& newName)
{
    if (field == oldName)
        field = newName;
}

void RenameEach(std::vector<std::string>& fields, const std::string& oldName, const std::string& newName)
{
    for (std::string& field : fields)
        RenameIfEqual(field, oldName, newName);
}

std::string PositionText(const CDrawObj& object)
{
    std::string position;
    std::string size;
    const MaskRect& r = object.m_rect;
    FormatObjectPosition(&position, &size, r.left, r.top, r.right, r.bottom, object.m_nKind);
    return position;
}

// "%lu" as a 32-bit long reads it: blanks skipped, an optional sign (a minus wraps),
// digits up to the first other character; false when no digit follows.
bool ReadUnsignedNumber(const std::string& text, uint32_t* value)
{
    size_t i = text.find_first_not_of(" \t\n\v\f\r");
    if (i == std::string::npos)
        return false;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-')
        negative = text[i++] == '-';
    uint32_t number = 0;
    const size_t first = i;
    // The 32-bit arithmetic wraps, so "4294967297" reads as 1. "12a" gives 12, since the loop
    // stops at the letter.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        number = number * 10u + static_cast<uint32_t>(text[i] - '0');
    if (i == first)
        return false;
    *value = negative ? 0u - number : number;
    return true;
}

// Every tag name the record of a dynamic object refers to, in the order the reference walk
// registers them; false for records of other kinds, which name no tags.
bool VisitTagNames(CVfObject& record, int kind, const std::function<void(std::string&)>& tag)
{
    // The kind alone steers the unchecked casts below, so it has to match the record's real class;
    // the dynamic_cast only proves that the disable settings exist.
    auto* dynamic = dynamic_cast<CVfDynamicObject*>(&record);
    if (!dynamic || !ObjectKind::IsDynamic(kind))
        return false;
    // The callback receives each field by reference, so whatever it writes lands in the record.
    if (std::string* own = GetRecordTag(record))
        tag(*own);
    if (kind == ObjectKind::Recipe)
        tag(static_cast<CVfRecipe&>(record).m_recordTag);
    CVfDisableObj& disable = dynamic->m_disable;
    // Disable and hide tags count only while their flag bit is set; with m_flags 2 just m_hideTag
    // is visited. A name left in a field whose bit is off is therefore not registered as a use.
    if (disable.m_flags & 1)
        tag(disable.m_disableTag);
    if (disable.m_flags & 2)
        tag(disable.m_hideTag);
    if (kind == ObjectKind::CurveDiagram) {
        auto& r = static_cast<CVfCurveDiagram&>(record);
        if (r.m_optionByte & kMinFromTag)
            tag(r.m_text1);
        if (r.m_optionByte & kMaxFromTag)
            tag(r.m_text3);
        for (auto& curve : r.m_states)
            if (curve)
                tag(curve->m_name);
        for (std::string& ruler : r.m_curveTags2)
            tag(ruler);
    } else if (kind == ObjectKind::Recipe) {
        for (std::string& name : static_cast<CVfRecipe&>(record).m_tagNames)
            tag(name);
    }
    // True means the record is dynamic, even if no tag was visited; CollectReferences relies on it
    // to decide whether to go on to the blocks.
    return true;
}

}  // namespace

void CVantrelDoc::RegisterObjectTagUses(CDrawObj& object)
{
    CVfObject* record = object.Properties();
    if (!record)
        return;
    const uint16_t mask = GetMaskNumber();
    VisitTagNames(*record, object.m_nKind, [&](std::string& name) { RegisterTagUse(name, mask, nullptr, -1, nullptr); });
}

// Returns 1 only when the name was erased, else 0, so callers can add up the results. A name that
// resolves in the project is entered as used by this mask; any other is reported if a report is
// given, and erased only if removedTags lists it. Empty names and the no-tag marker are ignored.
int CVantrelDoc::RegisterTagUse(std::string& name, uint16_t mask, std::vector<std::string>* report, int kind,
                                const MaskRect* rect, const std::vector<std::string>* removedTags)
{
    if (name.empty() || name == CVfDisableObj::kNoTag)
        return 0;
    CProjectData& project = GetOpenProject();
    if (project.FindTagByName(name)) {
        std::string previous = CVfDisableObj::kNoTag;
        UpdateTagUsage(project, previous, name, mask, false, false, false, false);
        return 0;
    }
    if (report) {
        if (kind != -1 && rect) {
            std::string position;
            std::string size;
            FormatObjectPosition(&position, &size, rect->left, rect->top, rect->right, rect->bottom, kind);
            report->push_back(FormatResString(33003, {GetObjectTypeText(kind), position, name}));
        } else {
            report->push_back(FormatResString(33018, {name}));
        }
    }
    // Names that merely fail to resolve (another letter case, a tag list not yet read)
    // stay; only a tag that is going away is taken out of the mask.
    if (!removedTags || std::find(removedTags->begin(), removedTags->end(), name) == removedTags->end())
        return 0;
    // Through VisitTagNames this is the record's own field, so clearing it changes the mask and
    // the document has to be marked as modified.
    name.clear();
    MarkModified(true);
    return 1;
}

void CVantrelDoc::CollectPictureNames(std::vector<std::string>& names) const
{
    for (const auto& object : m_objectList) {
        const CVfObject* record = object->Properties();
        int displayMode = 0;
        if (const StateList* states = record ? PictureStates(*record, &displayMode) : nullptr)
            CollectStateBitmaps(&names, displayMode, *states);
    }
}

// Does all its collecting in one pass and returns how many tag names were erased. It erases names
// only when removedTags is given; report and pictures may be null.
int CVantrelDoc::CollectReferences(std::vector<std::unique_ptr<COneBlockInfo>>& blocks,
                                   std::vector<std::unique_ptr<CGraphBlock>>& graphBlocks,
                                   std::vector<std::string>* report, std::vector<std::string>* pictures,
                                   const std::vector<std::string>* removedTags)
{
    const uint16_t mask = GetMaskNumber();
    int erased = 0;
    for (const auto& object : m_objectList) {
        CVfObject* record = object->Properties();
        if (!record)
            continue;
        const int kind = object->m_nKind;
        const MaskRect* rect = &object->m_rect;
        auto tag = [&](std::string& name) { erased += RegisterTagUse(name, mask, report, kind, rect, removedTags); };
        int displayMode = 0;
        // Pictures come before the tag walk because that walk ends the round for objects that are
        // not dynamic, which would otherwise lose their pictures.
        if (const StateList* states = PictureStates(*record, &displayMode))
            CollectStateBitmaps(pictures, displayMode, *states);
        if (!VisitTagNames(*record, kind, tag))
            continue;
        switch (kind) {
        case ObjectKind::CurveDiagram:
            AddGraphBlockUse(graphBlocks, static_cast<CVfCurveDiagram&>(*record).m_archiveName, mask);
            break;
        case ObjectKind::Recipe: {
            auto& r = static_cast<CVfRecipe&>(*record);
            if (!r.m_dataBlockName.empty())
                AddDataBlockUse(blocks, r.m_dataBlockName, {13}, mask);
            break;
        }
        case ObjectKind::FunctionKey: {
            auto& r = static_cast<CVfFctKey&>(*record);
            // What the first parameter text means depends on the catalogue function: it names a
            // graph block for this parameter kind, but holds a tag for kKindTag.
            if (FunctionParameterKind(r) == COneFunc::kKindCurveBlock)
                AddGraphBlockUse(graphBlocks, r.m_parameterText1, mask);
            break;
        }
        case ObjectKind::ErrorWindow:
            for (const std::string& name : static_cast<CVfErrWindow&>(*record).m_blockNames)
                AddDataBlockUse(blocks, name, {0, 1, 2}, mask);
            break;
        case ObjectKind::TextDisplay: {
            auto& r = static_cast<CVfTextDisplay&>(*record);
            AddDataBlockUse(blocks, r.m_dataBlockName, {13}, mask);
            break;
        }
        default: break;
        }
    }
    return erased;
}

// Sets entries to 1 and never clears one, so the same tables can be passed through several masks
// to gather the texts used by all of them.
void CVantrelDoc::MarkUsedTexts(std::vector<uint8_t>& texts, std::vector<uint8_t>& helpTexts) const
{
    // Grows a short table to 65536 entries, the new ones being 0, and never shrinks a longer one.
    // Every number MarkText accepts, 1 to 65534, then has its place.
    texts.resize(std::max<size_t>(texts.size(), 65536));
    helpTexts.resize(std::max<size_t>(helpTexts.size(), 65536));
    for (const auto& object : m_objectList) {
        const CVfObject* record = object->Properties();
        if (!record)
            continue;
        const int kind = object->m_nKind;
        // These kinds always show their states as standard texts (the compiler writes
        // them as such), whatever a display mode says.
        const bool statesAreTexts = kind == ObjectKind::Text || kind == ObjectKind::CurveDiagram ||
                                    kind == ObjectKind::Recipe || kind == ObjectKind::TextDisplay ||
                                    kind == ObjectKind::TimeDate || kind == ObjectKind::HelpWindow;
        if (statesAreTexts) {
            int displayMode = 0;
            if (const StateList* states = StatesOf(*record, &displayMode))
                MarkStateTexts(texts, *states);
        } else if (kind != ObjectKind::Bitmap) {
            int displayMode = 0;
            const StateList* states = PictureStates(*record, &displayMode);
            if (states && displayMode == DisplayMode::Texts)
                MarkStateTexts(texts, *states);
            if (kind == ObjectKind::HelpButton)
                MarkText(helpTexts, static_cast<const CVfHelpBtn&>(*record).m_helpText);
        }
    }
}

// Lists the objects of one kind whose identifying name matches. Both modes ignore letter case:
// exact compares the whole name, the other looks for the text anywhere in it, so "ump" finds
// "Pump1". An empty text in that second mode matches every candidate.
void CVantrelDoc::SearchObjects(int kind, std::string text, bool exact, std::vector<COneSearchHit>& hits) const
{
    if (!exact)
        text = LowerCaseName(text);
    std::string maskName;
    const CProjectData& project = GetOpenProject();
    // A mask whose number has no name in the project yields no hits, since each hit has to carry
    // the mask name.
    if (!project.GetMaskNameByNumber(&maskName, GetMaskNumber()))
        return;
    auto matches = [&](const std::string& candidate) {
        return exact ? SameIgnoringCase(candidate, text) : LowerCaseName(candidate).find(text) != std::string::npos;
    };
    for (const auto& object : m_objectList) {
        const CVfObject* record = object->Properties();
        if (object->m_nKind != kind)
            continue;
        std::vector<std::string> candidates;
        bool everyObject = false;
        switch (kind) {
        case ObjectKind::Text: {
            auto& states = static_cast<const CVfText&>(*record).m_states;
            if (!states.empty() && states.front()) {
                std::string standard;
                FindTextByNumber(states.front()->m_value, project.m_textLists[0], nullptr, &standard);
                candidates.push_back(standard);
            }
            break;
        }
        case ObjectKind::Bitmap: {
            auto& states = static_cast<const CVfBitmap&>(*record).m_states;
            if (!states.empty() && states.front())
                candidates.push_back(states.front()->m_name);
            break;
        }
        case ObjectKind::MaskChange: {
            std::string target;
            if (project.GetMaskNameByNumber(&target, static_cast<const CVfMaskChange&>(*record).m_targetMask))
                candidates.push_back(target);
            break;
        }
        case ObjectKind::CurveDiagram:
            candidates.push_back(static_cast<const CVfCurveDiagram&>(*record).m_archiveName);
            break;
        case ObjectKind::Recipe: candidates.push_back(static_cast<const CVfRecipe&>(*record).m_recipeName); break;
        case ObjectKind::FunctionKey:
            if (const COneFunc* function = CatalogueFunction(static_cast<const CVfFctKey&>(*record)))
                candidates.push_back(function->m_name);
            break;
        case ObjectKind::ErrorWindow: candidates = static_cast<const CVfErrWindow&>(*record).m_blockNames; break;
        case ObjectKind::TextDisplay:
            candidates.push_back(static_cast<const CVfTextDisplay&>(*record).m_dataBlockName);
            break;
        default:
            // The range test leans on the numbering of the object kinds: a kind added between
            // Button and Bargraph would be searched by its tag unless it gets a case above.
            if (kind >= ObjectKind::Button && kind <= ObjectKind::Bargraph) {
                if (const std::string* tag = GetRecordTag(*const_cast<CVfObject*>(record)))
                    candidates.push_back(*tag);
            } else {
                // Kinds with no name to compare are all listed, whatever the search text; their
                // hit carries an empty name.
                everyObject = true;
            }
            break;
        }
        if (everyObject) {
            hits.push_back({maskName, PositionText(*object), std::string()});
            continue;
        }
        for (const std::string& candidate : candidates) {
            if (matches(candidate)) {
                hits.push_back({maskName, PositionText(*object), candidate});
                // An object is listed once at most: an error window with blocks "Alarm1" and
                // "Alarm2", searched for "alarm", gives one hit showing "Alarm1".
                break;
            }
        }
    }
}

// Both names are read through references for the whole walk, so oldName must not refer to a field
// of a record in this mask: the first rename would change it, and later matches would be missed.
void CVantrelDoc::RenameTagReferences(const std::string& oldName, const std::string& newName)
{
    for (const auto& object : m_objectList) {
        auto* record = dynamic_cast<CVfDynamicObject*>(object->Properties());
        if (!record || !ObjectKind::IsDynamic(object->m_nKind))
            continue;
        auto rename = [&](std::string& field) { RenameIfEqual(field, oldName, newName); };
        switch (object->m_nKind) {
        case ObjectKind::Bargraph: {
            auto& r = static_cast<CVfBargraph&>(*record);
            // m_markSources packs three two-bit fields, the lowest bits for mark 1. With 0x22 the
            // fields are 2, 0 and 2, so marks 1 and 3 can be renamed and m_markTag2 is left alone.
            if ((r.m_markSources & 3) == kMarkFromTag)
                rename(r.m_markTag1);
            if (((r.m_markSources >> 2) & 3) == kMarkFromTag)
                rename(r.m_markTag2);
            if (((r.m_markSources >> 4) & 3) == kMarkFromTag)
                rename(r.m_markTag3);
            break;
        }
        case ObjectKind::CurveDiagram: {
            auto& r = static_cast<CVfCurveDiagram&>(*record);
            if (r.m_optionByte & kMinFromTag)
                rename(r.m_text1);
            if (r.m_optionByte & kMaxFromTag)
                rename(r.m_text3);
            RenameEach(r.m_curveTags2, oldName, newName);
            // The curve keeps belonging to its block, whose tag list is renamed as well.
            for (auto& curve : r.m_states)
                if (curve)
                    rename(curve->m_name);
            break;
        }
        case ObjectKind::Recipe: {
            auto& r = static_cast<CVfRecipe&>(*record);
            RenameEach(r.m_tagNames, oldName, newName);
            rename(r.m_recordTag);
            break;
        }
        case ObjectKind::FunctionKey: {
            auto& r = static_cast<CVfFctKey&>(*record);
            // The same field names a curve block for another parameter kind, so without this test
            // a block that shares the tag's name would be renamed too.
            if (FunctionParameterKind(r) == COneFunc::kKindTag)
                rename(r.m_parameterText1);
            break;
        }
        default:
            if (std::string* tag = GetRecordTag(*record))
                rename(*tag);
            break;
        }
        // Renamed whatever m_flags says, unlike the walk in VisitTagNames, so a tag kept while its
        // option is off follows the rename as well.
        rename(record->m_disable.m_disableTag);
        rename(record->m_disable.m_hideTag);
    }
}

void CVantrelDoc::RenameBlockReferences(const std::string& oldName, const std::string& newName)
{
    for (const auto& object : m_objectList) {
        CVfObject* record = object->Properties();
        if (!record)
            continue;
        switch (object->m_nKind) {
        case ObjectKind::CurveDiagram:
            RenameIfEqual(static_cast<CVfCurveDiagram&>(*record).m_archiveName, oldName, newName);
            break;
        case ObjectKind::Recipe:
            RenameIfEqual(static_cast<CVfRecipe&>(*record).m_dataBlockName, oldName, newName);
            break;
        case ObjectKind::FunctionKey: {
            auto& r = static_cast<CVfFctKey&>(*record);
            // The mirror of the test in RenameTagReferences: a tag parameter that happens to equal
            // the old block name has to stay.
            if (FunctionParameterKind(r) == COneFunc::kKindCurveBlock)
                RenameIfEqual(r.m_parameterText1, oldName, newName);
            break;
        }
        case ObjectKind::ErrorWindow:
            RenameEach(static_cast<CVfErrWindow&>(*record).m_blockNames, oldName, newName);
            break;
        case ObjectKind::TextDisplay:
            RenameIfEqual(static_cast<CVfTextDisplay&>(*record).m_dataBlockName, oldName, newName);
            break;
        default: break;
        }
    }
}

// records works as the caller's cache: the object list is walked only while it is empty, and later
// calls reuse it. The pointers are borrowed from the objects, so pass clear once objects were
// added or removed. If two diagrams carry the same number, the earlier one in the list is
// returned.
CVfCurveDiagram* CVantrelDoc::FindCurveDiagram(const std::string& number, std::vector<CVfCurveDiagram*>& records,
                                               bool clear) const
{
    if (clear)
        records.clear();
    if (records.empty())
        for (const auto& object : m_objectList)
            if (object->m_nKind == ObjectKind::CurveDiagram)
                if (auto* record = dynamic_cast<CVfCurveDiagram*>(object->Properties()))
                    records.push_back(record);
    uint32_t wanted = 0;
    if (number.empty() || !ReadUnsignedNumber(number, &wanted))
        return nullptr;
    for (CVfCurveDiagram* record : records)
        if (static_cast<uint32_t>(record->m_diagramOption) == wanted)
            return record;
    return nullptr;
}

// The index counts the distinct recipe names of this mask in object order, ignoring letter case,
// and is not a position in names. For recipes "Mix", "", "mix" and "Bake" the distinct list is
// "Mix", "", "Bake": "Bake" returns 2, yet names receives only "Mix" and "Bake".
int CVantrelDoc::FindRecipeIndex(const std::string& name, std::vector<std::string>* names, bool clear) const
{
    std::vector<std::string> recipes;
    for (const auto& object : m_objectList) {
        if (object->m_nKind != ObjectKind::Recipe)
            continue;
        auto* record = dynamic_cast<const CVfRecipe*>(object->Properties());
        if (!record)
            continue;
        const std::string& recipe = record->m_recipeName;
        if (!ContainsIgnoringCase(recipes, recipe))
            recipes.push_back(recipe);
    }
    if (names) {
        // Without clear, names from earlier calls stay, so several masks can be gathered in one
        // list without repeats.
        if (clear)
            names->clear();
        for (const std::string& recipe : recipes)
            if (!recipe.empty() && !ContainsIgnoringCase(*names, recipe))
                names->push_back(recipe);
    }
    // An empty name is looked up like any other: it finds the first unnamed recipe, or gives -1 if
    // there is none.
    for (size_t i = 0; i < recipes.size(); ++i)
        if (SameIgnoringCase(recipes[i], name))
            return static_cast<int>(i);
    return -1;
}
