/*
 * Keeps one replaceable runner in a function-local static, built on first use; with an empty
 * runner, RunTextDefinition does nothing and HasTextDefinition is false.
 */
#include "designer/app/ui/TextDefinitionCommand.h"

namespace {

TextDefinitionRunner& InstalledRunner()
{
    static TextDefinitionRunner runner;
    return runner;
}

}  // namespace

void InstallTextDefinition(TextDefinitionRunner run)
{
    InstalledRunner() = std::move(run);
}

bool HasTextDefinition()
{
    return static_cast<bool>(InstalledRunner());
}

void RunTextDefinition(QWidget* parent, int kind)
{
    if (InstalledRunner())
        InstalledRunner()(parent, kind);
}
