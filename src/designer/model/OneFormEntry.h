#pragma once

#include <cstdint>
#include <string>

#include "platform/Serializable.h"

// One line of a print form: a standard text and the value of a tag.
class COneFormEntry : public platform::Serializable {
    VANTREL_SERIALIZABLE(COneFormEntry)

    COneFormEntry() = default;
    COneFormEntry(const COneFormEntry&) = default;
    COneFormEntry& operator=(const COneFormEntry&) = default;

    // Text number, tag name.
    void Serialize(platform::Archive& archive) override;

    // A text of the project's standard text list.
    int32_t m_textNumber = 0;
    std::string m_tagName;
};
