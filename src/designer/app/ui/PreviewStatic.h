#pragma once

#include <cstdint>
#include <string>

#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QWidget>

class QPainter;

class CLanguageData;
class CProjectData;

// Draw format flags of a preview text.
namespace PreviewDrawFormat {
inline constexpr int Center = 0x1;
inline constexpr int Right = 0x2;
inline constexpr int VerticalCenter = 0x4;
inline constexpr int Bottom = 0x8;
inline constexpr int WordBreak = 0x10;
inline constexpr int SingleLine = 0x20;
inline constexpr int NoPrefix = 0x800;
}  // namespace PreviewDrawFormat

// The draw format of a state's alignment: 1 centred, 2 right, any other left.
int PreviewDrawFormatOfAlign(int align);

// The Qt text flags of a draw format: horizontal left, centre or right; vertical centre
// or bottom only on a single line (a text without line feed always is one, centred
// vertically); word breaks; "&" marks a mnemonic unless no-prefix is set.
int PreviewTextFlags(int drawFormat, bool textHasLineFeed);

// The font of a LOGFONT height: a negative height is the character height, a positive one
// the cell height (ascent plus descent), in pixels.
QFont FontOfLogicalHeight(const QString& face, int height);

// A one-pixel 3-D frame: top and left in one colour, bottom and right in the other.
void Draw3dRect(QPainter& painter, const QRect& box, const QColor& topLeft, const QColor& bottomRight);

// A preview in a sunken frame: a text in a panel font and colours (mode 0), a picture
// file fitted into the frame (mode 2), or the frame and background alone (other modes).
// The owning dialog sets the members and calls update().
class CPreviewStatic : public QWidget {
    Q_OBJECT

public:
    explicit CPreviewStatic(QWidget* parent = nullptr);

    // -1: the text member; else a text number of the text kind.
    int m_nTextNumber = -1;
    // 0 standard, 1 help, 2 error texts of the current language.
    int m_nTextKind = 0;
    // The text (8-bit, in the font's character set), or the picture file name.
    std::string m_strText;
    int m_nMode = 0;
    // COLORREF values (0x00BBGGRR) or palette-index values resolved through the project
    // palette.
    uint32_t m_crText = 0;
    uint32_t m_crBack = 0xC0C0C0;
    // The current language's font slot that gives the face and the character set.
    int m_nFontSlot = 0;
    // The font is made with minus this LOGFONT height.
    int m_nFontHeight = -8;
    int m_nDrawFormat = PreviewDrawFormat::Center;
    // 1: the picture lies in the project's image folder; 0: the text is a full path.
    int m_bInImageFolder = 1;
    // 1: a picture that cannot be read is reported (message 698).
    int m_bReportErrors = 0;

    // Where the texts and the language table come from; the application's project and
    // language table unless set.
    void SetProject(CProjectData* project) { m_project = project; }
    void SetLanguages(const CLanguageData* languages) { m_languages = languages; }

    // The text mode's text and font as they would be drawn.
    QString PreviewText() const;
    QFont PreviewFont() const;
    // The picture file of picture mode (empty without a name).
    std::string PicturePath() const;
    // The content rectangle inside the frame.
    QRect ContentRect() const;

    QSize sizeHint() const override { return QSize(120, 60); }
    // The language table the fonts come from.
    const CLanguageData* Languages() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawFrame(QPainter& painter) const;
    void DrawText(QPainter& painter, const QRect& content) const;
    void DrawPicture(QPainter& painter, const QRect& content);
    int FontCharset() const;
    CProjectData* Project() const;

    // The picture last read, so a repaint does not read the file again while it is unchanged.
    QImage CachedPicture(const std::string& path);

    CProjectData* m_project = nullptr;
    const CLanguageData* m_languages = nullptr;
    std::string m_cachedPath;
    QDateTime m_cachedTime;
    qint64 m_cachedSize = -1;
    QImage m_cachedImage;
};
