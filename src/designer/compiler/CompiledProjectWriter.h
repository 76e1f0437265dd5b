#pragma once

#include <functional>
#include <string>
#include <vector>

class CCompileContext;
class CProjHeader;
class CProjInfo;
struct CompiledTextProject;

namespace platform {
class Archive;
class Progress;
}  // namespace platform

// Where the compiled project file goes and what it is made of.
struct CompiledProjectTarget {
    std::string applFolder;
    std::string dataFolder;
    std::string shortTitle;
    std::string projectDir;
    std::string projectTitle;
    std::string projectFile;
    CompiledTextProject* texts = nullptr;
    // Where the curve archive section adds up the archive memory and value counts.
    CProjInfo* totals = nullptr;
};

// One section of the project file: the log line before it (0 for none) and its writer,
// which appends at the archive's position and puts its place into the header.
struct ProjectSectionStep {
    unsigned logLine = 0;
    std::function<void(CCompileContext&, platform::Archive&, CProjHeader&)> write;
};

// The sections in the order the file holds them; each is followed by a progress step.
std::vector<ProjectSectionStep> ProjectSectionSteps(const CompiledProjectTarget& target);

// Writes <appl folder><short title>.vfx: the header as a placeholder, the sections while
// the run is not cancelled, then the header with the maxima again. False when the run was
// already cancelled or the file cannot be written (115).
bool WriteCompiledProject(CCompileContext& context, const CompiledProjectTarget& target, platform::Progress* progress);
