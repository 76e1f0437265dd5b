/*
 * Stores a font size with its file text, and owns a replaceable font made for it.
 */
#include "designer/model/OneSize.h"

#include <QFont>

#include <utility>

#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(COneSize)

COneSize::COneSize() = default;

COneSize::COneSize(int32_t size, std::string text) : m_size(size), m_text(std::move(text)) {}

// Defined here because deleting the font needs the complete QFont, which the header only declares.
COneSize::~COneSize() = default;

void COneSize::Serialize(platform::Archive& archive)
{
    archive.Exchange(m_size);
    archive.Exchange(m_text);
}

void COneSize::SetFontHandle(const QFont& font) const
{
    m_fontHandle = std::make_unique<QFont>(font);
}

void COneSize::ReleaseFontHandle() const
{
    m_fontHandle.reset();
}
