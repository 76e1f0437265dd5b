#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Serializable.h"

class COnePlc;

// One connection parameter of a catalogue PLC: whether it exists, its labels, its range
// and default, and how its value limits the length of data blocks.
class COneParamDef : public platform::Serializable {
    VANTREL_SERIALIZABLE(COneParamDef)

    // Kinds: 0 to 2 a plain value; 3 and 4 the value limits the block length (less the
    // offset when the value reaches it); 5 the value 0 to 5 picks an entry of the PLC's
    // length table.
    static constexpr int32_t kKindLengthValue = 3;
    static constexpr int32_t kKindLengthValueToo = 4;
    static constexpr int32_t kKindLengthTable = 5;
    static constexpr int kLabelEnglish = 0;
    static constexpr int kLabelGerman = 1;

    COneParamDef() = default;
    COneParamDef(const COneParamDef&) = default;
    COneParamDef& operator=(const COneParamDef&) = default;

    // Used, minimum, maximum, default, kind, offset, then the labels.
    void Serialize(platform::Archive& archive) override;

    // Copies every stored field.
    void Assign(const COneParamDef& other) { *this = other; }
    // The labels of a parameter the PLC does not have.
    void SetNotUsedLabels();
    // The label for the user-interface language: 1 German, any other English.
    std::string GetLabel(int language) const;

    // Replaces the length by the limit the connection's value of this parameter sets
    // (see the kinds); a definition not used, or of a plain kind, leaves it. Always 1.
    int ApplyBlockLengthLimit(int& length, int value, const COnePlc& plc) const;
    // The value a new connection takes: the default, 0 when the parameter is not used.
    int32_t GetNewValue() const { return m_used ? m_default : 0; }

    int32_t m_used = 0;
    // English label (entry 0) and German label (entry 1).
    std::vector<std::string> m_labels;
    int32_t m_minimum = 0;
    int32_t m_maximum = 255;
    int32_t m_default = 0;
    int32_t m_kind = 0;
    int32_t m_offset = 0;
};
