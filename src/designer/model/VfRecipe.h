#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "designer/model/StateVfObject.h"
#include "designer/model/VfDynamicObject.h"
#include "designer/model/VfRcpEnh.h"

// Property record of a recipe object (object kind 17): the tags of one recipe of the
// project, joined with the other recipe objects by the recipe name, with its mode
// extension. The one state gives the text style.
class CVfRecipe : public CVfDynamicObject {
    VANTREL_SERIALIZABLE(CVfRecipe)

    static constexpr int32_t kFormat = 2;
    // Masks from 1.13 on (version code 65548) store the record tag, the data block and
    // the fields beside them.
    static constexpr int kFirstCodeWithRecordTag = 65548;
    static constexpr int32_t kNoMemorySlot = 0xFFFF;

    // With 1 one default state; with 0 none, as a record about to be read from an archive.
    explicit CVfRecipe(int withStates = 0);

    int Kind() const override;

    // Copies every field, the tag names, the states, the extension and the condition;
    // the number of states.
    int Assign(const CVfRecipe& other);

    // Recipes of the formats before 2 listed data blocks where the tag names stand: they
    // are read back as the tags of those blocks of the project.
    void Serialize(platform::Archive& archive) override;

    // Moves the condition's colour, the state colours and colours 1 and 2.
    void RemapColors(const CPalette* oldPalette, const CPalette* newPalette) override;

    int32_t m_headStyle = 3;
    int32_t m_optionA = 0;
    int32_t m_optionB = 0;
    // Joins all recipe objects of the project into one recipe.
    std::string m_recipeName;
    // The tags of the recipe, in order.
    std::vector<std::string> m_tagNames;
    int32_t m_recordCount = 1;
    int32_t m_optionC = 0;
    int32_t m_optionD = 0;
    int32_t m_color1 = 0;
    int32_t m_color2 = 0;
    // The tag that selects the record.
    std::string m_recordTag;
    // A PLC data block of kind 13 used by the recipe.
    std::string m_dataBlockName;
    // Recipe memory slot 0 to 15; 0xFFFF none.
    int32_t m_memorySlot = kNoMemorySlot;
    CVfRcpEnh m_extension;
    StateList m_states;

private:
    void ReplaceBlockNamesByTheirTags();
    void ExchangeLinkFields(platform::Archive& archive);
};
