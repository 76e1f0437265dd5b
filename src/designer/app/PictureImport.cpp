/*
 * Turns picture files into 8-bit pictures in a given palette and measures the pictures that object
 * states name. ImportPicture takes one file through a fixed order: resolve both paths, read a
 * QImage, map it to the palette, settle the output name, resize, encode and write.
 * ConvertProjectPictures runs that over a list of names and goes on after a failure.
 * LoadObjectPicture only measures, and SetBitmapListPaths calls it for each state in picture mode.
 * The project folder, the current panel and the text defaults come from the shared model context,
 * so results depend on what is current there at the time of the call.
 */
#include "designer/app/PictureImport.h"

#include <cctype>
#include <unordered_map>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "designer/base/FileFunctions.h"
#include "designer/base/Palette.h"
#include "designer/base/TextResources.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OnePanel.h"
#include "designer/model/PanelQueries.h"
#include "platform/BmpFile.h"
#include "platform/FileBytes.h"
#include "platform/Files.h"
#include "platform/PcxFile.h"
#include "platform/Progress.h"

namespace {

// Linux file systems allow names of 255 bytes; the old 8.3 limits do not apply.
constexpr int kMaxFileNameLength = 255;
// Base names up to this many bytes pass IsNameTooLong at once.
constexpr int kShortBaseNameLength = 8;
// Kinds 0 to 23, matching the 24 consecutive text numbers that GetObjectTypeText reads.
constexpr int kObjectKindCount = 24;

std::string Lower(std::string text)
{
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes of non-ASCII names can have where char is signed.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

QString ToQString(const std::string& path)
{
    return QString::fromStdString(path);
}

// The imaging error: the picture cannot be read or converted.
void ReportImageError(const std::string& path)
{
    MessageBoxById(698, path, platform::MessageStyle::IconError);
}

// The output path: in the image folder or the target as given, with the extension
// replaced when it differs. replaced tells whether it did.
std::string BuildOutputPath(const std::string& target, const PictureImportOptions& options, bool* replaced)
{
    *replaced = false;
    std::string path = platform::FromStoredName(target);
    // With intoImageFolder the path built from the plain target is dropped, and the target counts
    // as a name below the project's image folder.
    if (options.intoImageFolder)
        path = platform::StoredNamePath(GetModelContext().GetProjectDir() + "image/", target);
    // An empty path stays empty instead of gaining an extension, so ImportPicture can recognise a
    // refused name.
    if (path.empty())
        return {};
    const std::string name = GetFileNamePart(path);
    // Only the part after the last point counts as the extension: with "bmp" wanted, "a.b.png"
    // becomes "a.b.bmp". A name without a point has an empty extension, so "logo" becomes
    // "logo.bmp" and also reports replaced.
    const size_t point = name.rfind('.');
    const std::string extension = point == std::string::npos ? std::string() : name.substr(point + 1);
    *replaced = !platform::NamesEqualIgnoringCase(extension, options.extension);
    // The comparison ignores case, so "LOGO.BMP" keeps its spelling when "bmp" is wanted.
    if (*replaced) {
        const std::string base = point == std::string::npos ? name : name.substr(0, point);
        path = GetDirectoryPart(path) + base + "." + options.extension;
    }
    return path;
}

bool IsNameTooLong(const std::string& path)
{
    // The length is counted in bytes, as the file system does, so a letter outside ASCII takes
    // more than one.
    const std::string base = StripExtension(GetFileNamePart(path));
    if (static_cast<int>(base.size()) <= kShortBaseNameLength)
        return false;
    // Four bytes are kept for the point and a three-letter extension: 255 - 4 = 251, so a base of
    // 251 bytes passes and one of 252 is too long.
    return static_cast<int>(base.size()) > kMaxFileNameLength - 4;
}

uint32_t ColorOf(QRgb rgb)
{
    return platform::MakePictureColor(static_cast<uint8_t>(qRed(rgb)), static_cast<uint8_t>(qGreen(rgb)),
                                      static_cast<uint8_t>(qBlue(rgb)));
}

// Looks up the nearest palette index once for each of the 256 possible source indexes, then
// translates the pixels through that map, so the cost of the colour search does not grow with the
// picture size.
platform::IndexedPicture MapIndexedImage(const QImage& image, const platform::PictureColors& palette)
{
    // One-bit pictures are widened to one byte per pixel, because the loop below reads each byte
    // of a row as one index.
    const QImage indexed = image.format() == QImage::Format_Indexed8 ? image
                                                                     : image.convertToFormat(QImage::Format_Indexed8);
    const QVector<QRgb> table = indexed.colorTable();
    // Indexes beyond a short colour table read as black, as a 256-entry table holds them.
    std::array<uint8_t, 256> map{};
    for (int i = 0; i < 256; ++i) {
        const uint32_t color = i < table.size() ? ColorOf(table[i]) : 0;
        map[i] = static_cast<uint8_t>(platform::NearestColorIndex(palette, color));
    }
    platform::IndexedPicture picture;
    picture.width = indexed.width();
    picture.height = indexed.height();
    picture.palette = palette;
    // The cast comes before the multiplication so that the product is computed in size_t and does
    // not overflow int for large pictures.
    picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        // Rows are fetched one at a time because QImage pads its scan lines to four bytes, while
        // the target holds its rows without gaps.
        const uchar* row = indexed.constScanLine(y);
        for (int x = 0; x < picture.width; ++x)
            picture.pixels[static_cast<size_t>(y) * picture.width + x] = map[row[x]];
    }
    return picture;
}

// Maps each pixel by its own colour and remembers the answers. A picture of a million pixels with
// 300 different colours needs 300 palette searches.
platform::IndexedPicture MapTrueColorImage(const QImage& image, const platform::PictureColors& palette)
{
    // RGB32 makes each pixel one QRgb value, which the reinterpret_cast of the scan line depends
    // on.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    std::unordered_map<uint32_t, uint8_t> nearest;
    platform::IndexedPicture picture;
    picture.width = rgb.width();
    picture.height = rgb.height();
    picture.palette = palette;
    picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t color = ColorOf(row[x]);
            auto found = nearest.find(color);
            if (found == nearest.end())
                found = nearest.emplace(color, static_cast<uint8_t>(platform::NearestColorIndex(palette, color))).first;
            picture.pixels[static_cast<size_t>(y) * picture.width + x] = found->second;
        }
    }
    return picture;
}

