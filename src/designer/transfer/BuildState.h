#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "designer/app/ProjectArchiveFiles.h"

class CProjectData;

// Results of the build-state check.
namespace BuildStateResult {
inline constexpr int UpToDate = 0;
inline constexpr int NotCompiledDeclined = 1;
inline constexpr int Stop = 2;
inline constexpr int UseExisting = 3;
inline constexpr int CompileFirst = 4;
}  // namespace BuildStateResult

// How the compiled project compares with its sources, without asking.
enum class BuildFreshness {
    UpToDate,
    NotCompiled,  // no compiled project file
    Outdated,     // a source is newer, missing or unreadable, or the compiled file's time is
};

struct BuildComparison {
    BuildFreshness freshness = BuildFreshness::UpToDate;
    std::string fault;  // the file that made it outdated, relative to the project folder
};

// The compiled project file: <title>/appl/<short name>.vfx below the project folder.
std::string CompiledProjectFile(const std::string& projectDir, const std::string& projectFile);
// Compares, in whole seconds, the compiled project file's time with the sources, the
// compiled password file, the recipe data files and the project's pictures, in that
// order, stopping at the first fault; a time equal to the compiled file's is up to date.
BuildComparison CompareBuildState(const ProjectFiles& files);
// The check with its questions (messages 178 and 764); see BuildStateResult.
int CheckBuildState(const ProjectFiles& files);

// Appends "image/" and the file name of every bitmap-list entry that has a file name.
void ListProjectBitmapFiles(const CProjectData& project, std::vector<std::string>& list);

// What the panel memory estimate reads: the output tree (with "/"), the panel's screen
// and the curve archives' memory as the last compile computed it.
struct PanelMemoryInputs {
    std::string outputTree;
    int screenWidth = 0;
    int screenHeight = 0;
    double curveArchiveMemory = 0;
};

// The working memory the panel needs for the compiled project, in bytes: the screen at
// three bytes a pixel, the largest compiled mask, the largest language (its standard and
// error texts), the runtime programs and the curve archives.
std::uint64_t EstimatePanelMemory(const PanelMemoryInputs& inputs);
// 1 when the panel's memory (megabytes) holds the estimate, or the user goes on after
// message 964 (Retry); 0 when the user cancels.
int CheckPanelMemory(const PanelMemoryInputs& inputs, int megabytes);
