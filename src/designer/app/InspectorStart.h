#pragma once

#include <string>
#include <vector>

// The start of the inspector, the panel runtime on this computer, on the open project:
// where the program is, what it is given, where it runs, the close of an inspector
// already running on the same project, and the texts of a failed start.

// The program folder's "runtime/tkv".
std::string InspectorProgram(const std::string& programDir);
// The project's file name without its extension; a name without one stays whole.
std::string ProjectTitle(const std::string& projectFile);
// The one argument: the project folder followed by the project file name.
std::string InspectorArgument(const std::string& projectDir, const std::string& projectFile);
// The project folder, the title, "/runtime/": the compiled runtime tree of the project.
std::string InspectorWorkingDir(const std::string& projectDir, const std::string& projectFile);

// Asks every inspector running on that project file to close and returns at once: the
// answer is not awaited, so the new inspector starts while the old one goes. The class
// the inspectors listen under is the project path (hashed into the socket's name).
// Returns how many were asked.
int PostCloseToInspectors(const std::string& projectPath);

// Start results, numbered as the desktop's start of a program reports them: above 32 the
// program started.
namespace InspectorStartResult {
inline constexpr int Started = 33;
inline constexpr int Failed = 0;
inline constexpr int FileNotFound = 2;
inline constexpr int PathNotFound = 3;
inline constexpr int AccessDenied = 5;
}  // namespace InspectorStartResult

// Why the program cannot start there: a missing program 2, a missing working folder 3
// (it is not created: the compile makes the runtime tree), a program that is no
// executable file 5; Started when nothing is in the way.
int CheckInspectorStart(const std::string& program, const std::string& workingDir);
// Checks, then starts the program detached with its argument in its working folder.
int StartDetachedProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& workingDir);
// The library text of a start result up to 32 (text 41432 for a value the table does not
// name); empty for a program that started.
std::string StartErrorText(int result);
