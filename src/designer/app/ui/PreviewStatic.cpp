/*
 * Draws a sunken frame and inside it a text or a fitted picture, chosen by the mode at paint time.
 * Setting the members computes nothing: a paint looks up font, text or picture from their current
 * values, so a change shows after update(). In text mode the font slot gives both the face and the
 * character set used to decode the bytes. In picture mode the file is read through a one-entry
 * cache and placed by FitPreviewPicture. A picture that cannot be read empties the name, so later
 * paints draw the bare frame until the owner sets one again.
 */
#include "designer/app/ui/PreviewStatic.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include "designer/app/PictureImport.h"
#include "designer/app/PreviewFit.h"
#include "designer/app/TextLists.h"
#include "designer/app/VantrelApp.h"
#include "designer/base/TextResources.h"
#include "designer/model/Funcs.h"
#include "designer/model/LanguageData.h"
#include "designer/model/LanguageFonts.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OneFont.h"
#include "designer/model/PaletteColors.h"
#include "designer/model/ProjectData.h"
#include "designer/model/TextListOperations.h"
#include "platform/Charset.h"
#include "platform/Files.h"
#include "platform/QtPath.h"

int PreviewDrawFormatOfAlign(int align)
{
    return align == 1 ? PreviewDrawFormat::Center : align == 2 ? PreviewDrawFormat::Right : 0;
}

// Format 0x1 (Center) without a line feed gives AlignHCenter, AlignVCenter, TextSingleLine and
// TextShowMnemonic; with a line feed the same format gives AlignHCenter, AlignTop and
// TextShowMnemonic. Center wins when Right is set too.
int PreviewTextFlags(int drawFormat, bool textHasLineFeed)
{
    int flags = 0;
    if (drawFormat & PreviewDrawFormat::Center)
        flags |= Qt::AlignHCenter;
    else if (drawFormat & PreviewDrawFormat::Right)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignLeft;
    const bool singleLine = !textHasLineFeed || (drawFormat & PreviewDrawFormat::SingleLine);
    if (!textHasLineFeed)
        drawFormat |= PreviewDrawFormat::VerticalCenter;
    // VerticalCenter is tested first and is forced on for a text without line feed, so Bottom
    // takes effect just for a text with line feeds drawn under SingleLine.
    if (singleLine && (drawFormat & PreviewDrawFormat::VerticalCenter))
        flags |= Qt::AlignVCenter;
    else if (singleLine && (drawFormat & PreviewDrawFormat::Bottom))
        flags |= Qt::AlignBottom;
    else
        flags |= Qt::AlignTop;
    if (singleLine)
        flags |= Qt::TextSingleLine;
    else if (drawFormat & PreviewDrawFormat::WordBreak)
        flags |= Qt::TextWordWrap;
    if (!(drawFormat & PreviewDrawFormat::NoPrefix))
        flags |= Qt::TextShowMnemonic;
    return flags;
}

QFont FontOfLogicalHeight(const QString& face, int height)
{
    QFont font(face);
    font.setWeight(QFont::Thin);
    if (height < 0) {
        font.setPixelSize(-height);
        return font;
    }
    // A cell height: the largest size whose line fits it.
    int size = std::max(1, height);
    font.setPixelSize(size);
    // A font's line is usually taller than its pixel size, so the search starts at the cell height
    // and steps down until the line fits. It stops at 1, so a height of 0 still gives a valid
    // pixel size.
    while (size > 1 && QFontMetrics(font).height() > height) {
        --size;
        font.setPixelSize(size);
    }
    return font;
}

CPreviewStatic::CPreviewStatic(QWidget* parent) : QWidget(parent) {}

// A project set on the widget goes before the application's. The result is null when there is
// neither, so callers have to check it.
CProjectData* CPreviewStatic::Project() const
{
    if (m_project)
        return m_project;
    CVantrelApp* app = CVantrelApp::Get();
    return app ? &app->GetProjectData() : nullptr;
}

const CLanguageData* CPreviewStatic::Languages() const
{
    if (m_languages)
        return m_languages;
    const CVantrelApp* app = CVantrelApp::Get();
    return app ? &app->m_languages : nullptr;
}

namespace {

// Goes from the slot to a font number in the current edit language, then to the font in the
// catalogue. Without a language table font number 0 is looked up. The result is null without a
// CFuncs object or when the lookup sets no font.
const COneFont* SlotFont(const CLanguageData* languages, int slot)
{
    const CFuncs* funcs = GetModelContext().GetFuncs();
    if (!funcs)
        return nullptr;
    const int number = languages ? GetLanguageFontNumber(*languages, slot, GetModelContext().GetEditLanguage()) : 0;
    const COneFont* font = nullptr;
    FindCatalogFontIndex(funcs, number, nullptr, &font);
    return font;
}

}  // namespace

int CPreviewStatic::FontCharset() const
{
    const COneFont* font = SlotFont(Languages(), m_nFontSlot);
    const CFuncs* funcs = GetModelContext().GetFuncs();
    // Character set 0 is the fallback, so a text can still be decoded when its slot has no font.
    return font && funcs ? funcs->GetCharsetNumber(font->m_charset) : 0;
}

