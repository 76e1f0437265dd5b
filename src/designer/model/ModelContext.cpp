/*
 * Keeps the one context pointer the model works through and falls back to a built-in default
 * object while none is installed.
 */
#include "designer/model/ModelContext.h"

#include "designer/model/PaletteColors.h"

namespace {
ModelContext g_defaultContext;
ModelContext* g_context = nullptr;
}  // namespace

ModelContext& GetModelContext()
{
    return g_context ? *g_context : g_defaultContext;
}

void SetModelContext(ModelContext* context)
{
    // Only the pointer is kept, so the installed object must outlive its use here.
    g_context = context;
}

int ModelContext::GetNearestPaletteColor(uint32_t rgb) const
{
    // Without "::" the member would call itself endlessly.
    return ::GetNearestPaletteColor(rgb);
}

void ModelContext::RemapPaletteIndexes(const CPalette* oldPalette, const CPalette* newPalette,
                                       std::span<int32_t* const> indexes) const
{
    ::RemapPaletteIndexes(oldPalette, newPalette, indexes);
}
