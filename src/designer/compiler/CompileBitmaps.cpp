/*
 * Brings the output picture folder in line with the project's bitmap list, deleting first and
 * converting afterwards. RemoveStaleBitmapFiles judges files by name alone, through
 * ReadNumberedFileName and IsSystemBitmapFile, and may then shorten the list itself.
 * CopySystemBitmaps and WriteBitmapFiles fill the folder again by way of ImportPicture. The bitmap
 * number links a list entry to its file, and the use counts decide which project pictures are
 * converted, so the counts must be settled before these functions run. A failed conversion is
 * logged and the loop goes on with the next picture.
 */
#include "designer/compiler/CompileBitmaps.h"

#include <array>
#include <cctype>

#include "designer/app/PictureImport.h"
#include "designer/base/TextResources.h"
#include "designer/compiler/CompileContext.h"
#include "designer/model/ImageListFile.h"
#include "platform/Files.h"

namespace {

// The extension is that of the source files. IsSystemBitmapFile drops it before comparing, so a
// converted wait.pcx is recognised as well.
constexpr std::array<const char*, 5> kSystemBitmaps = {"wait.bmp", "warning.bmp", "no_touch.bmp", "touch_ok.bmp",
                                                       "question.bmp"};
constexpr std::array<const char*, 2> kRecipeBitmaps = {"r_load.bmp", "r_change.bmp"};

bool IsSpace(char c)
{
    // The cast keeps bytes above 0x7F from reaching isspace as negative values, for which its
    // behaviour is undefined.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

template <size_t N>
bool StemIsOneOf(const std::string& stem, const std::array<const char*, N>& names)
{
    for (const char* name : names)
        if (platform::NamesEqualIgnoringCase(stem, platform::WithoutExtension(name)))
            return true;
    return false;
}

// A name that reads as a number is judged by that number alone: 12.pcx stays or goes with bitmap
// 12 and is not tried as a system bitmap afterwards. The extension plays no part here.
bool WantedInFolder(const std::string& name, const BitmapList& bitmaps, bool needRecipeBitmaps)
{
    long long number = 0;
    // The range test comes before the cast to int, because the parsed value can exceed 32 bits and
    // a narrowed one could match some bitmap by accident.
    if (ReadNumberedFileName(name, &number))
        return number >= 0 && number < kNoBitmapNumber &&
               !GetBitmapNameByNumber(bitmaps, static_cast<int>(number), true).empty();
    return IsSystemBitmapFile(name, needRecipeBitmaps);
}

bool UsedByNoMask(const COneBmp& bitmap)
{
    return bitmap.m_useCount == 0 && bitmap.m_options == 0;
}

void RemoveUnusedEntries(BitmapList& bitmaps, const std::string& folder, const std::string& extension)
{
    std::erase_if(bitmaps, [&](const std::unique_ptr<COneBmp>& bitmap) {
        if (!bitmap || !UsedByNoMask(*bitmap))
            return false;
        // Without a resolved path nothing is deleted, but the entry leaves the list all the same.
        const std::string path = platform::ResolvePath(GetCompiledPicturePath(folder, bitmap->m_number, extension));
        if (!path.empty())
            platform::RemoveFile(path);
        return true;
    });
}

void ConvertSystemBitmap(CCompileContext& context, const char* name, const BitmapFolders& folders,
                         const platform::PictureColors& palette)
{
    PictureImportOptions options;
    options.showErrors = false;
    options.extension = folders.m_extension;
    const std::string source = platform::WithTrailingSlash(folders.m_programBitmapDir) + name;
    if (!ImportPicture(source, OutputBitmapDir(folders) + name, palette, options))
        context.CompileLogLine(FormatResString(117, {name}), CCompileContext::kError);
}

void ConvertProjectBitmap(CCompileContext& context, const COneBmp& bitmap, const BitmapFolders& folders,
                          const platform::PictureColors& palette)
{
    const std::string imageDir = platform::WithTrailingSlash(folders.m_projectDir) + "image/";
    const std::string source = platform::StoredNamePath(imageDir, bitmap.m_fileName);
    // The file check comes before the use count, so a missing source is logged even for a bitmap
    // that no mask uses.
    if (source.empty() || !platform::FileExists(source)) {
        context.CompileLogLine(FormatResString(117, {imageDir + bitmap.m_fileName}), CCompileContext::kError);
        return;
    }
    if (bitmap.m_useCount <= 0)
        return;
    PictureImportOptions options;
    options.showErrors = false;
    options.extension = folders.m_extension;
    // One stored dimension is enough to ask for resizing; the other is then handed over as 0.
    options.resize = bitmap.m_width != 0 || bitmap.m_height != 0;
    options.width = bitmap.m_width;
    options.height = bitmap.m_height;
    const std::string target = GetCompiledPicturePath(OutputBitmapDir(folders), bitmap.m_number, folders.m_extension);
    if (!ImportPicture(source, target, palette, options))
        context.CompileLogLine(FormatResString(117, {source}), CCompileContext::kError);
}

}  // namespace

std::string OutputBitmapDir(const BitmapFolders& folders)
{
    return platform::WithTrailingSlash(folders.m_outputApplDir) + "bmp/";
}

bool IsSystemBitmapFile(const std::string& name, bool recipeBitmaps)
{
    const std::string stem = platform::WithoutExtension(name);
    return StemIsOneOf(stem, kSystemBitmaps) || (recipeBitmaps && StemIsOneOf(stem, kRecipeBitmaps));
}

// Writes the number only on success, so the caller's variable is untouched after false. " 12.pcx"
// and "+12.pcx" both give 12, "-3.pcx" gives -3.
bool ReadNumberedFileName(const std::string& name, long long* number)
{
    // As "%d.%s" reads it: blanks, a sign and digits, the point, then a word.
    size_t i = 0;
    while (i < name.size() && IsSpace(name[i]))
        ++i;
    const bool negative = i < name.size() && name[i] == '-';
    if (i < name.size() && (name[i] == '-' || name[i] == '+'))
        ++i;
    const size_t digits = i;
    long long value = 0;
    // From 2^40 on, further digits are read over without being added, so a very long digit string
    // cannot overflow the 64-bit value.
    for (; i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])); ++i)
        value = value < (1LL << 40) ? value * 10 + (name[i] - '0') : value;
    // Refuses names without digits such as "-.bmp", and names whose digits are not followed
    // directly by the point.
    if (i == digits || i >= name.size() || name[i] != '.')
        return false;
    ++i;
    while (i < name.size() && IsSpace(name[i]))
        ++i;
    // At least one character that is not a blank must follow the point, so "12." and "12. " are
    // refused.
    if (i >= name.size())
        return false;
    *number = negative ? -value : value;
    return true;
}

