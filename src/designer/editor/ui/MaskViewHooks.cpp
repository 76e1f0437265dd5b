/*
 * Holds one process-wide set of hooks, empty until installed; each installation replaces it whole.
 */
#include "designer/editor/ui/MaskViewHooks.h"

namespace {

MaskViewHooks& Hooks()
{
    static MaskViewHooks hooks;
    return hooks;
}

}  // namespace

void InstallMaskViewHooks(MaskViewHooks hooks)
{
    Hooks() = std::move(hooks);
}

const MaskViewHooks& GetMaskViewHooks()
{
    return Hooks();
}
