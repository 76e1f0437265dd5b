#pragma once

#include <string>
#include <vector>

class CFuncs;
class CPlcSetup;
class COnePanel;

// The lines of the About box, in order: the program's version, the versions of the
// project file, language text files, mask files, the two catalogues as read, the
// language table, and the panel runtime with the compiled file format. Columns are
// separated by tabs. Without a panel the runtime is "NVKW".
std::vector<std::string> GetAboutLines(const CFuncs& funcs, const CPlcSetup& plcSetup, const COnePanel* panel);

// The panel's PC runtime file name without its extension, in capitals; "NVKW" without
// a panel.
std::string GetRuntimeDisplayName(const COnePanel* panel);
