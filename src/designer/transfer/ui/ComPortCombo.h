#pragma once

#include "platform/SerialDevices.h"

class QComboBox;

// Lists the ports COM1 to COM7 that can be opened now, each under its name and the device
// it stands for, with its number as item data, and selects the stored port when it is
// listed, else the first. With no port to offer, message 534 is shown. Returns the number
// of ports listed. The present devices come from the source (the machine's when empty).
int FillComPortCombo(QComboBox* combo, int storedPort, const platform::SerialSettingLookup& lookup,
                     const platform::SerialDeviceSource& source = {});
