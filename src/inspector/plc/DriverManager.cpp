/*
 * Chooses a serial protocol driver for a channel, creates it on opening and passes the channel's
 * calls on to it. OpenChannel comes first: it maps the protocol code and flags to a slot, makes
 * that slot the active one and has CreateDriver build and open the driver. The other calls go to
 * the active slot's driver and give a failure value or do nothing while it has none. A slot owns
 * its driver until DeleteDrivers or the destructor releases it.
 */
#include "inspector/plc/DriverManager.h"

#include <utility>

#include "inspector/plc/SerialPort.h"

namespace {

constexpr int kProtocolCodes[kProtocolSlotCount] = {100, 101, 102, 102, 104, 105};

// Line codes every driver opens with: no parity, eight data bits, no handshake; KELTRA
// runs with two stop bits, the others with one.
constexpr int kPortNumber = 1;
constexpr int kNoParity = 0;
constexpr int kEightDataBits = 3;
constexpr int kOneStopBit = 0;
constexpr int kTwoStopBits = 4;
constexpr int kNoHandshake = 0;

}  // namespace

CDriverManager::CDriverManager(DriverFactoryFunction factory) : m_factory(std::move(factory))
{
    for (int slot = 0; slot < kProtocolSlotCount; ++slot) {
        m_slots[static_cast<std::size_t>(slot)].name = kProtocolSlotNames[slot];
        m_slots[static_cast<std::size_t>(slot)].protocolCode = kProtocolCodes[slot];
    }
}

CDriverManager::~CDriverManager()
{
    DeleteDrivers();
}

void CDriverManager::DeleteDrivers()
{
    for (CProtocolSlot& slot : m_slots)
        slot.driver.reset();
}

// The flag is tested before the protocol, so it wins even over a code that has a slot. Codes 101
// and 103 share the slots of 100 and 102.
bool CDriverManager::SelectSlot(int protocol, int flags, int& slot)
{
    if (flags & kFlagOqeDriver)
        slot = kSlotOqe;
    else if (protocol == 100 || protocol == 101)
        slot = kSlotDrav;
    else if (protocol == 102 || protocol == 103)
        slot = kSlotKeltra;
    else if (protocol == 104)
        slot = kSlotKx2;
    else
        return false;
    return true;
}

int CDriverManager::BaudCodeOfByte(int baudByte)
{
    switch (baudByte) {
    case 17: return 7;
    case 18: return 0;
    case 25: return 4;
    case 36: return 1;
    case 56: return 5;
    case 72: return 2;
    case 87: return 6;
    // A byte that is not listed gets code 3 rather than an error.
    default: return 3;
    }
}

bool CDriverManager::OpenChannel(int channel, int flags, int protocol, int station, int baudByte, uint8_t f,
                                 uint8_t g, uint8_t h, uint8_t l)
{
    // The OQE driver sends the baud byte itself in its log-on.
    const int baud = (flags & kFlagOqeDriver) ? baudByte : BaudCodeOfByte(baudByte);
    // An unknown protocol leaves m_activeSlot alone, so the calls keep going to the driver chosen
    // before.
    if (!SelectSlot(protocol, flags, m_activeSlot))
        return false;
    CProtocolSlot& slot = m_slots[static_cast<std::size_t>(m_activeSlot)];
    slot.opened = 1;
    // Only the upper four flag bits go on to the driver; the bit that chooses the OQE slot has
    // done its work by now.
    slot.openResult = CreateDriver(channel, flags & 0xF0, protocol, station, baud, f, g, h, l) ? 1 : 0;
    return slot.openResult != 0;
}

bool CDriverManager::CreateDriver(int channel, int flags, int protocol, int station, int baud, uint8_t f,
                                  uint8_t g, uint8_t h, uint8_t l)
{
    CProtocolSlot& slot = m_slots[static_cast<std::size_t>(m_activeSlot)];
    // A driver already in the slot is neither replaced nor opened again: this open fails, and
    // DeleteDrivers must run before the slot can be opened anew.
    if (slot.driver)
        return false;
    // The test of m_factory matters because calling an empty std::function throws; here it just
    // means no driver.
    slot.driver = m_factory ? m_factory(m_activeSlot, kInspectorProgramKey, slot.name) : nullptr;
    if (!slot.driver)
        return false;
    const int stopBits = m_activeSlot == kSlotKeltra ? kTwoStopBits : kOneStopBit;
    // When the port does not open, the driver still stays in its slot, so its status text can be
    // asked for.
    return slot.driver->OpenChannel(channel, flags, protocol, station, baud, f, g, h, l, kPortNumber, kNoParity,
                                    kEightDataBits, stopBits, kNoHandshake) == kStatusReady;
}

uint8_t CDriverManager::GetDriverVersion(int /*channel*/)
{
    CPlcDriver* driver = ActiveDriver();
    return driver ? driver->GetVersion() : 0;
}

void CDriverManager::WriteStatusText(int channel)
{
    if (CPlcDriver* driver = ActiveDriver())
        driver->WriteStatusText(channel);
}

void CDriverManager::WriteDriverName(int channel)
{
    if (CPlcDriver* driver = ActiveDriver())
        driver->WriteDriverName(channel);
}

bool CDriverManager::StartWrite(int channel, int cardSelect)
{
    CPlcDriver* driver = ActiveDriver();
    return driver && driver->StartWrite(channel, cardSelect);
}

bool CDriverManager::StartRead(int channel, int cardSelect)
{
    CPlcDriver* driver = ActiveDriver();
    return driver && driver->StartRead(channel, cardSelect);
}

bool CDriverManager::Complete(int channel)
{
    CPlcDriver* driver = ActiveDriver();
    return driver && driver->Complete(channel);
}

int CDriverManager::SendCommand(int channel, const std::string& command, std::string& reply)
{
    CPlcDriver* driver = ActiveDriver();
    // Without a driver the reply is left untouched and the code is the one for a missing
    // connection.
    return driver ? driver->SendCommand(channel, command, reply) : kStatusConnection;
}

bool CDriverManager::Poll(int channel)
{
    CPlcDriver* driver = ActiveDriver();
    if (!driver || driver->IsBackingOff())
        return false;
    // The driver's own result is dropped; true says only that a step was made, and errors show in
    // the driver's status.
    driver->Poll(channel);
    return true;
}

std::string CDriverManager::GetProtocolName(int slot) const
{
    // The range is tested before the cast, as a negative slot would become a huge index.
    return slot >= 0 && slot < kProtocolSlotCount ? m_slots[static_cast<std::size_t>(slot)].name : std::string();
}
