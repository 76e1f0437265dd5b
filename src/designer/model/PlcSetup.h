#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "designer/model/OneBaud.h"
#include "designer/model/OnePanel.h"
#include "designer/model/OnePlc.h"
#include "designer/model/OneQdx.h"
#include "designer/model/Version.h"
#include "platform/Serializable.h"

namespace platform {
class CompileLog;
}

// The PLC and panel catalogue PLCSETUP.CFG: every PLC the panels talk to and every panel
// type, with the baud rates and the bus entries (names of the panel's PLC interfaces).
// One instance lives in the application; it is read once at start and then only looked
// up. Projects name its entries by number: a connection its PLC id, the project its
// panel type.
class CPlcSetup : public platform::Serializable {
    VANTREL_SERIALIZABLE(CPlcSetup)

    // The only version read and written.
    static constexpr uint16_t kMajor = 1;
    static constexpr uint16_t kMinor = 30;

    CPlcSetup() = default;
    ~CPlcSetup() override;
    CPlcSetup(const CPlcSetup&) = delete;
    CPlcSetup& operator=(const CPlcSetup&) = delete;

    // Reads the file (found whatever the case of its name): 0 read; -1 it cannot be read
    // or is damaged, and the catalogue stays as it was; -2 a version other than 1.30,
    // every list is then empty and GetVersion holds the file's version (for message 33162).
    int LoadPlcSetup(const std::string& path);
    // Writes the catalogue as version 1.30: 1 written, 0 when the file cannot be written
    // (nothing is shown; the catalogue tool reports it). The designer never writes it.
    int Save(const std::string& path);
    // Version, nine reserved values, baud rates, PLCs, reserved texts, panels, bus
    // entries. Loading a version other than 1.30 stops after the version record.
    void Serialize(platform::Archive& archive) override;

    const CVersion& GetVersion() const { return m_version; }
    bool IsVersionOk() const { return m_versionOk != 0; }
    // What the designer needs to run: a PLC with its five parameter definitions and a
    // panel type.
    bool HasRequiredEntries() const;

    // The PLC with that id, the last one when several have it. None has it: the first
    // PLC (nullptr without PLCs), after message 33044 with the connection index, into the
    // log as an error when one is given, else in a message box.
    const COnePlc* FindPlcById(int plcId, int index, platform::CompileLog* log = nullptr) const;
    // The first PLC whose name equals the text ignoring case: 1 with the PLC and its
    // index; 0 and nullptr otherwise.
    int FindPlcByName(const std::string& name, const COnePlc** plc, int* index = nullptr) const;
    // The index of the first PLC with that id, -1 when none.
    int FindPlcIndexById(int plcId) const;
    // The first panel of that type number, the first baud entry of that id, the first
    // bus entry of that interface number; nullptr when none.
    const COnePanel* FindPanelByType(int panelType) const;
    const COneBaud* FindBaudById(int baudId) const;
    const COneQdx* FindBusEntry(int interfaceNumber) const;
    // The display name of the bus entry of the PLC's interface; empty when none.
    std::string GetInterfaceName(const COnePlc& plc) const;

    const std::vector<std::unique_ptr<COnePlc>>& GetPlcs() const { return m_plcs; }
    const std::vector<std::unique_ptr<COnePanel>>& GetPanels() const { return m_panels; }
    const std::vector<std::unique_ptr<COneBaud>>& GetBauds() const { return m_bauds; }
    const std::vector<std::unique_ptr<COneQdx>>& GetBusEntries() const { return m_busEntries; }

    // Filling a catalogue (the catalogue tool and tests).
    void AddPlc(std::unique_ptr<COnePlc> plc) { m_plcs.push_back(std::move(plc)); }
    void AddPanel(std::unique_ptr<COnePanel> panel) { m_panels.push_back(std::move(panel)); }
    void AddBaud(std::unique_ptr<COneBaud> baud) { m_bauds.push_back(std::move(baud)); }
    void AddBusEntry(std::unique_ptr<COneQdx> entry) { m_busEntries.push_back(std::move(entry)); }

    std::array<int32_t, 9> m_reserved = {};
    std::vector<std::string> m_reservedTexts;

private:
    void TakeContents(CPlcSetup& other);

    CVersion m_version{kMajor, kMinor};
    int32_t m_versionOk = 0;
    // Only version 1.30 is accepted; set once and never changed.
    int32_t m_strictCheck = 1;
    std::vector<std::unique_ptr<COneQdx>> m_busEntries;
    std::vector<std::unique_ptr<COneBaud>> m_bauds;
    std::vector<std::unique_ptr<COnePlc>> m_plcs;
    std::vector<std::unique_ptr<COnePanel>> m_panels;
};
