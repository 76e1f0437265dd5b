#include "designer/model/ImageListFile.h"

int WriteImageListFile(platform::CompileLog* log, bool store, const std::string& path,
                       std::vector<std::unique_ptr<COneBmp>>& bitmaps, const std::string& extension)
{
    // The file's format comes with its own routine; until then no file is opened and the
    // list keeps its entries.
    (void)log;
    (void)store;
    (void)path;
    (void)bitmaps;
    (void)extension;
    return -1;
}