void RemoveStaleBitmapFiles(BitmapList& bitmaps, bool needRecipeBitmaps, const std::string& outputBitmapDir,
                            const std::string& extension, bool masksComplete)
{
    const std::string folder = platform::WithTrailingSlash(outputBitmapDir);
    for (const platform::FolderEntry& entry : platform::ListFolder(folder)) {
        if (entry.kind != platform::EntryKind::File || WantedInFolder(entry.name, bitmaps, needRecipeBitmaps))
            continue;
        platform::RemoveFile(folder + entry.name);
    }
    if (masksComplete)
        RemoveUnusedEntries(bitmaps, folder, extension);
}

void CopySystemBitmaps(CCompileContext& context, bool cancelled, bool needRecipeBitmaps,
                       const BitmapFolders& folders, const platform::PictureColors& palette)
{
    for (const char* name : kSystemBitmaps)
        ConvertSystemBitmap(context, name, folders, palette);
    if (cancelled || !needRecipeBitmaps)
        return;
    for (const char* name : kRecipeBitmaps)
        ConvertSystemBitmap(context, name, folders, palette);
}

int WriteBitmapFiles(CCompileContext& context, BitmapList& bitmaps, const BitmapFolders& folders,
                     const platform::PictureColors& palette, const std::string& shortTitle, uint32_t compileCounter)
{
    for (const auto& bitmap : bitmaps)
        if (bitmap)
            ConvertProjectBitmap(context, *bitmap, folders, palette);
    const std::string listPath = platform::WithTrailingSlash(folders.m_outputApplDir) + shortTitle + ".ilt";
    const int count = WriteImageListFile(&context, true, listPath, bitmaps, folders.m_extension, compileCounter);
    // A negative count means that no list was written, so there is no number to log. The result
    // speaks for the list only; failed conversions show up as error lines in the context.
    if (count >= 0)
        context.CompileLogMessage(TextId(33167), count);
    return count;
}
