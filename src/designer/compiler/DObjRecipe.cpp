/*
 * Gives a recipe object its starting colours and writes its record, with the text settings between
 * the definition index and the six closing bytes.
 */
#include "designer/compiler/DObjRecipe.h"

#include "designer/model/ModelContext.h"
#include "platform/Archive.h"

namespace {

constexpr uint32_t kDarkGreen = 0x008000;

}  // namespace

CDObjRecipe::CDObjRecipe()
{
    m_header.m_type = kType;
    // Building a record already needs the model context; the palette index is cut to the one byte
    // the record stores.
    const auto green = static_cast<uint8_t>(GetModelContext().GetNearestPaletteColor(kDarkGreen));
    m_color1 = green;
    m_color2 = green;
}

void CDObjRecipe::Serialize(platform::Archive& archive) const
{
    if (!archive.IsStoring())
        return;
    m_header.Serialize(archive);
    archive.WriteU16(m_defIndex);
    m_text.Serialize(archive);
    archive.WriteU8(m_color1);
    archive.WriteU8(m_color2);
    archive.WriteU8(m_mode);
    archive.WriteU8(m_enable);
    archive.WriteU16(0);
}
