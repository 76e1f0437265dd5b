#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "designer/model/PlcAddress.h"
#include "platform/Serializable.h"

// One address syntax of a catalogue PLC: the notation of a start address (a format with
// up to five "%d" fields), the unit it addresses, the range of each field, which field
// steps and which addresses the data block, and where each field goes on the data page
// and in the compiled address record.
class COneSyntax : public platform::Serializable {
    VANTREL_SERIALIZABLE(COneSyntax)

    COneSyntax() = default;
    COneSyntax(const COneSyntax&) = default;
    COneSyntax& operator=(const COneSyntax&) = default;

    // Format; unit, the five minimums, the five maximums, step field, block field,
    // element width, carry, bits per step, step; the five display slots; identifier
    // character, three reserved bytes, nine reserved values, five reserved texts.
    void Serialize(platform::Archive& archive) override;

    int CountFields() const { return CountFormatFields(m_format); }
    // The syntax's format with the fields' values, "%%" as "%".
    std::string FormatAddress(const AddressFields& fields) const { return FormatAddressFields(m_format, fields); }

    // The area code the compiler writes for a matched address: the identifier character.
    uint8_t GetAreaCode() const { return m_identifier; }
    // The compiled address word (1 to 5) a field's value goes to, 0 for none: its
    // display slot.
    int GetFieldIdentifier(int field) const;
    // Byte blocks of a half-byte syntax move four bits per element; kept in the first
    // reserved value, which the designer reads for nothing else.
    bool IsHalfByte() const { return m_reserved[0] == 1; }
    void SetHalfByte(bool halfByte) { m_reserved[0] = halfByte ? 1 : 0; }

    std::string m_format;
    int32_t m_unit = AddressUnit::Word;
    std::array<int32_t, kAddressFieldCount> m_minimum = {};
    std::array<int32_t, kAddressFieldCount> m_maximum = {};
    int32_t m_stepField = 0;
    int32_t m_blockField = 0;
    // Steps of the step field one element of a block takes, and what the block field
    // gains each time the step field passes its maximum (element addresses).
    int32_t m_elementWidth = 0;
    int32_t m_carry = 0;
    // Bits one unit of the block field covers.
    int32_t m_bitsPerStep = 16;
    int32_t m_step = 1;
    std::array<int32_t, kAddressFieldCount> m_displaySlots = {};
    uint8_t m_identifier = 'M';
    std::array<uint8_t, 3> m_reservedBytes = {};
    std::array<int32_t, 9> m_reserved = {};
    std::array<std::string, 5> m_reservedTexts;
};
