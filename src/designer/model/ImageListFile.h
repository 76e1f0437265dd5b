#pragma once

#include <memory>
#include <string>
#include <vector>

class COneBmp;

namespace platform {
class CompileLog;
}

// The image list file: the bitmap numbers of the project's bitmap list with the picture
// file names. The project keeps its bitmap list in the side file "<title>.blt" in this
// format; the compile run writes it and the project load reads it back.
//
// Not written yet: this routine neither writes nor reads the file. Storing writes no file;
// loading leaves the bitmap list as it is (what the project file gave: empty unless the
// file is of version 1.30). Until it is written, a project's bitmap list is not kept over
// a save and a load.
//
// Returns the number of entries stored or read, or -1 when the file cannot be opened (here
// always -1, since no file is opened).
int WriteImageListFile(platform::CompileLog* log, bool store, const std::string& path,
                       std::vector<std::unique_ptr<COneBmp>>& bitmaps, const std::string& extension);
