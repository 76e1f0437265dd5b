/*
 * Lists the recipe files of the data folder and walks the page through numbered steps. Start and
 * Continue set m_state, draw popup 103 and pause with Wait between steps. Close puts the state
 * back to 0 from 3 or 6, the two values at which they leave it.
 */
#include "inspector/screen/RecipeBackupRestore.h"

#include <string>
#include <vector>

#include "inspector/core/ProjectFolders.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/screen/GraphicInterface.h"
#include "inspector/screen/ListObject.h"
#include "inspector/screen/MaskManager.h"
#include "inspector/screen/PopupWindow.h"
#include "platform/Files.h"

namespace {

constexpr int kListWindow = 102;
constexpr int kBootPage = 103;
constexpr int kWaitMs = 3000;
constexpr char kPageTitle[] = "Recipe Backup / Restore";

}  // namespace

bool CRecipeBackupRestore::FillRecipeFileList()
{
    CListObject* list = g_listObject;
    // The list is left alone while a popup other than the list window is up, or while the list is
    // already open.
    const bool otherPopup =
        g_maskManager != nullptr && g_maskManager->Popup().Kind() != 0 && g_maskManager->Popup().Kind() != kListWindow;
    if (list == nullptr || otherPopup || list->IsOpen())
        return false;
    // Both patterns feed one list, the .TAB names before the .ACT names; folders are passed over.
    std::vector<std::string> names;
    for (const char* pattern : {"*.TAB", "*.ACT"})
        for (const platform::FolderEntry& entry : platform::ListMatching(RuntimePath(kDataFolder), pattern))
            if (entry.kind == platform::EntryKind::File)
                names.push_back(entry.name);
    list->SetMarkCharacter('*');
    if (!list->AllocItems(listkind::RecipeFiles, -1, static_cast<int>(names.size()), 0))
        return false;
    for (size_t i = 0; i < names.size(); ++i)
        list->Items()[i].SetName(names[i]);
    return true;
}

void CRecipeBackupRestore::ToggleFileMark(int row)
{
    CListObject* list = g_listObject;
    ListItem* item = list != nullptr ? list->Item(row) : nullptr;
    if (item == nullptr)
        return;
    // A mark is either 0 or the list's mark character, here '*', so a second call on the same row
    // takes it off again.
    item->mark = item->mark != 0 ? 0 : list->GetMarkCharacter();
    item->flags |= ListItem::kFlagMarkChanged;
}

void CRecipeBackupRestore::Wait() const
{
    if (g_graphic != nullptr)
        g_graphic->Delay(kWaitMs);
}

void CRecipeBackupRestore::RedrawPage() const
{
    if (g_maskManager == nullptr)
        return;
    CPopupWindow& popup = g_maskManager->Popup();
    popup.DrawPopupTitle(popup.Kind() == kBootPage);
    popup.DrawPopupKeys(popup.Kind() == kBootPage);
}

void CRecipeBackupRestore::Start()
{
    m_state = 1;
    if (g_maskManager != nullptr) {
        g_maskManager->Popup().SetEnteredText(kPageTitle);
        g_maskManager->Popup().OpenPopupWindow(kBootPage, 0, true);
    }
    Wait();
    if (g_listObject != nullptr)
        g_listObject->FreeItems();
    m_state = 3;
    if (g_maskManager != nullptr)
        g_maskManager->Popup().OpenPopupWindow(kBootPage, 0, true);
}

void CRecipeBackupRestore::Continue()
{
    // After Start the state is 3, so the first Continue goes through 4 to 6. The next one finds 6,
    // starts over with 1 and 2, and ends at 3.
    if (m_state == 3) {
        m_state = 4;
        RedrawPage();
        Wait();
        m_state = 6;
    } else {
        m_state = 1;
        Wait();
        m_state = 2;
        if (g_listObject != nullptr)
            g_listObject->FreeItems();
        m_state = 3;
    }
    RedrawPage();
}

void CRecipeBackupRestore::Close()
{
    // In the other states the call changes nothing.
    if (m_state == 3 || m_state == 6)
        m_state = 0;
}
