#include "designer/model/PasswordFile.h"

int WritePasswordFile(bool store, const std::string& folder, const std::string& projectFile, CProjInfo& info,
                      bool showMessages)
{
    // The file's format comes with its own routine; until then the project file alone is
    // written and read, and nothing of the project information changes here.
    (void)store;
    (void)folder;
    (void)projectFile;
    (void)info;
    (void)showMessages;
    return 0;
}