// These formats carry a colour table and go through MapIndexedImage. Others, greyscale included,
// are mapped by pixel colour.
bool IsIndexedFormat(QImage::Format format)
{
    return format == QImage::Format_Indexed8 || format == QImage::Format_Mono || format == QImage::Format_MonoLSB;
}

// Asks for another name where the import needs one; false when cancelled.
bool ChooseOutputPath(std::string* output, bool replaced, const PictureImportOptions& options)
{
    // Three cases follow. A name of fitting length whose extension was kept is used as it is. A
    // replaced extension asks only if askWhenExists is set and the new name is already taken. A
    // name that is too long needs the dialog in either case.
    const bool tooLong = IsNameTooLong(*output);
    if (!replaced && !tooLong)
        return true;
    if (!tooLong && !(options.askWhenExists && platform::FileExists(*output)))
        return true;
    if (!options.askFileName)
        return false;
    // The chosen path is taken over without another test of its length or extension. ImportPicture
    // then chooses the encoding by the extension of this path, not by the one in the options.
    const std::optional<std::string> chosen = options.askFileName({*output, Lower(options.extension), tooLong});
    if (!chosen || chosen->empty())
        return false;
    *output = *chosen;
    return true;
}

// The picture's size from its head where the reader gives one, so measuring many
// states does not decode every picture.
int MeasurePicture(const std::string& path, QSize* size)
{
    QImageReader reader(ToQString(path));
    // The content decides the format, so a PNG file named with "bmp" is still measured.
    reader.setDecideFormatFromContent(true);
    if (reader.canRead() && reader.size().isValid()) {
        *size = reader.size();
    } else {
        // Files whose format or size QImageReader cannot tell are decoded in full. ReadPictureFile
        // also tries the PCX decoder, so Paintbrush files can still be measured.
        const QImage image = ReadPictureFile(path);
        if (image.isNull())
            return ObjectPicture::Unreadable;
        *size = image.size();
    }
    // A picture that was read but has no width or height gets its own result, apart from an
    // unreadable one.
    return size->width() > 0 && size->height() > 0 ? ObjectPicture::Measured : ObjectPicture::NoSize;
}

}  // namespace

