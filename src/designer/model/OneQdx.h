#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Serializable.h"

// One bus entry of the catalogue: the names of the PLC interface (the panel's board)
// with that interface number.
class COneQdx : public platform::Serializable {
    VANTREL_SERIALIZABLE(COneQdx)

    static constexpr size_t kDisplayEntry = 3;

    COneQdx() = default;
    COneQdx(const COneQdx&) = default;
    COneQdx& operator=(const COneQdx&) = default;

    // Interface number, then the names.
    void Serialize(platform::Archive& archive) override;

    void Assign(const COneQdx& other) { *this = other; }
    // The name in entry 3; empty when the list is shorter.
    std::string GetDisplayName() const;

    int32_t m_interface = 0;
    std::vector<std::string> m_names;
};
