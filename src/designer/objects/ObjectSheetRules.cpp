/*
 * Counts the project's tags by list and class and returns the text number of the question to ask,
 * or 0 when the object kind has a usable tag or needs none.
 */
#include "designer/objects/ObjectSheetRules.h"

#include "designer/model/ObjectKinds.h"
#include "designer/model/ProjectData.h"

namespace ObjectSheetRules {

namespace {

constexpr int kValueList = 0;
constexpr int kBitList = 2;

// Tags of the list in the classes 0 and 2, the classes that objects display.
int CountDisplayTags(const CProjectData& project, int list)
{
    return project.CountTags(list, 0) + project.CountTags(list, 2);
}

}  // namespace

int MissingTagQuestion(const CProjectData& project, int kind)
{
    switch (kind) {
    case ObjectKind::Button:
        return project.CountTags(kBitList) == 0 ? 33052 : 0;
    case ObjectKind::FlagDisplay:
        // One tag in either list is enough: no bit tags and one numeric tag of class 2 sum to 1,
        // so the sheet opens.
        return CountDisplayTags(project, kBitList) + CountDisplayTags(project, kValueList) == 0 ? 33054 : 0;
    case ObjectKind::ValueDisplay:
        return CountDisplayTags(project, kValueList) == 0 ? 33053 : 0;
    case ObjectKind::Switch:
    case ObjectKind::ValueEntry:
    case ObjectKind::Bargraph:
        return project.CountTags(kValueList) == 0 ? 33053 : 0;
    default:
        return 0;
    }
}

}  // namespace ObjectSheetRules
