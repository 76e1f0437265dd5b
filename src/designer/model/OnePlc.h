#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "designer/model/OneParamDef.h"
#include "designer/model/OneSyntax.h"
#include "designer/model/PlcAddress.h"
#include "platform/Serializable.h"

class COneLink;
class COnePanel;

// One PLC of the catalogue: its address syntaxes and allowed block lengths, its driver,
// the connection parameters and baud rates it offers, the interface and protocol it is
// reached by, and the values the compiler puts into the channel table.
class COnePlc : public platform::Serializable {
    VANTREL_SERIALIZABLE(COnePlc)

    // Flags: bit 3 not offered in the PLC list, bit 4 takes a parameter script, bit 5
    // control and status blocks take every length up to their own.
    static constexpr uint32_t kFlagNotOffered = 1u << 3;
    static constexpr uint32_t kFlagParameterScript = 1u << 4;
    static constexpr uint32_t kFlagEveryControlLength = 1u << 5;
    static constexpr int kParamDefCount = 5;
    // The parameter definitions in their fixed order.
    static constexpr int kStationA = 0;
    static constexpr int kStationB = 1;
    static constexpr int kMode = 2;
    static constexpr int kParam1 = 3;
    static constexpr int kParam2 = 4;
    // The driver file that names no separate driver.
    static constexpr const char* kNoDriverFile = "EPROM.BIN";

    // A new PLC: five parameter definitions labelled "not used".
    COnePlc();
    ~COnePlc() override;
    COnePlc(const COnePlc& other);
    COnePlc& operator=(const COnePlc& other);
    // A record about to be read: no parameter definitions until the file gives them.
    static std::unique_ptr<COnePlc> CreateForLoad();

    // Syntaxes; name, driver file, information text; block-length mask (8 bytes); display
    // number, reserved value, slot option 1, interface generation, slot option 2, protocol
    // code, protocol value, PLC id; baud selectable and five more ints; baud ids;
    // interface number; flags, length table; nine texts (written empty); parameter
    // definitions. After a load the driver file is its bare name's part before the first
    // period followed by ".BIN".
    void Serialize(platform::Archive& archive) override;

    bool IsOffered() const { return (m_flags & kFlagNotOffered) == 0; }
    bool TakesParameterScript() const { return (m_flags & kFlagParameterScript) != 0; }
    bool OffersEveryControlLength() const { return (m_flags & kFlagEveryControlLength) != 0; }
    // Whether the driver file names a file the compiler copies (not "EPROM.BIN").
    bool HasDriverFile() const;
    // The definition 0 to 4 (kStationA ...); nullptr when the PLC has fewer.
    const COneParamDef* GetParamDef(int index) const;

    // Length in bytes of the PLC's date/time and control blocks and its kind value (1: the
    // button's set-only option is offered). Kept in the ints after baud selectable, which
    // the format reserves and other readers skip.
    int32_t GetDateTimeLength() const { return m_dateTimeLength; }
    int32_t GetControlLength() const { return m_controlLength; }
    int32_t GetPlcKind() const { return m_plcKind; }

    // The address check. The text is read against the syntaxes of the data-block type's
    // unit in catalogue order until one matches; a block length (in units of the address
    // unit) and, when given, the connection's limits are checked on the block field.
    // Returns 1 when the address is valid and replaces the text by its canonical form,
    // else 0. The result code is the highest code met (AddressCode), also on success; the
    // outs give the minimum, maximum and step of the field that failed, the matching
    // syntax's index and format, and the field values of the last syntax tried.
    int ParsePlcAddress(std::string& address, int blockType, int blockLength, int* resultCode,
                        int* failedMinimum = nullptr, int* failedMaximum = nullptr, int* failedStep = nullptr,
                        int* syntaxIndex = nullptr, std::string* syntaxFormat = nullptr,
                        AddressFields* fieldValues = nullptr, const COneLink* link = nullptr) const;
    // The field checks of one syntax whose shape matched: range, block fit and limit,
    // step. Clears the found flag at the first failure and returns the raised code.
    int CheckAddressFields(int resultCode, const COneSyntax& syntax, bool& found, int blockLength, int blockType,
                           const COneLink* link, const AddressFields& fields, std::array<bool, kAddressFieldCount>& valid,
                           int* failedMinimum, int* failedMaximum, int* failedStep, int fieldCount) const;
    // The display text of the ordinal-th syntax (from 0) of the unit at or after the start
    // index, "%%" shown as "%"; the start index becomes that syntax's index. None: empty
    // with a start index, else text 33093 (fallback) or 33006.
    std::string FormatSyntaxText(int unit, bool fallback, int* startIndex, int ordinal) const;

    // The largest block in bytes the connection allows: 2n + 2 for the highest bit n of
    // the mask, then limited by parameter definitions 3 and 4 with the connection's
    // parameters 1 and 2.
    int MaxBlockLength(const COneLink& link) const;
    // A new connection's parameters: baud id 0, the five definitions' defaults (0 for one
    // not used), no script. Returns 1.
    int ApplyDefaultParams(COneLink& link) const;
    // Whether the PLC's interface is one of the COMDRV entries of the interface table.
    int IsComdrvInterface() const;
    // Whether the panel allows this PLC's protocol on its system port: 1 off COMDRV;
    // protocols 100 to 105 need a system port, 106 to 109 one and the panel's support
    // bit; other protocols 0. No panel has no system port.
    int CheckComdrvLinkOption(const COnePanel* panel) const;

    std::vector<std::unique_ptr<COneSyntax>> m_syntaxes;
    std::string m_name;
    std::string m_driverFile;
    std::string m_infoText;
    int32_t m_plcId = 0;
    // Bit n allows data blocks of 2n + 2 bytes.
    uint64_t m_blockLengthMask = 0;
    int32_t m_displayNumber = 1;
    int32_t m_reservedValue = 1;
    int32_t m_slotOption1 = 0;
    // Hundred times the generation of the panel interface ("HLT 2.x" is 200).
    int32_t m_interfaceGeneration = 100;
    int32_t m_slotOption2 = 0;
    int32_t m_protocolCode = 1;
    int32_t m_protocolValue = 1;
    // Index of the interface table and key of the bus entries, 0 to 15.
    int32_t m_interface = 0;
    int32_t m_baudSelectable = 0;
    int32_t m_dateTimeLength = 0;
    int32_t m_controlLength = 0;
    int32_t m_plcKind = 0;
    std::array<int32_t, 2> m_reservedInts = {};
    std::vector<std::unique_ptr<COneParamDef>> m_paramDefs;
    std::vector<uint16_t> m_baudIds;
    uint32_t m_flags = 0;
    // Block lengths a parameter of kind 5 picks.
    std::array<int32_t, 6> m_lengthTable = {-1, -1, -1, -1, -1, -1};
    std::array<std::string, 9> m_texts;

private:
    void CopyFrom(const COnePlc& other);
    void ConvertDriverFileName();
};
