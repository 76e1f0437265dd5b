/*
 * Turns an embedded file into a small BMP preview and reads such previews back. Make first tries
 * the file as a picture, reduced to the preview limit, and falls back to a card showing the file
 * name. Both reading paths check the size the image reports before they ask for its pixels.
 */
#include "designer/editor/ItemPreview.h"

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QImageReader>
#include <QPainter>

#include "platform/IndexedPicture.h"

namespace {

// Decoding refuses anything far beyond what Make writes, before the pixels are allocated.
constexpr int kMaxDecodedSide = 4 * ItemPreview::kMaxSide;

// Wraps the vector's memory without copying it, so the vector must stay alive and unchanged while
// the array is in use.
QByteArray AsByteArray(const std::vector<uint8_t>& bytes)
{
    return QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

bool SizeFits(const QSize& size, int maxSide)
{
    return size.isValid() && size.width() > 0 && size.height() > 0 && size.width() <= maxSide &&
           size.height() <= maxSide;
}

QSize BoundedSize(const QSize& size)
{
    if (size.width() <= ItemPreview::kMaxSide && size.height() <= ItemPreview::kMaxSide)
        return size;
    // A picture 4 x kMaxSide wide and 2 x kMaxSide high becomes kMaxSide by half of that. For a
    // very thin strip the short side can round to 0, so it is raised to 1.
    return size.scaled(ItemPreview::kMaxSide, ItemPreview::kMaxSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

// The file itself when it is a picture that can be read; a null image otherwise.
QImage ReadPicture(const std::vector<uint8_t>& fileBytes)
{
    QByteArray data = AsByteArray(fileBytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // An unknown size counts as not fitting. The product is taken in 64 bits because two large int
    // sides could overflow.
    if (!SizeFits(size, platform::kMaxPictureSide) ||
        int64_t{size.width()} * size.height() > platform::kMaxPicturePixels)
        return {};
    // Must be set before read(), which then delivers the picture already reduced.
    reader.setScaledSize(BoundedSize(size));
    QImage picture = reader.read();
    return picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
}

QImage DrawCard(const std::string& fileName)
{
    QImage card(ItemPreview::kCardSide, ItemPreview::kCardSide, QImage::Format_RGB32);
    card.fill(Qt::white);
    QPainter painter(&card);
    painter.setPen(QPen(Qt::black, 1));
    // A one-pixel outline reaches one pixel beyond the given width and height, hence the minus 1
    // to keep it on the card.
    painter.drawRect(0, 0, ItemPreview::kCardSide - 1, ItemPreview::kCardSide - 1);
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    const QRect textArea = card.rect().adjusted(6, 6, -6, -6);
    // Wrapping anywhere lets a long name without spaces break across lines.
    painter.drawText(textArea, Qt::AlignCenter | Qt::TextWrapAnywhere, QString::fromStdString(fileName));
    return card;
}

// Gives an empty vector when encoding fails, which Decode answers with a null image.
std::vector<uint8_t> EncodeBmp(const QImage& picture)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "BMP"))
        return {};
    return std::vector<uint8_t>(data.begin(), data.end());
}

}  // namespace

namespace ItemPreview {

std::vector<uint8_t> Make(const std::vector<uint8_t>& fileBytes, const std::string& fileName)
{
    QImage picture = ReadPicture(fileBytes);
    if (picture.isNull())
        picture = DrawCard(fileName);
    return EncodeBmp(picture);
}

QImage Decode(const std::vector<uint8_t>& bmpBytes)
{
    if (bmpBytes.empty())
        return {};
    QByteArray data = AsByteArray(bmpBytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "BMP");
    if (!SizeFits(reader.size(), kMaxDecodedSide))
        return {};
    return reader.read();
}

}  // namespace ItemPreview
