#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/Serializable.h"

// The 32-byte head of every compiled panel file: an 8-byte signature (at most seven
// letters, the rest zero), the file size, the compiled format version, the compile
// counter, the content version and two reserved words. It holds no time stamp.
class CFileHeader : public platform::Serializable {
    VANTREL_SERIALIZABLE(CFileHeader)

    static constexpr size_t kSize = 32;
    static constexpr size_t kSignatureSize = 8;

    CFileHeader() = default;

    void Serialize(platform::Archive& archive) override;

    // 1 when the stored signature is not exactly that text, 2 when the size differs or a
    // non-zero content version is given and the stored one differs, otherwise 0.
    int Check(std::string_view signature, uint32_t size, uint32_t contentVersion) const;

    // The stored signature up to its first zero byte.
    std::string_view Signature() const;

    std::array<uint8_t, kSignatureSize> m_signature{};
    uint32_t m_size = 0;
    uint32_t m_formatVersion = 0;
    uint32_t m_compileCounter = 0;
    uint32_t m_contentVersion = 0;
    uint32_t m_reserved1 = 0;
    uint32_t m_reserved2 = 0;
};

// Fills the signature (the text and zeros; a text longer than seven letters is cut, so
// the field always ends in a zero) and the four words; the reserved words stay.
void SetFileHeaderFields(CFileHeader& head, std::string_view signature, uint32_t size, uint32_t formatVersion,
                         uint32_t compileCounter, uint32_t contentVersion);

// The compiled format version written into every compiled head: 221.
uint32_t GetCompiledFormatVersion();
