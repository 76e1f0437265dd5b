/*
 * Builds a text exchange record in memory and writes it in one piece; the character set is not
 * part of it.
 */
#include "designer/model/OneExpText.h"

#include <span>

#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(COneExpText)

std::string COneExpText::RecordBytes() const
{
    // Number 5 with the text "a", line feed, "b" gives "#5#", TAB, "a", line feed, TAB, "b", CR
    // LF.
    std::string record = "#" + std::to_string(m_number) + "#\t";
    for (char c : m_text) {
        record += c;
        if (c == '\n')
            record += '\t';
    }
    return record + "\r\n";
}

void COneExpText::Serialize(platform::Archive& archive)
{
    if (archive.IsLoading())
        throw platform::ArchiveError("COneExpText: the text exchange record has no stored form to load");
    const std::string record = RecordBytes();
    archive.WriteBytes(std::span(reinterpret_cast<const uint8_t*>(record.data()), record.size()));
}
