#pragma once

#include <cstdint>

namespace platform {
class Archive;
}

// The two words every static record of a compiled mask file begins with: its length in
// words and its static type (2 line, 3 rectangle, 4 rounded rectangle, 5 ellipse,
// 6 polygon, 7 text, 8 bitmap).
struct CSObjHead {
    static constexpr uint16_t kLine = 2;
    static constexpr uint16_t kRect = 3;
    static constexpr uint16_t kRoundRect = 4;
    static constexpr uint16_t kEllipse = 5;
    static constexpr uint16_t kPolygon = 6;
    static constexpr uint16_t kText = 7;
    static constexpr uint16_t kBitmap = 8;

    explicit CSObjHead(uint16_t type) : m_type(type) {}

    // Length and type when the archive stores.
    void SerializeHead(platform::Archive& archive) const;

    uint16_t m_length = 0;
    uint16_t m_type;
};
