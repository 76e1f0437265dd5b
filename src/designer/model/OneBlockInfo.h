#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "designer/model/DataBlockHelpers.h"
#include "platform/Serializable.h"

// A PLC data block: a named, typed area of PLC memory holding the listed tags in address
// order, with a start address on each of the (at most four) connections that carry it.
// Types 0 to 2 are general blocks, 14 to 17 the system blocks "Control", "Status",
// "Date/Time" and "PLC to PLC"; 11 and 12 are obsolete.
class COneBlockInfo : public platform::Serializable {
    VANTREL_SERIALIZABLE(COneBlockInfo)

    static constexpr int kSlotCount = 4;
    static constexpr uint16_t kNoLink = 0xFFFF;
    static constexpr int kDefaultType = 8;
    // Bit 0: the option of a type 13 block; bits 1 to 4: the selected slot.
    static constexpr int32_t kOptionType13 = 0x1;
    static constexpr int32_t kSlotBits = 0x1E;
    static constexpr int kNoSlot = 255;
    static constexpr int32_t kDefaultOptions = 0x2;

    COneBlockInfo() = default;
    COneBlockInfo(const COneBlockInfo&) = default;
    COneBlockInfo& operator=(const COneBlockInfo&) = default;

    // Tag names, name, reserved word, type, interval choice and value, option bits (from
    // 1.20), the four start addresses and the four connection words, without counts.
    // Files up to 1.62 select the first slot that has a connection; every load ends with
    // the reserved word 0.
    void Serialize(platform::Archive& archive) override;

    // Slots whose connection word names a connection.
    int CountAssignedLinks() const;
    // The next slot after the given one (-1: from the first) below the project's number of
    // connections that has a connection; -1 when none.
    int NextAssignedLink(int slot, int connectionCount) const;
    // The address of the block's last element on that slot's connection; "" when it cannot
    // be formed.
    std::string FormatLinkAddress(int slot) const
    {
        if (slot < 0 || slot >= kSlotCount)
            return {};
        const int count = static_cast<int>(m_tagNames.size());
        std::string text;
        FormatLinkElementAddress(m_startAddresses[slot], m_links[slot], m_type, count, count - 1, &text);
        return text;
    }
    // The length in bytes for the number of tags, and the element width in bits when asked
    // (left untouched for the obsolete types 11 and 12 and unknown types). A Date/Time block
    // takes the PLC's date/time length: the caller passes it, 0 without a PLC.
    int GetBlockLength(int plcDateTimeLength, int* width = nullptr) const;

    // The slot selected before (the lowest of bits 1 to 4, kNoSlot for none). With the set
    // flag the slot becomes the only one selected, without it the slot's bit is cleared.
    // Only slots 0 to 3 change anything.
    int SetLinkSelected(int slot, bool select);
    // For a slot 0 to 3 whether it is selected. With -1: whether any slot is, and the
    // lowest selected one in the out slot.
    bool IsLinkSelected(int slot, int* selectedSlot = nullptr) const;

    // False for a block of type 4, 8, 10 or 14 with interval choice 0, which the compiler
    // refuses; with the mark flag its interval choice then becomes 1.
    bool TestAndMarkType(bool mark);
    // The interval choice that belongs to a newly chosen type: 1 for types 4, 6, 8, 10 to
    // 14 and above 17, 0 for the others.
    void UpdateTypeFlag();

    // The name of the direction class (texts 894 to 896); "" for an unknown type. Type 16
    // reads as class 1 here although its class is 0, as the pages have always shown it.
    std::string GetDirectionText() const;
    // 0, 1 or 2, as the classes of tags.
    int GetDirectionClass() const;
    bool IsUserBlockType() const;
    bool IsSystemBlock() const { return m_type >= 14 && m_type <= 17; }
    bool IsGeneralBlock() const { return m_type >= 0 && m_type <= 2; }

    std::string m_name;
    // Stored, and 0 after every load.
    int32_t m_reserved = 0;
    int32_t m_type = kDefaultType;
    // Per slot the index of the project's connection the block is on, kNoLink for none.
    std::array<uint16_t, kSlotCount> m_links = {kNoLink, kNoLink, kNoLink, kNoLink};
    // Per slot the start address in that PLC's address syntax.
    std::array<std::string, kSlotCount> m_startAddresses;
    // Index into the refresh interval table -1, 0, 1, 10, 30, 60, 600, 1800, 3600, -2 s.
    int32_t m_intervalChoice = 1;
    // -1 to 6500; compiled as is, or 0xFFFF when the choice is 0.
    int32_t m_intervalValue = 0;
    int32_t m_options = kDefaultOptions;
    std::vector<std::string> m_tagNames;

    // Not stored: the compiled block's index, and the numbers of the masks that use it.
    uint16_t m_compiledIndex = 0xFFFF;
    std::vector<uint16_t> m_maskUses;
};
