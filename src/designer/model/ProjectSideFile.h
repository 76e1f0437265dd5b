#pragma once

#include <string>

class CPrjHelpFile;

// The project's side file: the project folder, the project file name without its
// extension and ".prh". It holds one CPrjHelpFile record and nothing else.
std::string ProjectSideFilePath(const std::string& projectDir, const std::string& projectFile);

// Loads (store false) or stores (store true) the record from or to the side file. A load
// needs an existing, whole file; a missing or damaged one gives 0 and leaves the record as
// it was. A store writes through a temporary file and a rename. 1 when the record was
// loaded or stored.
int SerializeProjectSideFile(const std::string& projectDir, const std::string& projectFile, bool store,
                             CPrjHelpFile& record);
