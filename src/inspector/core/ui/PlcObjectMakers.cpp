/*
 * Registers how the PLC message manager and the driver manager are created and deleted, and
 * supplies the event pump for waits inside a PLC driver. The message manager gets hooks that pass
 * its requests on to the mask, alarm, system function and recipe objects. These hooks look up the
 * global pointers at each call, so a target may be created later or be gone already, and the
 * request then does nothing.
 */
#include "inspector/core/ui/PlcObjectMakers.h"

#include <new>

#include <QCoreApplication>
#include <QEventLoop>

#include "inspector/core/AlarmManager.h"
#include "inspector/core/RuntimeObjectSet.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/plc/ChannelRecords.h"
#include "inspector/plc/DriverManager.h"
#include "inspector/plc/PlcChannels.h"
#include "inspector/plc/PlcDriver.h"
#include "inspector/plc/PlcMessageManager.h"
#include "inspector/plc/PlcMessageWiring.h"
#include "inspector/screen/MaskManager.h"
#include "inspector/screen/RecipeManager.h"
#include "inspector/screen/SystemFunctions.h"

namespace {

constexpr uint16_t kNoTag = 0xFFFF;

SPlcMessageHooks ChannelHooks()
{
    SPlcMessageHooks hooks;
    ConnectChannelLayer(hooks);
    hooks.showMask = [](uint16_t mask) {
        if (g_maskManager != nullptr)
            g_maskManager->ChangeMask(mask, false, 0, 0, kNoTag, 0, kNoTag, false);
    };
    // After the PLC had its error messages read again, it learns whether any is
    // unacknowledged.
    hooks.refreshAlarmIndicator = [] {
        if (g_alarmManager != nullptr)
            g_alarmManager->RefreshPlcErrorFlag(false);
    };
    hooks.runFunction = [](uint16_t code, uint16_t value, bool argument, uint16_t secondValue) {
        if (g_systemFunctions != nullptr)
            g_systemFunctions->ExecutePlcFunction(code, value, argument, secondValue);
    };
    // Without a mask manager no popup counts as open.
    hooks.isPopupOpen = [] { return g_maskManager != nullptr && g_maskManager->Popup().Kind() != 0; };
    // True needs the manager, its handler and at least one recipe; an empty recipe list counts as
    // none.
    hooks.hasRecipes = [] {
        return g_recipeManager != nullptr && g_recipeManager->GetRecipeHandler() != nullptr &&
               g_recipeManager->GetRecipeHandler()->RecipeCount() != 0;
    };
    hooks.recipeRequest = [](int channel, bool load, bool save) {
        if (g_recipeManager != nullptr && g_recipeManager->GetRecipeHandler() != nullptr)
            g_recipeManager->GetRecipeHandler()->ExecutePlcRequest(channel, load, save);
    };
    return hooks;
}

}  // namespace

void InstallPlcObjectMakers()
{
    InstallRuntimeObjectMaker(RuntimeObject::PlcMessageManager,
                              {[] {
                                   // With nothrow a lack of memory gives null, which the maker
                                   // reports as false instead of throwing.
                                   g_plcMessageManager = new (std::nothrow) CPlcMessageManager();
                                   if (g_plcMessageManager == nullptr)
                                       return false;
                                   g_plcMessageManager->SetHooks(ChannelHooks());
                                   // Unlike the hooks, these two links are made once, here: a tag
                                   // image or alarm manager that does not exist yet is not
                                   // connected by this maker.
                                   if (g_tagImage != nullptr)
                                       ConnectTagImageToPlcMessages(*g_tagImage);
                                   if (g_alarmManager != nullptr)
                                       ConnectAlarmsToPlcState(*g_alarmManager);
                                   return true;
                               },
                               [] {
                                   delete g_plcMessageManager;
                                   // Set to null so that the check in the step below holds and a
                                   // repeated delete does nothing.
                                   g_plcMessageManager = nullptr;
                               },
                               [] {
                                   if (g_plcMessageManager != nullptr)
                                       g_plcMessageManager->FreeMessages();
                               }});
    InstallRuntimeObjectMaker(RuntimeObject::DriverManager,
                              {[] {
                                   // The delete step below does not reset the records and channels
                                   // itself, so it is done here, before the new manager exists.
                                   ResetChannelRecords();
                                   ResetPlcChannels();
                                   g_driverManager = new (std::nothrow) CDriverManager();
                                   return g_driverManager != nullptr;
                               },
                               [] {
                                   delete g_driverManager;
                                   g_driverManager = nullptr;
                               },
                               {}});
}

CPlcWaitPump::CPlcWaitPump()
{
    CPlcDriver::InstallMessagePump([] {
        // Input events are held back, not lost: Qt delivers them once events are processed without
        // this flag. Timers still fire during the wait.
        if (QCoreApplication::instance() != nullptr)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
}

CPlcWaitPump::~CPlcWaitPump()
{
    // The pump is set for the driver class as a whole, not for one driver, so the lifetimes of two
    // such objects should not overlap.
    CPlcDriver::InstallMessagePump({});
}
