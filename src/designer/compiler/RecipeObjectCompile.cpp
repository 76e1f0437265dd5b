/*
 * Compiles a recipe object of a mask into its record in the archive and into a definition shared
 * by the objects with the same recipe name. The first object of a name creates the definition in
 * the context; later ones are checked against it, and differences are logged as errors.
 * CompileRecipeObj runs the steps in order: object header, definition, record fields, text,
 * serialization, reference file. It compares the context's error count before and after, and an
 * object that logged an error makes its definition invalid, for which WriteRecipeDataFiles writes
 * no table.
 */
#include "designer/compiler/RecipeObjectCompile.h"

#include <array>
#include <memory>

#include "designer/base/TextResources.h"
#include "designer/compiler/CompileContext.h"
#include "designer/compiler/DObjRecipe.h"
#include "designer/compiler/ObjectConverters.h"
#include "designer/compiler/OneRcpDef.h"
#include "designer/compiler/RecipeRefFile.h"
#include "designer/editor/DrawObj.h"
#include "designer/model/Funcs.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OneBlockInfo.h"
#include "designer/model/OneFunc.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/PanelQueries.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ProjectMasks.h"
#include "designer/model/ProjectUtilities.h"
#include "designer/model/VfRecipe.h"
#include "platform/Archive.h"
#include "platform/Files.h"

