#include "designer/model/ModelContext.h"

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
    g_context = context;
}
