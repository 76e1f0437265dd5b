#pragma once

#include "platform/SerialDevices.h"

class QComboBox;

// Lists the ports COM1 to COM7 that can be opened now, each under its name with its
// number as item data, and selects the stored port when it is listed, else the first.
// With no port to offer, message 534 is shown. Returns the number of ports listed.
int FillComPortCombo(QComboBox* combo, int storedPort, const platform::SerialSettingLookup& lookup);
