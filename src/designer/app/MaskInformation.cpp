/*
 * Builds the caption for a mask's information and decides, by a lookup in the project's mask
 * directory, whether that information may be shown.
 */
#include "designer/app/MaskInformation.h"

#include "designer/base/TextResources.h"
#include "designer/model/ProjectData.h"
#include "platform/MessageSink.h"
#include "platform/Format.h"

std::string MaskInformationCaption(const std::string& maskFileName)
{
    // text numbers: 214
    return platform::FormatText("%s: %s", {LoadResString(214), maskFileName});
}

bool CanShowMaskInformation(CProjectData& project, const std::string& maskFileName)
{
    int id = 0, number = 0;
    // Only whether the name is found matters here; the id and number are dropped.
    if (project.FindMaskNumberByName(maskFileName, &id, &number, false))
        return true;
    // text numbers: 103
    MessageBoxById(103, std::string(), platform::MessageStyle::Ok | platform::MessageStyle::IconInformation);
    return false;
}
