#pragma once

#include <string>

class CProjInfo;

// The password file beside the project file (the project file name with the extension
// "pwm"): the users and the password values of the levels, scrambled.
//
// Not written yet: this routine neither writes nor reads the file. Storing leaves any
// existing password file as it is; loading leaves the users and levels of the project
// information as the project file gave them. Until it is written, users added since the
// project file went to 1.28 are not kept over a save and a load.
//
// Codes: 0 stored or loaded (here: nothing done), 1 the signature is not "USRREF", 2 the
// size or content version is wrong, 4 the file cannot be opened.
int WritePasswordFile(bool store, const std::string& folder, const std::string& projectFile, CProjInfo& info,
                      bool showMessages);
