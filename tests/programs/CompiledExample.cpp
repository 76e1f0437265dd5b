#include "programs/CompiledExample.h"

#include <memory>

#include "DesignerSession.h"
#include "SessionCompileHost.h"
#include "designer/compiler/CompileContext.h"
#include "designer/compiler/CompileRun.h"

namespace test {

namespace {

namespace fs = std::filesystem;

CompiledExample Compile(const fs::path& folder)
{
    CompiledExample example;
    example.projectFolder = folder / "Press";
    example.projectFile = "Press.prj";
    fs::copy(VANTREL_EXAMPLE_DIR, example.projectFolder, fs::copy_options::recursive);
    DesignerSession session(VANTREL_PROGRAM_DIR);
    if (!session.Started()) {
        example.error = "the designer did not start";
        return example;
    }
    if (!session.OpenProject(example.projectFolder.string() + "/", example.projectFile, &example.error))
        return example;
    SessionCompileHost host(session);
    CCompileContext context(session.Project());
    CCompileRun run(session.Project(), context, host);
    run.Run();
    if (!run.Succeeded()) {
        example.error = "the compile failed";
        return example;
    }
    example.tree = run.Folders().output;
    return example;
}

}  // namespace

const CompiledExample& CompiledExampleProject()
{
    static TempDir folder;
    static const CompiledExample example = Compile(folder.Path());
    return example;
}

CompiledExample CopyOfCompiledExample(const fs::path& folder)
{
    const CompiledExample& compiled = CompiledExampleProject();
    CompiledExample copy = compiled;
    if (!compiled.ok())
        return copy;
    copy.projectFolder = folder / compiled.projectFolder.filename();
    fs::copy(compiled.projectFolder, copy.projectFolder, fs::copy_options::recursive);
    copy.tree = copy.projectFolder / fs::relative(compiled.tree, compiled.projectFolder);
    return copy;
}

}  // namespace test
