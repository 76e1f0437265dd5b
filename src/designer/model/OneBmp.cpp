/*
 * Stores a bitmap entry and tells whether an entry is a given picture. Width and height stay out
 * of the archive, so an entry newly made and loaded has size 0 by 0 until other code sets it, and
 * a size match depends on that having happened.
 */
#include "designer/model/OneBmp.h"

#include "designer/base/FileFunctions.h"
#include "designer/model/VersionGates.h"
#include "platform/Archive.h"
#include "platform/Files.h"

VANTREL_REGISTER_SERIALIZABLE(COneBmp)

void COneBmp::Serialize(platform::Archive& archive)
{
    if (archive.IsStoring())
        archive.WriteString(platform::ToStoredName(m_fileName));
    else
        m_fileName = platform::LocalStoredName(archive.ReadString());
    archive.Exchange(m_number);
    if (gates::From(archive, 53)) {
        archive.Exchange(m_useCount);
        archive.Exchange(m_options);
    } else {
        m_useCount = 0;
        m_options = 0;
    }
}

bool COneBmp::Matches(const std::string& fileName, bool stripExtension, bool matchSize, int width, int height) const
{
    const bool sameName = stripExtension ? StripExtension(m_fileName) == StripExtension(fileName)
                                         : m_fileName == fileName;
    if (!sameName)
        return false;
    // Without the size flag the caller's width and height are ignored.
    return !matchSize || (m_width == width && m_height == height);
}
