/*
 * Fills and writes the head of a tag record; SetHead replaces all four fields together, so a
 * caller that sets the message must pass the kind again.
 */
#include "designer/compiler/TagHead.h"

#include "platform/Archive.h"

CTagHead CTagHead::ForKind(uint8_t kind)
{
    CTagHead head;
    head.SetHead(kind, 0, kind == 1 ? 0 : kNoMessage, 0);
    return head;
}

void CTagHead::SetHead(uint8_t kind, uint8_t blockType, uint16_t message, uint16_t entry)
{
    m_kind = kind;
    m_blockType = blockType;
    m_message = message;
    m_entry = entry;
}

void CTagHead::Serialize(platform::Archive& archive) const
{
    archive.WriteU8(m_kind);
    archive.WriteU8(m_blockType);
    archive.WriteU16(m_message);
    archive.WriteU16(m_entry);
}
