#include "inspector/screen/FontDefinition.h"

#include "platform/Charset.h"
#include "platform/PanelFont.h"

namespace {

// The sans face whose metrics match the panel's usual one.
constexpr const char* kSystemFace = "Liberation Sans";
constexpr int kSystemFontSize = 16;

}  // namespace

FontDefinition FontDefinition::Make(const std::string& face, int size, int charset, unsigned generation)
{
    FontDefinition definition;
    definition.face = face.substr(0, kLongestFace);
    definition.size = size;
    definition.charset = charset;
    definition.generation = generation;
    return definition;
}

QFont FontDefinition::MakeFont() const
{
    // The height is minus the size, so the size is the character height without leading.
    const int height = size == 0 ? kDefaultHeight : size;
    QFont font = platform::MakePanelFont(QString::fromStdString(platform::CharsetToUtf8(face, charset)), height);
    // Without anti-aliasing a hinted glyph may come out a pixel wider than its advance,
    // and neighbouring characters ("00") then run into each other; unhinted glyphs keep
    // within their advances.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QString FontDefinition::Decode(std::string_view text) const
{
    return QString::fromStdString(platform::CharsetToUtf8(text, charset));
}

FontDefinition SystemFontDefinition()
{
    return FontDefinition::Make(kSystemFace, kSystemFontSize, platform::CharsetNumber::Ansi, 0);
}
