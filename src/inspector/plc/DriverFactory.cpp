/*
 * Turns a slot number into a new driver object, which the caller owns. Nothing is opened here;
 * that takes a later OpenChannel on the driver.
 */
#include "inspector/plc/DriverFactory.h"

#include "inspector/plc/DravDriver.h"
#include "inspector/plc/DriverManager.h"
#include "inspector/plc/KeltraDriver.h"
#include "inspector/plc/OqeDriver.h"
#include "inspector/plc/PlcDriver.h"

std::unique_ptr<CPlcDriver> CreateProtocolDriver(int slot, const std::string& programKey,
                                                 const std::string& deviceName)
{
    (void)programKey;
    (void)deviceName;
    switch (slot) {
    case kSlotDrav: return std::make_unique<CDravDriver>(programKey, deviceName);
    case kSlotKeltra: return std::make_unique<CKeltraDriver>(programKey, deviceName);
    case kSlotOqe: return std::make_unique<COqeDriver>(programKey, deviceName);
    // Slots that have a name but no driver, such as kSlotKx2, end here, and
    // CDriverManager::CreateDriver then reports failure.
    default:
        return nullptr;
    }
}
