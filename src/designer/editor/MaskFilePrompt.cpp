/*
 * Holds a single plain pointer that is set and returned without ownership.
 */
#include "designer/editor/MaskFilePrompt.h"

namespace {

MaskFilePrompt* g_prompt = nullptr;

}  // namespace

void InstallMaskFilePrompt(MaskFilePrompt* prompt)
{
    g_prompt = prompt;
}

MaskFilePrompt* GetMaskFilePrompt()
{
    return g_prompt;
}