namespace {

// This selects an entry of the context's type size table; it is not a size in bytes.
constexpr int kRecipeSize = 20;
constexpr size_t kMaxNameLength = 8;
constexpr size_t kMaxRecipes = 32;
constexpr int32_t kRecipeNumbers = 16;
constexpr int kPlcTextBlockType = 13;
constexpr int kValueTags = 0;
constexpr int kRecipeFunctionCategory = 8;
constexpr int64_t kSmallPanelMemory = 2048000;
constexpr int64_t kLargePanelMemory = 5120000;

// A mode-1 function k: its bit in the property record's functions, the entry of the
// property record's masks that names its target, and its catalogue number.
struct RecipeFunction {
    int32_t bit;
    int maskEntry;
    int catalogueNumber;
};

// The row number k is the bit set in m_functionFlags and the index into m_targetMasks, while
// maskEntry follows the property record's own order. For k = 5, option bit 0x20 reads m_masks[2]
// and fills m_targetMasks[5] and flag bit 0x20. Reordering the rows would change the compiled
// data.
constexpr std::array<RecipeFunction, COneRcpDef::kFunctionCount> kFunctions = {{
    {0x01, 0, 2},
    {0x02, 1, 1},
    {0x04, 3, 4},
    {0x08, 4, 5},
    {0x10, 5, 6},
    {0x20, 2, 15},
    {0x40, 6, 19},
}};

void LogError(CCompileContext& context, const std::string& text)
{
    context.CompileLogLine(text, CCompileContext::kError);
}

// A difference from the definition an earlier object of the name made.
void LogDifference(CCompileContext& context, const std::string& name, const std::string& what)
{
    LogError(context, FormatResString(716, {name, name, what}));
}

// Used only to word an error message, so a missing catalogue or function gives an empty name and
// no error of its own.
std::string CatalogueFunctionName(int number)
{
    const CFuncs* funcs = GetModelContext().GetFuncs();
    const COneFunc* function = funcs ? funcs->FindFunction(kRecipeFunctionCategory, number) : nullptr;
    return function ? function->m_name : std::string();
}

void CompileModeOneFunctions(CCompileContext& context, const CVfRecipe& recipe, COneRcpDef& definition,
                             const std::string& position)
{
    const MaskList& masks = context.Project().m_masks;
    for (size_t k = 0; k < kFunctions.size(); ++k) {
        const RecipeFunction& function = kFunctions[k];
        // A function that is switched off gets kNoMask explicitly, because the definition may come
        // from an earlier object and still hold a target.
        if (!(recipe.m_extension.m_option & function.bit)) {
            definition.m_targetMasks[k] = COneRcpDef::kNoMask;
            continue;
        }
        std::string name;
        int index = -1;
        const int number = recipe.m_extension.m_masks[static_cast<size_t>(function.maskEntry)];
        // The property record names the target by mask number, but the definition stores the
        // m_maskId of the mask found. The flag bit is set only when the mask exists; a missing one
        // leaves it clear and logs 758.
        if (GetMaskNameByNumber(masks, &name, number, &index) && index >= 0 && masks[static_cast<size_t>(index)]) {
            definition.m_functionFlags = static_cast<uint8_t>(definition.m_functionFlags | (1u << k));
            definition.m_targetMasks[k] = masks[static_cast<size_t>(index)]->m_maskId;
        } else {
            LogError(context, FormatResString(758, {position, CatalogueFunctionName(function.catalogueNumber)}));
        }
    }
}

// The name checks: an empty name, one too long for the panel, one used twice on the mask.
void CheckRecipeName(CCompileContext& context, const std::string& name, const std::string& position,
                     std::vector<std::string>* usedNames)
{
    // Returns before the name is recorded, so several nameless recipes on a mask are not reported
    // as duplicates of each other.
    if (name.empty()) {
        LogError(context, FormatResString(1627, {position}));
        return;
    }
    if (name.size() > kMaxNameLength)
        LogError(context, FormatResString(784, {position, name}));
    // The break limits this to one message per object, however often the name was used before. The
    // comparison ignores case, so "Mix" and "MIX" count as the same name.
    for (const std::string& used : *usedNames) {
        if (platform::NamesEqualIgnoringCase(used, name)) {
            LogError(context, FormatResString(759, {name}));
            break;
        }
    }
    usedNames->push_back(name);
}

void CompileRecipeNumber(CCompileContext& context, const CVfRecipe& recipe, COneRcpDef& definition, bool isNew)
{
    const int32_t slot = recipe.m_memorySlot;
    // Slots 0 to 15 are taken as they are; others, such as -1 or 16, become kNoNumber. A
    // difference is therefore judged on the converted value, and -1 and 16 count as equal.
    const uint16_t number =
        slot >= 0 && slot < kRecipeNumbers ? static_cast<uint16_t>(slot) : COneRcpDef::kNoNumber;
    if (isNew)
        definition.m_number = number;
    else if (definition.m_number != number)
        LogDifference(context, recipe.m_recipeName, LoadResString(717));
}

void CompileIndexTag(CCompileContext& context, const CDrawObj& object, const CVfRecipe& recipe,
                     COneRcpDef& definition, bool isNew)
{
    // A recipe without a record tag leaves the definition's index fields untouched and is not
    // compared with an earlier object.
    if (recipe.m_recordTag.empty())
        return;
    COneTagInfo* tag = nullptr;
    const uint16_t number = context.CheckTagReference(kValueTags, CCompileContext::kUsageRecipe, recipe.m_recordTag,
                                                      &tag, &object, &definition.m_indexKind);
    if (!isNew && definition.m_indexTag != number)
        LogDifference(context, recipe.m_recipeName, FormatResString(718, {recipe.m_recordTag}));
    definition.m_indexTag = number;
    if (!tag)
        return;
    int64_t maximum = 0;
    int64_t minimum = 0;
    tag->GetTypeRange(maximum, minimum);
    // The tag has to be able to hold the highest record number: with a type maximum of 255, 300
    // records log error 453.
    if (static_cast<int64_t>(recipe.m_recordCount) > maximum)
        LogError(context, FormatResString(453, {recipe.m_recipeName, recipe.m_recordCount, tag->m_name}));
}

void CompileDataBlock(CCompileContext& context, const CVfRecipe& recipe, COneRcpDef& definition,
                      const std::string& position, bool isNew)
{
    COneBlockInfo* block = nullptr;
    // An empty block name means that no data block is used and passes silently; a name that cannot
    // be found logs 742. In both cases the definition keeps its block fields.
    if (context.Project().FindBlockByName(recipe.m_dataBlockName, kPlcTextBlockType, &block) < 0 || !block) {
        if (!recipe.m_dataBlockName.empty())
            LogError(context, FormatResString(742, {recipe.m_dataBlockName, position}));
        return;
    }
    if (isNew)
        definition.m_blockMessage = block->m_compiledIndex;
    else if (definition.m_blockMessage != block->m_compiledIndex)
        LogDifference(context, recipe.m_recipeName, FormatResString(488, {block->m_name}));
    // The bit is only ever set here, so one object whose block has the option is enough to keep it
    // in the shared definition.
    if (block->m_options & 1)
        definition.m_flags |= 1;
}

// A new definition joins the context with the recipe's tag names; an existing one keeps
// its own. The definition's index in the context, none for a recipe without name.
uint16_t RegisterDefinition(CCompileContext& context, const CVfRecipe& recipe,
                            std::unique_ptr<COneRcpDef> created, short foundIndex, COneRcpDef** registered)
{
    if (!created)
        return static_cast<uint16_t>(foundIndex);
    // The new definition is destroyed when this function returns, so the caller's pointer is
    // cleared to keep it from being used afterwards.
    if (recipe.m_recipeName.empty()) {
        *registered = nullptr;
        return CDObjRecipe::kNoDefinition;
    }
    for (const std::string& name : recipe.m_tagNames)
        FindOrAddString(name, &created->m_tagNames);
    // The move hands over ownership but leaves the definition at its address, so the raw pointer
    // held by the caller stays valid. Beyond 32 recipes error 737 is logged, yet the definition
    // remains registered and gets its index.
    context.m_recipeDefs.push_back(std::move(created));
    const size_t count = context.m_recipeDefs.size();
    if (count > kMaxRecipes)
        LogError(context, FormatResString(737, {static_cast<int>(count), static_cast<int>(kMaxRecipes)}));
    return static_cast<uint16_t>(count - 1);
}

// The recipe's data records in the panel's memory; computed in 64 bits, as the size only
// decides a log line and a large recipe must not wrap below the limit.
void CheckRecipeMemory(CCompileContext& context, const CVfRecipe& recipe)
{
    const auto records = static_cast<int64_t>(recipe.m_recordCount);
    const auto tags = static_cast<int64_t>(recipe.m_tagNames.size());
    // The size of the recipe's table: one heading line plus one line per record, each 19 bytes a
    // tag and 37 more, less the CR LF missing from the last line. With 100 records and 10 tags
    // that is 101 * 227 - 2 = 22925 bytes.
    const int64_t size = (records + 1) * (19 * tags + 37) - 2;
    const int64_t limit = GetPanelSystemKind() == 1 ? kSmallPanelMemory : kLargePanelMemory;
    if (size > limit)
        LogError(context, FormatResString(465, {recipe.m_recipeName, limit}));
}

// Each record carries its own length and that of the record before it. previousLength is therefore
// read into the header first and only then overwritten with this record's length for the next
// object.
void FillRecordFields(CCompileContext& context, const CVfRecipe& recipe, uint16_t* previousLength,
                      CDObjRecipe* record)
{
    record->m_color1 = static_cast<uint8_t>(recipe.m_color1);
    record->m_color2 = static_cast<uint8_t>(recipe.m_color2);
    record->m_mode = static_cast<uint8_t>(recipe.m_extension.m_mode);
    record->m_enable = static_cast<uint8_t>(recipe.m_extension.m_functionSwitches);
    record->m_header.m_length = context.m_typeSizes.Get(kRecipeSize);
    record->m_header.m_prevLength = *previousLength;
    *previousLength = record->m_header.m_length;
}

// The definition of the object's recipe name, made by the first object of the name and
// compared by the others; the record's definition index. The definition is null after
// the call when it was made for an object without name and dropped again.
uint16_t CompileDefinition(CCompileContext& context, const CDrawObj& object, CVfRecipe& recipe,
                           const std::string& position, std::vector<std::string>* usedNames,
                           COneRcpDef** definition, bool* isNew)
{
    const std::string& name = recipe.m_recipeName;
    short foundIndex = -1;
    *definition = context.FindRecipeDef(name, &foundIndex);
    std::unique_ptr<COneRcpDef> created;
    // The definition stays in the local pointer while it is filled and joins the context only in
    // RegisterDefinition at the end. A nameless recipe thus goes through all checks and gets its
    // errors logged, although its definition is dropped.
    if (!*definition) {
        created = std::make_unique<COneRcpDef>();
        created->m_valid = true;
        created->m_name = name;
        *definition = created.get();
    }
    *isNew = created != nullptr;
    CheckRecipeName(context, name, position, usedNames);
    CompileRecipeNumber(context, recipe, **definition, *isNew);
    CompileRecipeDefs(context, recipe, **definition, position, *isNew);
    CompileIndexTag(context, object, recipe, **definition, *isNew);
    CompileDataBlock(context, recipe, **definition, position, *isNew);
    return RegisterDefinition(context, recipe, std::move(created), foundIndex, definition);
}

}  // namespace

