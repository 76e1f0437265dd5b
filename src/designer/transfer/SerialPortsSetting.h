#pragma once

#include "designer/base/Profile.h"
#include "platform/SerialDevices.h"

// The designer's "Serial Ports" section ("COM1=/dev/ttyUSB0"), read at each look-up so a
// changed setting counts at once.
platform::SerialSettingLookup SerialPortsSetting(const platform::Profile& profile);
