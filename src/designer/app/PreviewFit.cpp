/*
 * Scales a picture to the largest size that fits a preview area, letting the tighter side decide
 * the scale and centring the other.
 */
#include "designer/app/PreviewFit.h"

#include <cstdint>

PreviewRect FitPreviewPicture(const PreviewRect& content, int pictureWidth, int pictureHeight)
{
    PreviewRect fitted{content.left, content.top, 0, 0};
    if (pictureWidth <= 0 || pictureHeight <= 0 || content.width <= 0 || content.height <= 0)
        return fitted;
    const double widthRatio = static_cast<double>(content.width) / pictureWidth;
    const double heightRatio = static_cast<double>(content.height) / pictureHeight;
    if (widthRatio >= heightRatio) {
        fitted.height = content.height;
        // The product is taken in 64 bits since two large ints can overflow 32. A 50 x 50 picture
        // in 200 x 100 gets width 100 * 50 / 50 = 100 and moves right by 50.
        fitted.width = static_cast<int>(int64_t{content.height} * pictureWidth / pictureHeight);
        fitted.left = content.left + (content.width - fitted.width) / 2;
    } else {
        fitted.width = content.width;
        fitted.height = static_cast<int>(int64_t{content.width} * pictureHeight / pictureWidth);
        fitted.top = content.top + (content.height - fitted.height) / 2;
    }
    return fitted;
}
