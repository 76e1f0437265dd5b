/*
 * Owns at most one recipe handler, built from the project's recipe section, and routes the list
 * object's callbacks to it and to the backup page. The callbacks capture this manager and test the
 * handler on every call, so the handler can be freed and loaded again while the list stays
 * connected. The manager itself has to outlive the list's use of them.
 */
#include "inspector/screen/RecipeManager.h"

#include <new>
#include <vector>

#include "inspector/core/RecipeFileChecker.h"
#include "inspector/core/RuntimeFile.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/TagImage.h"
#include "inspector/screen/ListObject.h"

CRecipeManager::CRecipeManager() = default;

int CRecipeManager::LoadDefinitions(CRuntimeFile& file, uint32_t start, uint32_t end, uint16_t count)
{
    // A loaded handler is never replaced: a second load returns 0 and leaves it untouched until
    // FreeHandler has run.
    if (m_handler)
        return 0;
    m_handler.reset(new (std::nothrow) CRecipeHandler());
    if (!m_handler)
        return 0;
    // An empty range counts as success and keeps a handler without definitions.
    if (end <= start)
        return 1;
    std::vector<uint8_t> section;
    if (!file.ReadAllocAt(section, end - start, start) || !m_handler->LoadDefinitions(section, count)) {
        // Dropping the half-loaded handler lets a later call pass the check at the top.
        m_handler.reset();
        return 0;
    }
    return 1;
}

bool CRecipeManager::CheckRecipeFiles()
{
    return CRecipeFileChecker().CheckAll();
}

void CRecipeManager::ConnectListObject(CListObject& list)
{
    SListObjectHooks& hooks = list.Hooks();
    hooks.fill = [this](uint16_t kind, int16_t index) {
        if (kind == listkind::RecipeFiles)
            return m_backup.FillRecipeFileList();
        if (kind == listkind::RecipeRecords || kind == listkind::RecipeNaming || kind == listkind::RecipeMarked)
            return m_handler != nullptr && m_handler->FillRecordList(kind, index);
        return false;
    };
    // Without a list object the area has right and bottom at -1, an empty rectangle.
    hooks.listArea = [this](uint16_t kind, int16_t) {
        if (kind == listkind::RecipeNaming && m_handler != nullptr)
            return m_handler->GetObjectRect();
        return g_listObject != nullptr ? g_listObject->GetListArea() : PanelRect{0, 0, -1, -1};
    };
    hooks.rowStyle = [this](int16_t index, int row) {
        // The list popup of a field-style recipe shows the project's list colours.
        if (m_handler == nullptr || g_listObject == nullptr || g_listObject->GetListKind() != listkind::RecipeNaming)
            return g_listObject != nullptr ? g_listObject->SystemStyle() : STextStyle{};
        return m_handler->GetListItemAttributes(index, row);
    };
    hooks.noteRecipeChange = [](int16_t index) {
        if (g_tagImage != nullptr)
            g_tagImage->NoteChange(CTagImage::kRecipeChanged, static_cast<uint16_t>(index), false);
    };
    hooks.recipeObjectShown = [this](int16_t index) {
        return m_handler != nullptr && m_handler->FindRecipeObject(index, false);
    };
}

CRecipeHandler* RuntimeRecipeHandler()
{
    return g_recipeManager != nullptr ? g_recipeManager->GetRecipeHandler() : nullptr;
}