void CompileRecipeDefs(CCompileContext& context, CVfRecipe& recipe, COneRcpDef& definition,
                       const std::string& position, bool isNew)
{
    // A copy of the earlier object's values is needed because the code below overwrites the
    // definition in place and can compare only afterwards. A new definition has nothing to
    // compare, so the copy stays unused.
    COneRcpDef before;
    if (!isNew)
        before.CopyFrom(definition);
    const bool modeOne = recipe.m_extension.IsModeOne() != 0;
    definition.SetModeNibble(modeOne ? 1 : 0);
    definition.m_functionFlags = 0;
    if (modeOne) {
        CompileModeOneFunctions(context, recipe, definition, position);
    } else {
        // This changes the object's property record itself, not just the compiled data, so the
        // reference file written later from the same recipe sees the cleared options too.
        recipe.m_extension.m_option = 0;
        for (size_t k = 1; k < definition.m_targetMasks.size(); ++k)
            definition.m_targetMasks[k] = COneRcpDef::kNoMask;
    }
    if (isNew)
        return;
    // Between the copy and this point only the mode nibble is written to the flags, so a
    // difference here means that the objects disagree about the mode. Functions and their target
    // masks are compared separately.
    if (definition.m_flags != before.m_flags)
        LogDifference(context, recipe.m_recipeName, LoadResString(855));
    if (definition.m_functionFlags != before.m_functionFlags || definition.m_targetMasks != before.m_targetMasks)
        LogDifference(context, recipe.m_recipeName, LoadResString(778));
}

