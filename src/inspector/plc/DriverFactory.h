#pragma once

#include <memory>
#include <string>

class CPlcDriver;

// The driver of a protocol slot, with its settings below the program key and the slot's
// name as device name; null for a slot without a driver.
std::unique_ptr<CPlcDriver> CreateProtocolDriver(int slot, const std::string& programKey,
                                                 const std::string& deviceName);
