#pragma once

#include "designer/model/OneTagInfo.h"

// What the object sheets read of the open project.
namespace SheetContext {

// The view of the open project that the limit texts of tags take their limit tags from;
// valid until the next call.
const COneTagInfo::ProjectView* TagView();

}  // namespace SheetContext
