/*
 * Stores a baud-rate entry and cuts its text into fields on demand; the display text and the
 * numeric rate both rest on GetField, so nothing is cached.
 */
#include "designer/model/OneBaud.h"

#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(COneBaud)

void COneBaud::Serialize(platform::Archive& archive)
{
    archive.Exchange(m_text);
    archive.Exchange(m_id);
}

std::string COneBaud::GetField(int index) const
{
    // Each pass skips one field: in "a\t9600\tBd", index 1 starts after the first tab and yields
    // "9600".
    size_t start = 0;
    for (int i = 0; i < index; ++i) {
        const size_t tab = m_text.find('\t', start);
        if (tab == std::string::npos)
            return {};
        start = tab + 1;
    }
    const size_t end = m_text.find('\t', start);
    return m_text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string COneBaud::GetDisplayText() const
{
    return GetField(1) + " " + GetField(2);
}

int32_t COneBaud::GetRate() const
{
    const std::string rate = GetField(1);
    // Nine digits at most, 999999999, still fit an int32_t, so the sum below cannot overflow.
    if (rate.empty() || rate.size() > 9)
        return 0;
    int32_t value = 0;
    for (char c : rate) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}
