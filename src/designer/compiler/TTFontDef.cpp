#include "designer/compiler/TTFontDef.h"

#include "platform/Archive.h"

namespace {

// Length field, character set, reserved byte and size.
constexpr size_t kFixedBytes = 5;

// The face's bytes with its terminator, padded to an even record.
size_t FaceBytes(const std::string& face)
{
    const size_t bytes = face.size() + 1;
    return (kFixedBytes + bytes) % 2 == 0 ? bytes : bytes + 1;
}

}  // namespace

uint16_t CTTFontDef::LengthInWords() const
{
    return static_cast<uint16_t>((kFixedBytes + FaceBytes(m_faceName)) / 2);
}

void CTTFontDef::Write(platform::Archive& archive) const
{
    archive.WriteU16(LengthInWords());
    archive.WriteU8(m_charset);
    archive.WriteU8(m_reserved);
    archive.WriteU8(m_size);
    const size_t faceBytes = FaceBytes(m_faceName);
    for (size_t i = 0; i < faceBytes; ++i)
        archive.WriteU8(i < m_faceName.size() ? static_cast<uint8_t>(m_faceName[i]) : 0);
}
