#pragma once

#include <string>

// Names of the project's files (masks, pictures) are kept in lower case and then compared
// exactly. Only the ASCII letters are folded: the names may be bytes of a code page or
// UTF-8 from the file system, and folding any other byte could break either encoding.
std::string LowerCaseName(const std::string& name);
