#pragma once

// Where a picture preview draws a picture inside its content rectangle: as large as it
// fits with its aspect ratio kept, centred along the side that is left over.

struct PreviewRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PreviewRect&) const = default;
};

// When content width / picture width is at least content height / picture height (the
// ratios compared as floating-point values), the height fills the content and the width
// is content height x picture width / picture height, centred horizontally; otherwise
// the width fills and the height is content width x picture height / picture width,
// centred vertically. Integer results. A picture or content without area gives an empty
// rectangle at the content's corner.
PreviewRect FitPreviewPicture(const PreviewRect& content, int pictureWidth, int pictureHeight);
