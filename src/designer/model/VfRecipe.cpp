/*
 * Loads, stores, copies and recolours a recipe's tag list, link fields, mode extension and states
 * across several stored layouts. On a load the record's format decides about block names and the
 * extension, the mask's version code decides whether the link fields are present, and the layout
 * decides where the condition stands. Old block names are resolved through the model context, so
 * the project's data blocks must be available there before such a load.
 */
#include "designer/model/VfRecipe.h"

#include "designer/model/ModelContext.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/VersionGates.h"
#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(CVfRecipe)

namespace {

// The old layout put the condition's value word before the memory slot and kept fewer
// reserved bytes.
constexpr size_t kOldLayoutRecipeReservedBytes = 56;

}  // namespace

CVfRecipe::CVfRecipe(int withStates) : CVfDynamicObject(kFormat)
{
    const ModelContext& context = GetModelContext();
    // Looked up here because the palette is known only at run time. A load that skips the link
    // fields leaves these two values in place.
    m_color1 = context.GetNearestPaletteColor(0x008000);
    m_color2 = context.GetNearestPaletteColor(0x000000);
    if (withStates)
        m_states = MakeStates(1);
}

int CVfRecipe::Kind() const
{
    return ObjectKind::Recipe;
}

int CVfRecipe::Assign(const CVfRecipe& other)
{
    AssignFrame(other);
    m_headStyle = other.m_headStyle;
    m_optionA = other.m_optionA;
    m_optionB = other.m_optionB;
    m_recipeName = other.m_recipeName;
    m_tagNames = other.m_tagNames;
    m_recordCount = other.m_recordCount;
    m_optionC = other.m_optionC;
    m_optionD = other.m_optionD;
    m_color1 = other.m_color1;
    m_color2 = other.m_color2;
    m_recordTag = other.m_recordTag;
    m_dataBlockName = other.m_dataBlockName;
    m_memorySlot = other.m_memorySlot;
    m_extension.Assign(other.m_extension);
    return CopyStates(m_states, other.m_states);
}

void CVfRecipe::Serialize(platform::Archive& archive)
{
    SerializeFormatWord(archive);
    archive.ExchangeStringArray(m_tagNames);
    // Taken before FinishLoad, while m_format is still the stored value; false when storing, so
    // the tag names are written as they are.
    const bool oldFormat = archive.IsLoading() && m_format < 2;
    if (oldFormat)
        ReplaceBlockNamesByTheirTags();
    ExchangeStates(archive, m_states);
    SerializeCondition(archive);
    // The stream of such a record has no extension; reading one would consume the fields that
    // follow.
    if (oldFormat)
        m_extension.ResetForOldRecipe();
    else
        m_extension.Serialize(archive);
    archive.Exchange(m_headStyle);
    archive.Exchange(m_optionA);
    archive.Exchange(m_optionB);
    archive.Exchange(m_recipeName);
    archive.Exchange(m_recordCount);
    if (!IsOldLayout(archive)) {
        if (gates::CodeFrom(archive, kFirstCodeWithRecordTag))
            ExchangeLinkFields(archive);
        archive.Exchange(m_memorySlot);
        ExchangeReservedBytes(archive, m_reserved);
    } else {
        // The old condition stood around the fields that came with 1.13.
        OldDisableCondition old;
        // The order here is switches and tag, link fields if present, value, memory slot, reserved
        // bytes. The parts wait in old until ApplyTo converts them as one condition.
        old.ReadSwitchesAndTag(archive);
        if (gates::CodeFrom(archive, kFirstCodeWithRecordTag))
            ExchangeLinkFields(archive);
        old.ReadValue(archive);
        archive.Exchange(m_memorySlot);
        ExchangeReservedBytes(archive, m_reserved, kOldLayoutRecipeReservedBytes);
        old.ApplyTo(m_disable);
    }
    FinishLoad(archive);
}

void CVfRecipe::ExchangeLinkFields(platform::Archive& archive)
{
    archive.Exchange(m_optionC);
    archive.Exchange(m_optionD);
    archive.Exchange(m_color1);
    archive.Exchange(m_color2);
    archive.Exchange(m_recordTag);
    archive.Exchange(m_dataBlockName);
}

void CVfRecipe::ReplaceBlockNamesByTheirTags()
{
    const ModelContext& context = GetModelContext();
    // Moved out first, since the tags are collected in the same member. Blocks with tags a1, a2
    // and b1 give a1, a2, b1 in that order; a name whose lookup fails adds nothing.
    const std::vector<std::string> blockNames = std::move(m_tagNames);
    m_tagNames.clear();
    for (const std::string& blockName : blockNames) {
        std::vector<std::string> blockTags;
        if (context.GetDataBlockTagNames(blockName, &blockTags))
            m_tagNames.insert(m_tagNames.end(), blockTags.begin(), blockTags.end());
    }
}

void CVfRecipe::RemapColors(const CPalette* oldPalette, const CPalette* newPalette)
{
    CVfDynamicObject::RemapColors(oldPalette, newPalette);
    RemapStateColors(m_states, oldPalette, newPalette, DisplayMode::Texts);
    int32_t* const indexes[] = {&m_color1, &m_color2};
    GetModelContext().RemapPaletteIndexes(oldPalette, newPalette, indexes);
}
