#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/MonotonicClock.h"
#include "platform/SerialDevices.h"
#include "platform/SerialPort.h"

class CPanelInfo;
class CTransferOwner;

// The record of one transfer run: the open port, the command of the next frame, the
// chosen transfer rate, the mode and the owner dialog. A local of the dialog's start
// handler.
struct CPanelConnection {
    explicit CPanelConnection(platform::MonotonicClock& clock = platform::SystemMonotonicClock()) : port(clock) {}

    platform::SerialPort port;
    // The two-letter command of the next SendCommand.
    std::string command;
    // The transfer rate announced in every frame and used after the panel's acknowledgement.
    int baudRate = 0;
    // 0 download, 1 source upload, 2 data upload, 3 runtime or firmware file.
    int mode = 0;
    CTransferOwner* downloadDialog = nullptr;
    CTransferOwner* uploadDialog = nullptr;
    CPanelInfo* panelInfo = nullptr;

    // How long one block of a read may take; WaitForAnswer changes it for its answer.
    std::chrono::milliseconds readTimeout{20000};
    // The settings section "Serial Ports" that maps COM numbers to devices.
    platform::SerialSettingLookup portLookup;
    // The display name of a panel file in status lines and reports; the name when unset.
    std::function<std::string(const std::string&)> describeFile;
    // The free bytes of the file system of a folder; the disk's own figure when unset.
    std::function<std::uint64_t(const std::string&)> freeBytes;
    // The folder relative paths of the run start from (the output tree during a download).
    std::string baseFolder;
    // Where the run keeps its own temporary files (the designer's temporary folder).
    std::string tempFolder;
    // The folder whose free space was found too small, named in the report of code 37.
    std::string fullFolder;
};
