#include "designer/model/Version.h"

#include <climits>
#include <cstdio>

#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(CVersion)

namespace {

// Only older records get a code, so it stays small for every version this system writes;
// a code beyond int is held at the largest int rather than wrapped.
int VersionCode(const CVersion& record)
{
    const long long code = static_cast<long long>(record.m_major) * 65535 + record.m_minor;
    return code > INT_MAX ? INT_MAX : static_cast<int>(code);
}

}  // namespace

void CVersion::Serialize(platform::Archive& archive)
{
    archive.Exchange(m_major);
    archive.Exchange(m_minor);
}

int CompareVersion(const CVersion& record, uint16_t major, uint16_t minor)
{
    if (record.m_major < major || (record.m_major == major && record.m_minor < minor))
        return VersionCode(record);
    if (major < record.m_major || (major == record.m_major && minor < record.m_minor))
        return -1;
    return 0;
}

int CompareVersion(const CVersion& record, const CVersion& current)
{
    return CompareVersion(record, current.m_major, current.m_minor);
}

std::string FormatVersion(const CVersion& version)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d.%02d", version.m_major, version.m_minor);
    return text;
}