void CompileRecipeObj(CCompileContext& context, platform::Archive& archive, CDrawObj& object,
                      const std::string& position, uint16_t* previousLength, std::vector<std::string>* usedNames,
                      uint16_t objectIndex)
{
    auto* recipe = object.PropertiesAs<CVfRecipe>();
    // Without a recipe property record or either of the two running values, nothing is written and
    // nothing is logged.
    if (!recipe || !previousLength || !usedNames)
        return;
    // Every error of this object but the memory check makes its definition invalid.
    const int errorsBefore = context.m_errorCount;
    CDObjRecipe record;
    BuildObjHeader(context, record.m_header, CDObjRecipe::kType, object, recipe->m_headStyle, 0, 0, 0,
                   recipe->m_disable, objectIndex, recipe->m_extension.IsModeOne() ? 0 : 1, 0, 0);
    COneRcpDef* definition = nullptr;
    bool isNew = false;
    record.m_defIndex = CompileDefinition(context, object, *recipe, position, usedNames, &definition, &isNew);
    FillRecordFields(context, *recipe, previousLength, &record);
    // Only the first state supplies a text. It has to be compiled before Serialize, which writes
    // the finished record.
    if (!recipe->m_states.empty() && recipe->m_states.front())
        MakeCompiledText(context, *recipe->m_states.front(), record.m_text, context.m_fonts, object, position, true);
    record.Serialize(archive);
    // Without an output tree (no project open) the mask compile has stopped before this.
    const std::string folder = GetModelContext().GetBuildOutputDir();
    if (!recipe->m_recipeName.empty() && !folder.empty())
        WriteRecipeRefFile(context, folder, context.Project().m_compileCounter, *recipe, !isNew);
    // This comes after the reference file, so errors logged while writing that file count as well.
    // The flag is only cleared, so a later object without errors does not make the definition
    // valid again. The pointer is null for a nameless recipe.
    if (definition && context.m_errorCount != errorsBefore)
        definition->m_valid = false;
    CheckRecipeMemory(context, *recipe);
}
