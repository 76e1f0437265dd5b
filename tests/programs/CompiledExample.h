#pragma once

#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace test {

// The example project the build wrote, copied and compiled once by the designer's compile
// run; tests copy the compiled tree to start the inspector on a fresh one.
struct CompiledExample {
    std::filesystem::path projectFolder;  // holds Press.prj and the compiled tree
    std::filesystem::path tree;           // the compiled tree: appl/, data/, runtime/ ...
    std::string projectFile;              // Press.prj
    std::string error;                    // why the compile failed

    bool ok() const { return error.empty(); }
};

// Compiled on first use into a folder that lives as long as the test program.
const CompiledExample& CompiledExampleProject();

// A copy of the project folder with its compiled tree below the given folder.
CompiledExample CopyOfCompiledExample(const std::filesystem::path& folder);
// The same of the example whose bit, byte and alarm blocks are on no PLC connection, so
// that a controller of 16-bit variables answers every message of it; compiled on first use.
CompiledExample CopyOfCompiledWordExample(const std::filesystem::path& folder);
// The example as it stands: its press log keeps its current file and three archive files
// below the data folder.
CompiledExample CopyOfCompiledCurveFileExample(const std::filesystem::path& folder);
// The same on the touch panel, which has firmware and a loader and stores no archive files;
// compiled on first use.
const CompiledExample& CompiledTouchPanelExampleProject();
CompiledExample CopyOfCompiledTouchPanelExample(const std::filesystem::path& folder);
// The same with the error block on the connection too (its error bits are one variable),
// and the control and state blocks at P600 and P610 as the example has them.
CompiledExample CopyOfCompiledAlarmExample(const std::filesystem::path& folder);

}  // namespace test
