#pragma once

#include <string>

// The start-up and the cycle of the runtime. The window calls them through CRuntimeTicker;
// the work of the other parts goes through the installed CRuntimeParts.

// Before the window exists: the objects, the base folder from the working folder (the
// tree's runtime folder), the folders, the system texts, the version check, the project
// file and its header.
bool RuntimePreInit(const std::string& workingFolder);
// A start whose parameter cannot be the project file ends in its place: system message 17
// with the parameter as a fatal error, shown by the runtime objects' graphics before any
// folder or file is made. Always false; the caller destroys the objects.
bool RefuseStartParameter(const std::string& parameter);
// The first tick: retentive memory, system texts, the project, the channels, the entry
// mask. False ends the runtime.
bool RuntimeInit();
// Every later tick; false ends the runtime (the quit character was set).
bool RuntimeCycle();

void CheckInactivity();
void AdvanceTouchRepeat();
void RestoreSystemWindowPositions();
void SetStartupLogMode(bool on);
bool IsOnline();

// The panel's serial number text on the PC.
inline constexpr char kPcSerialNumber[] = "PC";
