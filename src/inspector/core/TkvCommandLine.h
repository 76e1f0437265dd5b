#pragma once

#include <string>
#include <vector>

// The inspector's command line. The designer starts it with its project file as the only
// parameter; that path names the running inspector, so that the designer can find and close
// it. No parameter is a start too. "--help" (also "-h", "-?") asks for the usage text; any
// other option, a second parameter or a path that is not a file (found whatever its case)
// is refused, before anything is started or written. The program name is not among the
// parameters.
struct TkvCommandLine {
    enum class Kind { Run, Usage, Refused };
    Kind kind = Kind::Run;
    // Run: the project file, empty when none was given. Refused: the parameter refused.
    std::string argument;

    static TkvCommandLine Parse(const std::vector<std::string>& parameters);
    // Only the request for the usage text, which is answered before the window system is
    // reached (a terminal without a display still gets it).
    static bool AsksForUsage(const std::vector<std::string>& parameters);
};
