/*
 * Holds the small conversions between stored text data and what the text controls show: packed row
 * values, profile sizes, fonts and line breaks. The functions keep no state and can be called in
 * any order; packing and unpacking, and the two display conversions, are pairs that must be
 * changed together.
 */
#include "designer/tags/TextRows.h"

#include <cstdio>

#include "designer/model/Funcs.h"
#include "designer/model/OneText.h"
#include "platform/Charset.h"

namespace TextRows {

namespace {
constexpr uint32_t kNumberMask = 0x00FFFFFFu;
constexpr int kFaceLength = 31;
constexpr int kPointsLimit = 160;
constexpr int kTwipsPerPoint = 15;
}  // namespace

uint32_t PackItemData(int number, int charset)
{
    // Number 5 in set 2 gives 0x02000005. Without the masks a negative or oversized number would
    // spill into the character-set byte.
    return (static_cast<uint32_t>(number) & kNumberMask) | ((static_cast<uint32_t>(charset) & 0xFFu) << 24);
}

int ItemNumber(uint32_t itemData)
{
    return static_cast<int>(itemData & kNumberMask);
}

int ItemCharset(uint32_t itemData)
{
    return static_cast<int>(itemData >> 24);
}

bool IsListed(const COneText& text, bool includeEmpty)
{
    return text.m_number != 0 && (includeEmpty || !text.m_text.empty());
}

std::string NumberCell(int number)
{
    char cell[16];
    std::snprintf(cell, sizeof cell, "%5d", number);
    return cell;
}

QString CutHeader(const QString& header, int length)
{
    return header.left(length);
}

int RichEditTwips(int stored, bool* storeDefault)
{
    // The flag is taken before the default replaces the value; afterwards the test could no longer
    // be true. Stored 0 becomes 11 and returns 165, 159 returns 2385, and 160 is already twips and
    // returns 160.
    if (storeDefault)
        *storeDefault = stored <= 0;
    if (stored <= 0)
        stored = kRichEditDefaultSize;
    return stored < kPointsLimit ? stored * kTwipsPerPoint : stored;
}

int ItemHeight(int stored, bool* storeDefault)
{
    if (storeDefault)
        *storeDefault = stored <= 0;
    return stored <= 0 ? kDefaultItemHeight : stored;
}

bool IsReportedRowChange(int newRow, int currentRow, int number, bool textExists)
{
    return newRow >= 0 && newRow != currentRow && number >= 1 && textExists;
}

QString PastedText(const QString& pasted)
{
    QString text = pasted;
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return text;
}

QString CharsetFace(const CFuncs& funcs, int charset)
{
    const std::string face = funcs.GetCharsetFont(charset);
    // The cut comes after the conversion, so it counts QString characters and not bytes of the
    // stored name.
    return QString::fromStdString(platform::CharsetToUtf8(face, platform::CharsetNumber::Ansi)).left(kFaceLength);
}

int CharsetNumber(const CFuncs& funcs, int charset)
{
    return funcs.GetCharsetNumber(charset);
}

QString ToDisplay(const std::string& bytes, int charsetNumber)
{
    QString shown = QString::fromStdString(platform::CharsetToUtf8(bytes, charsetNumber));
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

std::string FromDisplay(const QString& shown, int charsetNumber, bool* replaced)
{
    QString text = shown;
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    // CR LF is folded to LF before every LF is widened; without this step "a\r\nb" would end up as
    // "a\r\r\nb".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return platform::Utf8ToCharset(text.toStdString(), charsetNumber, replaced);
}

}  // namespace TextRows