platform::PictureColors PictureColorsFromPalette(const CPalette& palette)
{
    // The braces set all entries to zero first. A palette of 16 entries fills indexes 0 to 15 and
    // leaves the rest black; entries from 256 on are ignored, since a pixel index is one byte.
    platform::PictureColors colors{};
    for (int i = 0; i < palette.GetEntryCount() && i < 256; ++i) {
        const PaletteEntry entry = palette.GetEntry(i);
        colors[i] = platform::MakePictureColor(entry.red, entry.green, entry.blue);
    }
    return colors;
}

QImage ReadPictureFile(const std::string& path, std::string* error)
{
    // The whole file is read into memory first, so both decoders work on the same bytes and a file
    // error is told apart from a damaged picture. The error text is written only on failure, and a
    // caller who passes nullptr just gets the null image.
    const platform::FileReadResult file = platform::ReadFileBytes(path);
    if (!file.ok) {
        if (error)
            *error = file.error;
        return {};
    }
    // Paintbrush is recognised by its bytes, not by the file name, and is tried before Qt.
    if (platform::LooksLikePcx(file.bytes)) {
        platform::PcxReadResult pcx = platform::DecodePcx(file.bytes);
        if (!pcx.ok && error)
            *error = pcx.error;
        return pcx.ok ? pcx.image : QImage();
    }
    QImage image;
    if (!image.loadFromData(file.bytes.data(), static_cast<int>(file.bytes.size())) && error)
        *error = "unknown or damaged picture format";
    return image;
}

platform::IndexedPicture ConvertToPalette(const QImage& image, const platform::PictureColors& palette)
{
    // A null image gives an empty picture, so ImportPicture can hand on a failed read unchecked
    // and test once with IsValid.
    if (image.isNull())
        return {};
    return IsIndexedFormat(image.format()) ? MapIndexedImage(image, palette) : MapTrueColorImage(image, palette);
}

platform::IndexedPicture ResizePicture(const platform::IndexedPicture& picture, int width, int height)
{
    // An invalid picture or a size of zero or less returns the input unchanged.
    if (!picture.IsValid() || width <= 0 || height <= 0)
        return picture;
    platform::IndexedPicture resized;
    resized.width = width;
    resized.height = height;
    resized.palette = picture.palette;
    resized.pixels.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        // Scales with rounding down: from 4 rows to 2, rows 0 and 1 read 0 and 2; from 2 rows to
        // 4, rows 0 to 3 read 0, 0, 1, 1. As y stays below height, the result stays below the
        // source height. The 64-bit product keeps large sizes from overflowing.
        const int sourceY = static_cast<int>(int64_t{y} * picture.height / height);
        for (int x = 0; x < width; ++x) {
            const int sourceX = static_cast<int>(int64_t{x} * picture.width / width);
            // Palette indexes are copied, not blended, because the value between two indexes is
            // not the colour between them.
            resized.pixels[static_cast<size_t>(y) * width + x] = picture.PixelAt(sourceX, sourceY);
        }
    }
    return resized;
}

std::vector<uint8_t> EncodePicture(const platform::IndexedPicture& picture, const std::string& extension)
{
    return platform::NamesEqualIgnoringCase(extension, "pcx") ? platform::EncodePcx(picture)
                                                               : platform::EncodeBmp8(picture);
}

