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
    // A height of 0 asks for the font's default height, as the panel's font mapper gives it.
    static constexpr int kDefaultHeight = 13;

    std::string face;
    int size = 0;
    int charset = 0;
    // Counts the definitions made, so a page can tell a redefined number from its own.
    unsigned generation = 0;

    static FontDefinition Make(const std::string& face, int size, int charset, unsigned generation);

    // The panel's font of the face and size (platform::MakePanelFont): no antialiasing,
    // so text pixels keep the palette colour they are drawn in.
    QFont MakeFont() const;
    // The text's bytes in the font's character set.
    QString Decode(std::string_view text) const;
};

// The font a page falls back to when its own cannot be made.
FontDefinition SystemFontDefinition();
