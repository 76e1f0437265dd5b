#pragma once

#include <string>
#include <vector>

class CVantrelApp;

// The designer's command line: "nologo", "last", otherwise project file paths, which
// are opened while the line is parsed.
class CVantrelCommandLineInfo {
public:
    // Handles one parameter; a flag has lost its leading "/" or "-" already.
    void ParseParam(CVantrelApp& app, const std::string& param, bool isFlag, bool isLast);
    // Splits the program's arguments (without the program name) into parameters and
    // hands each to ParseParam.
    void ParseCommandLine(CVantrelApp& app, const std::vector<std::string>& args);

    const std::vector<std::string>& ProjectPaths() const { return m_projectPaths; }

private:
    std::vector<std::string> m_projectPaths;
};
