#include "inspector/screen/ObjectStyles.h"

namespace {

uint32_t Little32(const uint8_t* b)
{
    return static_cast<uint32_t>(b[0] | b[1] << 8 | b[2] << 16) | static_cast<uint32_t>(b[3]) << 24;
}

}  // namespace

STextStyle STextStyle::Read(const uint8_t* b)
{
    return STextStyle{static_cast<uint16_t>(b[0] | b[1] << 8), b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9]};
}

SPictureDescriptor SPictureDescriptor::Read(const uint8_t* b)
{
    return SPictureDescriptor{Little32(b), Little32(b + 4)};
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
    return Has(at, 2) ? static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8) : 0;
}

uint32_t SObjectView::Long(size_t at) const
{
    return Has(at, 4) ? Little32(bytes + at) : 0;
}
