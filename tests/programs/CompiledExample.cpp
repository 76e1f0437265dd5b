/*
 * Compiles the example project with a designer session and hands out the result or copies of it.
 * Compile copies the example, opens it, adapts it to the wanted variant and runs the compiler.
 * Each variant is compiled once, on the first call that needs it, into a static temporary folder,
 * and later calls share that result. A failure is kept as text in the result's error field, and
 * CopyOf passes it on without copying any files.
 */
#include "programs/CompiledExample.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>

#include "DesignerSession.h"
#include "SessionCompileHost.h"
#include "designer/compiler/CompileContext.h"
#include "designer/compiler/CompileRun.h"
#include "designer/model/OneBlockInfo.h"
#include "designer/model/ProjInfo.h"
#include "designer/model/ProjectFile.h"
#include "designer/model/ProjectData.h"

namespace test {

namespace {

namespace fs = std::filesystem;

// The block kinds whose messages a controller of 16-bit variables transfers whole: words,
// double words and the PLC text.
constexpr int kWordBlockKinds[] = {8, 10, 13};
// The error block: its sixteen error bits fill one variable.
constexpr int kErrorBlockKind = 0;
constexpr int kControlBlockKind = 14;
constexpr int kStateBlockKind = 15;

// Every other block leaves the PLC connection; the error block stays when asked.
void KeepOnlyWordBlocks(CProjectData& project, bool keepErrors)
{
    // Changes the loaded project only: blocks stay in the list and merely lose their links. The
    // control and state blocks keep theirs in either mode; a block of kind 0 keeps them with
    // keepErrors and loses them without.
    for (const auto& block : project.m_blocks) {
        const bool words = std::find(std::begin(kWordBlockKinds), std::end(kWordBlockKinds), block->m_type) !=
                           std::end(kWordBlockKinds);
        const bool system = block->m_type == kControlBlockKind || block->m_type == kStateBlockKind;
        if (!words && !system && !(keepErrors && block->m_type == kErrorBlockKind))
            block->m_links.fill(COneBlockInfo::kNoLink);
    }
}

// The first three differ in the blocks left on the connection; TouchPanel keeps all blocks and
// changes the panel type instead.
enum class Blocks { All, Words, WordsAndErrors, TouchPanel };

// The touch panel of the catalogue: firmware, a loader and the resolution of the example.
constexpr int kTouchPanel = 8;

CompiledExample Compile(const fs::path& folder, Blocks blocks)
{
    CompiledExample example;
    example.projectFolder = folder / "Press";
    example.projectFile = "Press.prj";
    // Creates the project folder itself, while its parent has to exist. A failed copy throws; the
    // later steps report through the error field.
    fs::copy(VANTREL_EXAMPLE_DIR, example.projectFolder, fs::copy_options::recursive);
    DesignerSession session(VANTREL_PROGRAM_DIR);
    if (!session.Started()) {
        example.error = "the designer did not start";
        return example;
    }
    // ok() goes by the error text alone, so a failed step counts as failed only through the text
    // written here.
    if (!session.OpenProject(example.projectFolder.string() + "/", example.projectFile, &example.error))
        return example;
    if (blocks == Blocks::TouchPanel) {
        // Saved, so that the designer opening the copy finds its tree up to date.
        session.Project().m_projInfo.m_panelType = kTouchPanel;
        if (SaveProjectFile(session.Project(), (example.projectFolder / example.projectFile).string(), &example.error) != 0)
            return example;
    } else if (blocks != Blocks::All)
        KeepOnlyWordBlocks(session.Project(), blocks == Blocks::WordsAndErrors);
    // Host, context and run all work on the session's project. Declared after the session, they
    // are destroyed before it.
    SessionCompileHost host(session);
    CCompileContext context(session.Project());
    CCompileRun run(session.Project(), context, host);
    run.Run();
    if (!run.Succeeded()) {
        example.error = "the compile failed";
        return example;
    }
    // Taken from the run and not put together here; CopyOf relies on it lying below the project
    // folder.
    example.tree = run.Folders().output;
    return example;
}

CompiledExample CopyOf(const CompiledExample& compiled, const fs::path& folder)
{
    // Takes over the error too, so a caller sees why there is nothing to use.
    CompiledExample copy = compiled;
    if (!compiled.ok())
        return copy;
    copy.projectFolder = folder / compiled.projectFolder.filename();
    fs::copy(compiled.projectFolder, copy.projectFolder, fs::copy_options::recursive);
    // Moves the tree path to the new place: a tree at "/x/Press/out" compiled in "/x/Press"
    // becomes "Press/out" below the given folder.
    copy.tree = copy.projectFolder / fs::relative(compiled.tree, compiled.projectFolder);
    return copy;
}

}  // namespace

const CompiledExample& CompiledExampleProject()
{
    // Declared before the result so that the folder exists when the compile starts. A failed
    // compile is kept as well and is not tried again by later calls.
    static TempDir folder;
    static const CompiledExample example = Compile(folder.Path(), Blocks::All);
    return example;
}

CompiledExample CopyOfCompiledExample(const fs::path& folder)
{
    return CopyOf(CompiledExampleProject(), folder);
}

CompiledExample CopyOfCompiledWordExample(const fs::path& folder)
{
    // A folder of its own, since each variant is compiled in a subfolder of the same name,
    // "Press".
    static TempDir compiledFolder;
    static const CompiledExample example = Compile(compiledFolder.Path(), Blocks::Words);
    return CopyOf(example, folder);
}

CompiledExample CopyOfCompiledCurveFileExample(const fs::path& folder)
{
    return CopyOfCompiledExample(folder);
}

const CompiledExample& CompiledTouchPanelExampleProject()
{
    static TempDir folder;
    static const CompiledExample example = Compile(folder.Path(), Blocks::TouchPanel);
    return example;
}

CompiledExample CopyOfCompiledTouchPanelExample(const fs::path& folder)
{
    return CopyOf(CompiledTouchPanelExampleProject(), folder);
}

CompiledExample CopyOfCompiledAlarmExample(const fs::path& folder)
{
    static TempDir compiledFolder;
    static const CompiledExample example = Compile(compiledFolder.Path(), Blocks::WordsAndErrors);
    return CopyOf(example, folder);
}

}  // namespace test
