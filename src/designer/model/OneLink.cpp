/*
 * Loads and stores one PLC connection, with the fields that later file versions added behind
 * version gates.
 */
#include "designer/model/OneLink.h"

#include "designer/model/VersionGates.h"
#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(COneLink)

void COneLink::Serialize(platform::Archive& archive)
{
    archive.Exchange(m_plcId);
    archive.Exchange(m_baudId);
    archive.Exchange(m_mode);
    archive.Exchange(m_stationA);
    archive.Exchange(m_param1);
    archive.Exchange(m_param2);
    // The else branches reset what an older file lacks, so a reused object keeps no value from
    // before.
    if (gates::From(archive, 20))
        archive.Exchange(m_stationB);
    else
        m_stationB = 0;
    if (gates::From(archive, 51))
        archive.Exchange(m_script);
    else
        m_script.clear();
    if (gates::From(archive, 54)) {
        archive.Exchange(m_flags);
        archive.Exchange(m_port);
    } else {
        m_flags = 0;
        m_port = 0;
    }
}
