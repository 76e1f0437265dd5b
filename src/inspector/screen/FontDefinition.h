#pragma once

#include <string>
#include <string_view>

#include <QFont>
#include <QString>

// One entry of the font table: a face, a character height in pixels and the Windows
// character set its texts are written in.
struct FontDefinition {
    // The face name field holds 31 characters and its end.
    static constexpr size_t kLongestFace = 31;

    std::string face;
    int size = 0;
    int charset = 0;
    // Counts the definitions made, so a page can tell a redefined number from its own.
    unsigned generation = 0;

    static FontDefinition Make(const std::string& face, int size, int charset, unsigned generation);

    // Normal weight, no italic, underline or strike-out, and no antialiasing, so that
    // text pixels keep the palette colour they are drawn in. A face that is not
    // installed is mapped by fontconfig to one with its metrics.
    QFont MakeFont() const;
    // The text's bytes in the font's character set.
    QString Decode(std::string_view text) const;
};

// The font a page falls back to when its own cannot be made.
FontDefinition SystemFontDefinition();
