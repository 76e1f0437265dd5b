/*
 * Creates and destroys the runtime's global objects through a table with one maker for each
 * RuntimeObject. InstallCoreObjectMakers fills in the core entries, and InstallRuntimeObjectMaker
 * sets or replaces a single one. Creation follows the order of the enumeration, while destruction
 * first releases in that order and then destroys in kRemovalOrder. The makers must be installed
 * before creation and stay until destruction, because they also hold the destroy functions.
 */
#include "inspector/core/RuntimeObjectSet.h"

#include <array>
#include <new>

#include "inspector/core/AlarmWiring.h"
#include "inspector/core/PcSystemServices.h"
#include "inspector/core/Project.h"
#include "inspector/core/RetentiveStore.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/SramAccess.h"
#include "inspector/core/SramHistoryStore.h"
#include "inspector/core/TagImage.h"
#include "inspector/core/TrendArchiveWiring.h"
#include "inspector/core/UserManager.h"

namespace {

constexpr size_t kObjectCount = static_cast<size_t>(RuntimeObject::Count);

std::array<RuntimeObjectMaker, kObjectCount>& Makers()
{
    // The table is made on first use, so it exists whenever a maker is installed, even during
    // static initialization.
    static std::array<RuntimeObjectMaker, kObjectCount> makers;
    return makers;
}

RuntimeObjectMaker& MakerOf(RuntimeObject object)
{
    return Makers()[static_cast<size_t>(object)];
}

// The order in which the objects are removed, which is not that of their creation.
constexpr RuntimeObject kRemovalOrder[] = {
    RuntimeObject::SramAccess,         RuntimeObject::MaskManager,       RuntimeObject::AlarmManager,
    RuntimeObject::SystemFunctions,    RuntimeObject::TrendArchiveHolder, RuntimeObject::RecipeManager,
    RuntimeObject::UserManager,        RuntimeObject::RetentiveStore,    RuntimeObject::SramHistory,
    RuntimeObject::PrinterManager,     RuntimeObject::Project,           RuntimeObject::ListObject,
    RuntimeObject::TagImage,           RuntimeObject::PlcMessageManager, RuntimeObject::Graphic,
    RuntimeObject::SystemServices,     RuntimeObject::DriverManager,
};

}  // namespace

void InstallRuntimeObjectMaker(RuntimeObject object, RuntimeObjectMaker maker)
{
    MakerOf(object) = std::move(maker);
}

void InstallCoreObjectMakers()
{
    InstallRuntimeObjectMaker(RuntimeObject::SystemServices, MakerFor<CSystemServices, CPcSystemServices>(g_systemServices));
    InstallRuntimeObjectMaker(RuntimeObject::SramHistory, MakerFor<CSramHistoryStore, CSramHistoryStore>(g_sramHistory));
    InstallRuntimeObjectMaker(RuntimeObject::RetentiveStore,
                              MakerFor<CRetentiveStoreBase, CRetentiveStore>(g_retentiveStore));
    InstallRuntimeObjectMaker(RuntimeObject::SramAccess, MakerFor<CSramAccess, CSramAccess>(g_sramAccess));
    InstallRuntimeObjectMaker(RuntimeObject::UserManager, MakerFor<CUserManager, CUserManager>(g_userManager));
    InstallRuntimeObjectMaker(RuntimeObject::AlarmManager, AlarmManagerMaker());
    InstallRuntimeObjectMaker(RuntimeObject::TrendArchiveHolder, TrendArchiveHolderMaker());
    // The standard maker supplies the destroy function; create and release are replaced below.
    RuntimeObjectMaker project = MakerFor<CProject, CProject>(g_project);
    project.create = [] {
        g_project = new (std::nothrow) CProject();
        if (g_project == nullptr)
            return false;
        // The logged-in user keeps the language chosen while logged in.
        SLanguageChangeHooks hooks;
        // The user manager is tested when the language changes and not when the hook is set, since
        // it need not exist at either time.
        hooks.setUserLanguage = [](int language) {
            if (g_userManager != nullptr)
                g_userManager->SetUserLanguage(language);
        };
        g_project->SetLanguageChangeHooks(std::move(hooks));
        return true;
    };
    // The unloading happens in the release pass, before any object is destroyed. The test is
    // needed because release also runs when creation stopped before the project.
    project.release = [] {
        if (g_project != nullptr)
            g_project->Unload();
    };
    InstallRuntimeObjectMaker(RuntimeObject::Project, std::move(project));
    RuntimeObjectMaker tagImage = MakerFor<CTagImage, CTagImage>(g_tagImage);
    tagImage.create = [] {
        g_tagImage = new (std::nothrow) CTagImage();
        if (g_tagImage == nullptr)
            return false;
        // The new image is connected to the alarms as part of its creation, so it is never in use
        // without them.
        ConnectTagImageToAlarms(*g_tagImage);
        return true;
    };
    InstallRuntimeObjectMaker(RuntimeObject::TagImage, std::move(tagImage));
}

void RemoveRuntimeObjectMakers()
{
    // Once the table is empty, creating and destroying do nothing, so this must come after
    // DestroyRuntimeObjects.
    Makers() = {};
}

bool CreateRuntimeObjects()
{
    // Entries without a create function are skipped. The first failure stops the loop and leaves
    // the objects made so far for DestroyRuntimeObjects.
    for (RuntimeObjectMaker& maker : Makers())
        if (maker.create && !maker.create())
            return false;
    return true;
}

int DestroyRuntimeObjects()
{
    for (RuntimeObjectMaker& maker : Makers())
        if (maker.release)
            maker.release();
    // Only objects listed in kRemovalOrder are destroyed, so a new enumerator needs an entry there
    // too.
    for (RuntimeObject object : kRemovalOrder)
        if (MakerOf(object).destroy)
            MakerOf(object).destroy();
    return 1;
}
