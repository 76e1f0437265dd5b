#include "FuzzEntries.h"

#include "platform/BmpFile.h"
#include "platform/PcxFile.h"

// The picture readers of the bitmap import and the compiled pictures: an accepted file
// gives a picture of the size it declares, within the readers' limits.

std::string fuzz::FuzzPcx(std::span<const uint8_t> bytes)
{
    const platform::PcxReadResult read = platform::DecodePcx(bytes);
    if (!read.ok)
        return {};
    if (read.image.isNull())
        return "an accepted Paintbrush picture gave no image";
    if (int64_t(read.image.width()) * read.image.height() > platform::kMaxPicturePixels)
        return "a Paintbrush picture beyond the pixel limit was accepted";
    return {};
}

std::string fuzz::FuzzBmp(std::span<const uint8_t> bytes)
{
    // The 8-bit reader of the import and the 1-, 4- and 8-bit reader of the mask pictures.
    for (const platform::BmpReadResult& read : {platform::DecodeBmp8(bytes), platform::DecodeBmpIndexed(bytes)}) {
        if (read.status != platform::BmpReadResult::Status::Ok)
            continue;
        if (!read.picture.IsValid())
            return "an accepted bitmap gave an invalid picture";
        if (int64_t(read.picture.width) * read.picture.height > platform::kMaxPicturePixels)
            return "a bitmap beyond the pixel limit was accepted";
    }
    return {};
}
