#pragma once

#include <cstdint>

#include "platform/Serializable.h"

// One entry of the catalogue's colour list: a palette index the panel draws with.
class COneColor : public platform::Serializable {
    VANTREL_SERIALIZABLE(COneColor)

    COneColor() = default;
    explicit COneColor(int32_t value) : m_value(value) {}

    void Serialize(platform::Archive& archive) override;

    int32_t m_value = 0;
};
