#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "inspector/plc/DriverFactory.h"
#include "inspector/plc/PlcDriver.h"

// Protocol slots; slots 1 and 3 are never selected (their protocols use 0 and 2).
inline constexpr int kProtocolSlotCount = 6;
inline constexpr int kSlotDrav = 0;
inline constexpr int kSlotDravMp = 1;
inline constexpr int kSlotKeltra = 2;
inline constexpr int kSlotKeltra716 = 3;
inline constexpr int kSlotKx2 = 4;
inline constexpr int kSlotOqe = 5;

// The slot names, each with its trailing blank: shown in the communication dialog and
// naming the settings keys of the drivers.
inline constexpr const char* kProtocolSlotNames[kProtocolSlotCount] = {
    "DRAV 1.10 (COM) ",       "DRAV MP 1.10 (COM) ", "KELTRA 7xx 1.00 (COM) ",
    "KELTRA 716 1.00 (COM) ", "KX2 1.00 (COM) ",     "OQE 1.00 (COM) ",
};

// Bit 2 of a channel's flags chooses the OQE slot whatever the protocol code.
inline constexpr int kFlagOqeDriver = 0x04;

struct CProtocolSlot {
    std::string name;
    std::unique_ptr<CPlcDriver> driver;
    int opened = 0;
    int openResult = 0;
    int protocolCode = 0;
};

// The PC's serial PLC protocols behind one object: six slots, one of them active, and
// the driver of each. The forwarders reach the driver of the slot the last OpenChannel
// selected.
class CDriverManager {
public:
    // Makes the driver of a slot; tests give their own.
    using DriverFactoryFunction =
        std::function<std::unique_ptr<CPlcDriver>(int slot, const std::string& programKey, const std::string& name)>;

    explicit CDriverManager(DriverFactoryFunction factory = CreateProtocolDriver);
    ~CDriverManager();
    CDriverManager(const CDriverManager&) = delete;
    CDriverManager& operator=(const CDriverManager&) = delete;

    void DeleteDrivers();
    // False for a protocol without a slot; the slot is then unchanged.
    static bool SelectSlot(int protocol, int flags, int& slot);
    // True when the driver is ready.
    bool OpenChannel(int channel, int flags, int protocol, int station, int baudByte, uint8_t f, uint8_t g,
                     uint8_t h, uint8_t l);
    bool CreateDriver(int channel, int flags, int protocol, int station, int baud, uint8_t f, uint8_t g, uint8_t h,
                      uint8_t l);

    uint8_t GetDriverVersion(int channel);
    void WriteStatusText(int channel);
    void WriteDriverName(int channel);
    bool StartWrite(int channel, int cardSelect);
    bool StartRead(int channel, int cardSelect);
    bool Complete(int channel);
    int SendCommand(int channel, const std::string& command, std::string& reply);
    // False without a step while the active driver backs off; otherwise one step, true.
    bool Poll(int channel);

    static bool IsPcProtocol(int code) { return code >= 100 && code <= 105; }
    // The baud code of the port for a baud byte of the channel table.
    static int BaudCodeOfByte(int baudByte);
    std::string GetProtocolName(int slot) const;

    int GetActiveSlot() const { return m_activeSlot; }
    const CProtocolSlot& GetSlot(int slot) const { return m_slots[static_cast<std::size_t>(slot)]; }
    CPlcDriver* ActiveDriver() const { return m_slots[static_cast<std::size_t>(m_activeSlot)].driver.get(); }

private:
    DriverFactoryFunction m_factory;
    int m_activeSlot = 0;
    std::array<CProtocolSlot, kProtocolSlotCount> m_slots;
};
