#pragma once

#include <cstdint>
#include <string>

#include "platform/Serializable.h"

// The record writer of the text exchange format: storing writes the record "#number#",
// a TAB, the text with a TAB after every line feed, and CR LF, byte for byte into the
// archive (no tag, no length). The format has no head and is read by parsing, so the
// record has no loading: a load throws platform::ArchiveError.
class COneExpText : public platform::Serializable {
    VANTREL_SERIALIZABLE(COneExpText)

    COneExpText() = default;

    void Serialize(platform::Archive& archive) override;
    // The bytes storing writes.
    std::string RecordBytes() const;

    std::string m_text;
    int32_t m_number = 0;
    int32_t m_charset = 0;
};
