#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QImage>
#include <QSize>

// The preview picture of an embedded file, stored as BMP bytes: a picture file Qt can read
// is shown itself, scaled down to fit kMaxSide; any other file gets a drawn card with
// its name.
namespace ItemPreview {

inline constexpr int kMaxSide = 256;
// The card of a file that is no picture: 96 x 96 pixels, an inch on the usual screen.
inline constexpr int kCardSide = 96;

std::vector<uint8_t> Make(const std::vector<uint8_t>& fileBytes, const std::string& fileName);
// The stored preview as a picture; null for bytes that are no BMP or larger than any
// preview made here (a damaged mask must not make us allocate a huge picture).
QImage Decode(const std::vector<uint8_t>& bmpBytes);

}  // namespace ItemPreview
