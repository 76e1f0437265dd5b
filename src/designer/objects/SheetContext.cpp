#include "designer/objects/SheetContext.h"

#include <optional>

#include "designer/app/ProjectTagView.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OpenProject.h"

namespace SheetContext {

const COneTagInfo::ProjectView* TagView()
{
    // Made again for each call: the open project may have changed in between.
    static std::optional<ProjectTagView> view;
    view.emplace(GetOpenProject(), GetModelContext().GetPlcSetup());
    return &*view;
}

}  // namespace SheetContext