QFont CPreviewStatic::PreviewFont() const
{
    const COneFont* font = SlotFont(Languages(), m_nFontSlot);
    const QString face = font ? QString::fromStdString(platform::CharsetToUtf8(font->m_faceName, 0)) : this->font().family();
    // The sign is turned round: the default m_nFontHeight of -8 arrives as 8, a cell height, so
    // the font shrinks until its whole line fits 8 pixels.
    return FontOfLogicalHeight(face, -m_nFontHeight);
}

QString CPreviewStatic::PreviewText() const
{
    std::string bytes;
    // Any number other than -1 ignores m_strText. Without a project, or without a list for the
    // text kind, the bytes stay empty and nothing is written in the frame.
    if (m_nTextNumber == -1) {
        bytes = m_strText;
    } else if (CProjectData* project = Project()) {
        TextList* list = nullptr;
        GetTextKindTable(m_nTextKind, *project, &list);
        if (list)
            FindTextByNumber(m_nTextNumber, *list, nullptr, &bytes);
    }
    QString text = QString::fromStdString(platform::CharsetToUtf8(bytes, FontCharset()));
    // Otherwise the carriage returns would stay in the string handed to Qt.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

std::string CPreviewStatic::PicturePath() const
{
    if (m_strText.empty())
        return {};
    if (!m_bInImageFolder)
        return m_strText;
    return platform::ResolvePath(platform::StoredNamePath(GetModelContext().GetProjectDir() + "image/", m_strText));
}

QRect CPreviewStatic::ContentRect() const
{
    // The frame takes two pixels on each side and two more are left as a margin, so a widget of
    // 120 by 60 has a content area of 112 by 52.
    return rect().adjusted(4, 4, -4, -4);
}

void CPreviewStatic::paintEvent(QPaintEvent* event)
{
    (void)event;
    QPainter painter(this);
    DrawFrame(painter);
    const QRect content = ContentRect();
    if (m_nMode == 0)
        DrawText(painter, content);
    else if (m_nMode == 2)
        DrawPicture(painter, content);
}

void Draw3dRect(QPainter& painter, const QRect& box, const QColor& topLeft, const QColor& bottomRight)
{
    painter.setPen(topLeft);
    painter.drawLine(box.topLeft(), box.topRight());
    painter.drawLine(box.topLeft(), box.bottomLeft());
    // Drawn second, so the top right and bottom left corners, shared by both pairs of lines, take
    // this colour.
    painter.setPen(bottomRight);
    painter.drawLine(box.bottomLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomRight());
}

void CPreviewStatic::DrawFrame(QPainter& painter) const
{
    QRect box = rect();
    Draw3dRect(painter, box, QColor(0x80, 0x80, 0x80), QColor(0xFF, 0xFF, 0xFF));
    box.adjust(1, 1, -1, -1);
    Draw3dRect(painter, box, QColor(0, 0, 0), QColor(0xC0, 0xC0, 0xC0));
    box.adjust(1, 1, -1, -1);
    painter.fillRect(box, QColor::fromRgb(ColorRefToQRgb(m_crBack)));
}

void CPreviewStatic::DrawText(QPainter& painter, const QRect& content) const
{
    const QString text = PreviewText();
    painter.setFont(PreviewFont());
    painter.setPen(QColor::fromRgb(ColorRefToQRgb(m_crText)));
    painter.drawText(content, PreviewTextFlags(m_nDrawFormat, text.contains(QLatin1Char('\n'))), text);
}

QImage CPreviewStatic::CachedPicture(const std::string& path)
{
    const QFileInfo file(platform::ToQtPath(path));
    const QDateTime modified = file.lastModified();
    // Path, time and size must all match for the cached image to be used. A null image does not
    // count as cached, so a file that failed before is tried again at the next call.
    if (path != m_cachedPath || modified != m_cachedTime || file.size() != m_cachedSize || m_cachedImage.isNull()) {
        m_cachedPath = path;
        m_cachedTime = modified;
        m_cachedSize = file.size();
        m_cachedImage = ReadPictureFile(path);
    }
    return m_cachedImage;
}

void CPreviewStatic::DrawPicture(QPainter& painter, const QRect& content)
{
    if (m_strText.empty())
        return;
    const std::string path = PicturePath();
    const QImage image = CachedPicture(path);
    if (image.isNull()) {
        // The name is copied before m_strText is cleared and is captured by value, because the
        // message runs after this paint has returned. Clearing it also keeps the next repaint from
        // reading the bad file and queueing the message again. The timer is bound to this widget,
        // so nothing is shown if the widget is destroyed first.
        const std::string shown = path.empty() ? m_strText : path;
        m_strText.clear();
        // Reported after the paint, so the box does not run inside it.
        if (m_bReportErrors)
            QTimer::singleShot(0, this, [shown] { MessageBoxById(698, shown, platform::MessageStyle::IconError); });
        return;
    }
    const PreviewRect fitted =
        FitPreviewPicture({content.left(), content.top(), content.width(), content.height()}, image.width(), image.height());
    if (fitted.width <= 0 || fitted.height <= 0)
        return;
    painter.drawImage(QRect(fitted.left, fitted.top, fitted.width, fitted.height), image);
}
