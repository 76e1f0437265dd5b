/*
 * Turns raw record bytes into text styles, picture descriptors and single values; the Read
 * functions rely on the caller for 10 or 8 readable bytes, while the SObjectView readers answer 0
 * for a value reaching past the record.
 */
#include "inspector/screen/ObjectStyles.h"

#include "inspector/core/StoredBytes.h"

STextStyle STextStyle::Read(const uint8_t* b)
{
    return STextStyle{Word16At(b, 0), b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9]};
}

SPictureDescriptor SPictureDescriptor::Read(const uint8_t* b)
{
    return SPictureDescriptor{Word32At(b, 0), Word32At(b, 4)};
}

size_t ContentStep(uint8_t contentKind)
{
    switch (contentKind) {
    case ContentKind::Text: return STextStyle::kSize;
    case ContentKind::Color: return 2;
    case ContentKind::Picture: return SPictureDescriptor::kSize;
    default: return 0;
    }
}

uint16_t SObjectView::Word(size_t at) const
{
    return Has(at, 2) ? Word16At(bytes, at) : 0;
}

uint32_t SObjectView::Long(size_t at) const
{
    return Has(at, 4) ? Word32At(bytes, at) : 0;
}
