/*
 * Moves an access level between memory and its two stored forms: Serialize carries the tag, name
 * and number, and ExchangeCompiled converts the number, values and flags to and from the narrower
 * fields of a COneLevelPwm.
 */
#include "designer/model/OneLevel.h"

#include "designer/model/OneLevelPwm.h"
#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(COneLevel)

void COneLevel::Serialize(platform::Archive& archive)
{
    archive.Exchange(m_tagName);
    archive.Exchange(m_name);
    archive.Exchange(m_level);
}

void COneLevel::ExchangeCompiled(bool store, uint16_t& level, uint16_t& value16, uint8_t& value8, uint8_t& flags)
{
    if (store) {
        // The casts keep only the low 16 or 8 bits: 255 in m_value8 survives, while 256 would
        // become 0.
        level = static_cast<uint16_t>(m_level);
        value16 = static_cast<uint16_t>(m_value16);
        value8 = static_cast<uint8_t>(m_value8);
        flags = static_cast<uint8_t>((m_firstFlag != 0 ? COneLevelPwm::kFirstFlag : 0) |
                                     (m_secondFlag != 0 ? COneLevelPwm::kSecondFlag : 0));
        return;
    }
    m_level = level;
    m_value16 = value16;
    m_value8 = value8;
    m_firstFlag = (flags & COneLevelPwm::kFirstFlag) != 0 ? 1 : 0;
    m_secondFlag = (flags & COneLevelPwm::kSecondFlag) != 0 ? 1 : 0;
}

void COneLevel::ExchangeCompiled(bool store, COneLevelPwm& record)
{
    ExchangeCompiled(store, record.m_level, record.m_value16, record.m_value8, record.m_flags);
}