int ImportPicture(const std::string& source, const std::string& target, const platform::PictureColors& palette,
                  const PictureImportOptions& options, std::string* outName)
{
    // Cleared before the first check, so that each failing return leaves it empty.
    if (outName)
        outName->clear();
    const std::string sourcePath = platform::ResolvePath(platform::FromStoredName(source));
    if (sourcePath.empty() || !platform::FileExists(sourcePath)) {
        if (options.showErrors)
            MessageBoxById(107, source, platform::MessageStyle::IconError);
        return 0;
    }
    bool replaced = false;
    // Resolved before anything is read, so a refused output name costs no decoding.
    std::string output = platform::ResolvePathForWriting(BuildOutputPath(target, options, &replaced));
    if (output.empty()) {
        // A name leaving the image folder is refused like a missing file.
        if (options.showErrors)
            MessageBoxById(107, platform::FromStoredName(target), platform::MessageStyle::IconError);
        return 0;
    }
    // This skip works together with CopyFileTime at the end: an import with this flag stamps the
    // output with the source's time, and the next run finds them equal. A missing output compares
    // as -1 and is converted.
    if (options.onlyWhenChanged && CompareFileTimes(sourcePath, output) == 0) {
        if (outName)
            *outName = GetFileNamePart(output);
        return 1;
    }

    const QImage image = ReadPictureFile(sourcePath);
    // The check below covers both an unreadable file and a failed conversion, as either gives an
    // invalid picture.
    platform::IndexedPicture picture = ConvertToPalette(image, palette);
    if (!picture.IsValid()) {
        if (options.showErrors)
            ReportImageError(sourcePath);
        return 0;
    }
    // A cancelled dialog saves nothing and is no success: the caller would otherwise
    // refer to a file that was never written.
    if (!ChooseOutputPath(&output, replaced, options))
        return 0;
    // Resizing works on the mapped picture, so it adds no colours and needs no second palette
    // search.
    if (options.resize && options.width > 0 && options.height > 0)
        picture = ResizePicture(picture, options.width, options.height);

    // Written through a temporary file: a failed save keeps the old picture whole, which
    // matters when a picture is rewritten in place.
    const std::vector<uint8_t> bytes = EncodePicture(picture, GetExtension(output));
    // No encoded bytes count as a failed save, so an empty file does not replace an existing
    // picture.
    if (bytes.empty() || !platform::WriteFileBytes(output, bytes).ok) {
        if (options.showErrors)
            MessageBoxById(120, output, platform::MessageStyle::IconError);
        return 0;
    }
    // The result is not checked: if the stamp fails, the picture is still saved, and the next run
    // just converts it again.
    if (options.onlyWhenChanged)
        CopyFileTime(sourcePath, output);
    // Taken from the final path, which may differ from the target after an extension change or the
    // save dialog.
    if (outName)
        *outName = GetFileNamePart(output);
    return 1;
}

void ConvertProjectPictures(const std::vector<std::string>& names, const platform::PictureColors& palette,
                            platform::Progress* progress)
{
    if (progress) {
        progress->SetStatusText(LoadResString(366), 0);
        progress->SetRange(0, static_cast<int>(names.size()));
    }
    const std::string folder = GetModelContext().GetProjectDir() + "image/";
    // No dialog is set and askWhenExists stays false, so a changed extension goes through without
    // a question; only a name that is too long fails.
    PictureImportOptions options;
    options.intoImageFolder = true;
    options.showErrors = true;
    options.extension = "bmp";
    for (const std::string& name : names) {
        const std::string source = platform::StoredNamePath(folder, name);
        // A name that yields no path is reported and skipped, and the remaining pictures are still
        // converted.
        if (source.empty())
            MessageBoxById(107, platform::FromStoredName(name), platform::MessageStyle::IconError);
        else
            ImportPicture(source, platform::LocalStoredName(name), palette, options);
        if (progress) {
            progress->Step();
            // Cancelling is noticed between pictures: those already rewritten keep the new
            // palette, the rest the old one.
            if (progress->CheckCancel())
                break;
        }
    }
}

