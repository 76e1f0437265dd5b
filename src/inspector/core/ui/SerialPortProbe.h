#pragma once

// The window's check of the serial ports at its creation: COM1 to COM8 are each opened
// and closed at once. When none opens and the project talks to a PLC (online), question
// 32777 asks whether to exit. True when the start goes on; false when the user chose to
// exit.
bool ProbeSerialPorts(bool online);
