/*
 * Maps the 32-byte head of a compiled file to its fields, in both directions. SetFileHeaderFields
 * fills a head for storing; after a load, Check or Signature tells whether it is the expected one.
 */
#include "designer/model/FileHeader.h"

#include <algorithm>

#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(CFileHeader)

void CFileHeader::Serialize(platform::Archive& archive)
{
    // The order is the file layout, 8 signature bytes and six 4-byte words; moving a line makes
    // existing files unreadable.
    archive.ExchangeBytes(m_signature);
    archive.Exchange(m_size);
    archive.Exchange(m_formatVersion);
    archive.Exchange(m_compileCounter);
    archive.Exchange(m_contentVersion);
    archive.Exchange(m_reserved1);
    archive.Exchange(m_reserved2);
}

std::string_view CFileHeader::Signature() const
{
    const auto end = std::find(m_signature.begin(), m_signature.end(), uint8_t(0));
    return {reinterpret_cast<const char*>(m_signature.data()), static_cast<size_t>(end - m_signature.begin())};
}

int CFileHeader::Check(std::string_view signature, uint32_t size, uint32_t contentVersion) const
{
    if (Signature() != signature.substr(0, signature.find('\0')))
        return 1;
    if (m_size != size || (contentVersion != 0 && m_contentVersion != contentVersion))
        return 2;
    return 0;
}

void SetFileHeaderFields(CFileHeader& head, std::string_view signature, uint32_t size, uint32_t formatVersion,
                         uint32_t compileCounter, uint32_t contentVersion)
{
    // Cleared first, so a shorter signature over an older one leaves no letters behind.
    head.m_signature.fill(0);
    // At most 7 characters are taken, so the eighth byte stays zero; DIRVF1 leaves two zeros.
    // Without a zero in the text find gives the largest value, and the 7 wins.
    const std::string_view text = signature.substr(0, std::min(signature.find('\0'), CFileHeader::kSignatureSize - 1));
    std::copy(text.begin(), text.end(), head.m_signature.begin());
    head.m_size = size;
    head.m_formatVersion = formatVersion;
    head.m_compileCounter = compileCounter;
    head.m_contentVersion = contentVersion;
}

uint32_t GetCompiledFormatVersion()
{
    return 221;
}