int LoadObjectPicture(CStateVfObject& state, const std::string& folder, bool checkMask, bool useImagingLibrary)
{
    (void)useImagingLibrary;
    // A picture state keeps its width in m_fontSize and its height in m_align, the fields a text
    // state uses for size and alignment. Without a name both are set to zero.
    if (state.m_name.empty()) {
        state.m_fontSize = 0;
        state.m_align = 0;
        return ObjectPicture::NoName;
    }
    const std::string path = platform::ResolvePath(platform::StoredNamePath(folder, state.m_name));
    // On a missing or unreadable file the state keeps its name and the size stored before.
    if (path.empty() || !platform::FileExists(path))
        return ObjectPicture::FileMissing;
    QSize size;
    const int measured = MeasurePicture(path, &size);
    if (measured != ObjectPicture::Measured)
        return measured;
    state.m_fontSize = size.width();
    state.m_align = size.height();
    state.StoreBitmapTime();
    if (checkMask) {
        int maskWidth = 0;
        int maskHeight = 0;
        GetMaskSize(&maskWidth, &maskHeight, false);
        // Equal sizes fit: on a mask of 320 by 240 a picture of 320 by 240 passes, while one of
        // 321 by 240 is taken out.
        if (size.width() > maskWidth || size.height() > maskHeight) {
            // The message must come before the name is cleared, since it shows the name.
            MessageBoxById(221, {size.width(), size.height(), state.m_name}, platform::MessageStyle::IconWarning);
            state.m_name.clear();
            state.m_fontSize = 0;
            state.m_align = 0;
            return ObjectPicture::LargerThanMask;
        }
    }
    return ObjectPicture::Measured;
}

void SetBitmapListPaths(int displayMode, StateList& states)
{
    const ModelContext& context = GetModelContext();
    for (auto& state : states) {
        // The list may hold empty entries, which are left alone.
        if (!state)
            continue;
        if (displayMode == 0) {
            // Size and alignment must be set anew here, because in picture mode the same fields
            // held the picture's width and height.
            state->m_name.clear();
            state->m_font = context.GetDefaultFontStyle();
            state->m_fontSize = context.GetDefaultFontSize();
            state->m_align = 1;
            state->m_foreColor = context.GetNearestPaletteColor(0x000000);
            state->m_transparent = 0;
        } else if (displayMode == 2) {
            state->m_font = 1;
            // The result is ignored: a picture that is missing or unreadable keeps its name in the
            // state, and one larger than the mask has already lost it.
            LoadObjectPicture(*state, context.GetProjectDir() + "image/", true, false);
        }
    }
}

std::string GetObjectTypeText(int kind)
{
    // The guard keeps the number within the reserved texts: kind 23 gives 33067 + 23 = 33090, the
    // last one.
    if (kind < 0 || kind >= kObjectKindCount)
        return {};
    // text numbers: 33067-33090
    return LoadResString(33067 + static_cast<unsigned>(kind));
}

int GetPanelPictureFormat()
{
    const COnePanel* panel = GetModelContext().GetCurrentPanel();
    return panel ? panel->GetPictureFormat() : -1;
}

std::string GetPictureExtension()
{
    return GetPanelPictureFormat() == 1 ? "pcx" : "bmp";
}

int CompareFileTimes(const std::string& first, const std::string& second)
{
    const QFileInfo a(ToQString(first));
    const QFileInfo b(ToQString(second));
    // A folder counts as missing too. The -1 differs from 0, so ImportPicture never skips on it.
    if (!a.isFile() || !b.isFile())
        return -1;
    // Stored time stamps hold whole seconds, so finer differences do not count.
    const qint64 timeA = a.lastModified().toSecsSinceEpoch();
    const qint64 timeB = b.lastModified().toSecsSinceEpoch();
    if (timeA == timeB)
        return 0;
    return timeA > timeB ? 1 : 2;
}

bool CopyFileTime(const std::string& source, const std::string& target)
{
    const QFileInfo info(ToQString(source));
    if (!info.isFile())
        return false;
    QFile file(ToQString(target));
    // Existence is tested first because opening for reading and writing would create a missing
    // file. The file must be open for setFileTime to work.
    if (!file.exists() || !file.open(QIODevice::ReadWrite))
        return false;
    return file.setFileTime(info.lastModified(), QFileDevice::FileModificationTime);
}
