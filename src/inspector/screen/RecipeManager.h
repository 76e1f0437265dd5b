#pragma once

#include <cstdint>
#include <memory>

#include "inspector/screen/RecipeBackupRestore.h"
#include "inspector/screen/RecipeHandler.h"

class CListObject;
class CRuntimeFile;

// The tenth runtime object: the recipe handler of the loaded project and the recipe backup
// page.
class CRecipeManager {
public:
    CRecipeManager();
    virtual ~CRecipeManager() = default;

    // The recipe section of the project file (count definitions from start to end); 0 when
    // a handler exists already or the section does not read.
    int LoadDefinitions(CRuntimeFile& file, uint32_t start, uint32_t end, uint16_t count);
    void FreeHandler() { m_handler.reset(); }
    CRecipeHandler* GetRecipeHandler() { return m_handler.get(); }
    CRecipeBackupRestore& GetBackupRestore() { return m_backup; }
    bool CheckRecipeFiles();
    // The list object's rows and looks of the recipe lists, and the state signals.
    void ConnectListObject(CListObject& list);

private:
    std::unique_ptr<CRecipeHandler> m_handler;
    CRecipeBackupRestore m_backup;
};

// The recipe handler of the runtime's recipe manager; null while there is no manager or the
// project has no recipes.
CRecipeHandler* RuntimeRecipeHandler();
