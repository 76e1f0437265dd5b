/*
 * Supplies the shared steps from which dynamic records build their Serialize and Assign. The
 * format word read first steers the later steps: the condition is read either as an embedded
 * object near the start or as loose fields at the end. It must therefore stay unchanged until
 * FinishLoad.
 */
#include "designer/model/VfDynamicObject.h"

#include "platform/Archive.h"

CVfDynamicObject::CVfDynamicObject(int32_t writtenFormat) : CVfObject(writtenFormat), m_writtenFormat(writtenFormat)
{
}

void CVfDynamicObject::RemapColors(const CPalette* oldPalette, const CPalette* newPalette)
{
    m_disable.RemapColors(oldPalette, newPalette);
}

void CVfDynamicObject::SerializeFormatWord(platform::Archive& archive)
{
    if (archive.IsStoring())
        m_format = m_writtenFormat;
    ExchangeFormatWord(archive, m_format);
}

bool CVfDynamicObject::IsOldLayout(const platform::Archive& archive) const
{
    return !HasEmbeddedCondition(archive, m_format);
}

void CVfDynamicObject::SerializeCondition(platform::Archive& archive)
{
    // An old record has nothing stored at this position; reading here would consume the record's
    // own fields.
    if (!IsOldLayout(archive))
        m_disable.Serialize(archive);
}

void CVfDynamicObject::SerializeReservedOrOldCondition(platform::Archive& archive, size_t oldReservedCount)
{
    if (!IsOldLayout(archive)) {
        ExchangeReservedBytes(archive, m_reserved);
        return;
    }
    OldDisableCondition old;
    old.Read(archive);
    ExchangeReservedBytes(archive, m_reserved, oldReservedCount);
    old.ApplyTo(m_disable);
}

void CVfDynamicObject::FinishLoad(const platform::Archive& archive)
{
    if (archive.IsLoading())
        m_format = m_writtenFormat;
}

void CVfDynamicObject::AssignFrame(const CVfDynamicObject& other)
{
    m_format = other.m_format;
    m_disable.Assign(other.m_disable);
}
