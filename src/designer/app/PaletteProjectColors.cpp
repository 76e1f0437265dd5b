/*
 * Takes the project information and then each mask through a palette change, reporting progress on
 * the way.
 */
#include "designer/app/PaletteProjectColors.h"

#include "designer/base/TextResources.h"
#include "designer/model/ProjectData.h"
#include "platform/Progress.h"

unsigned RemapProgressCaption()
{
    return TextId(470);
}

void RemapProjectColors(const CPalette* oldPalette, const CPalette* newPalette, CProjectData& project,
                        MaskColorRemapper& masks, platform::Progress& progress)
{
    progress.SetRange(0, static_cast<int>(project.m_masks.size()) + 1);
    project.RemapInfoColors(oldPalette, newPalette);
    progress.Step();
    for (const auto& entry : project.m_masks) {
        // The step comes before the work, so a slow mask is already counted while it is being
        // remapped.
        progress.Step();
        masks.RemapMaskColors(*entry, oldPalette, newPalette);
    }
    progress.Step();
}
