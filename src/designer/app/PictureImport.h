#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QImage>

#include "designer/model/StateVfObject.h"
#include "platform/IndexedPicture.h"

class CPalette;

namespace platform {
class Progress;
}

// Pictures of the project: every picture file the readers know (BMP, PNG, JPEG, GIF and
// Paintbrush) becomes an 8-bit picture in the project palette, saved as BMP or PCX as
// the panel wants it; and the pictures of object states are measured.

// The project palette as the picture code uses it: entries beyond the palette's count
// are black. The caller passes the application's project palette.
platform::PictureColors PictureColorsFromPalette(const CPalette& palette);

// What the save dialog of an import is asked.
struct PictureSaveRequest {
    std::string initialPath;  // the output name the import would use
    std::string extension;    // "pcx" or "bmp"
    bool shortNames = false;  // the target folder does not allow the name's length
};

// Shows the save dialog; the chosen path, or nothing when it was cancelled.
using PictureSaveDialog = std::function<std::optional<std::string>(const PictureSaveRequest&)>;

struct PictureImportOptions {
    bool intoImageFolder = false;  // the target name is relative to the project's image folder
    bool showErrors = true;
    bool askWhenExists = false;
    bool onlyWhenChanged = false;  // skip when the output has the source's modification time
    bool resize = false;           // with a width and height above 0
    int width = 0;
    int height = 0;
    std::string extension = "bmp";
    // Without a dialog, a name that needs one counts as cancelled.
    PictureSaveDialog askFileName;
};

// Converts the source picture into an 8-bit picture in the palette and saves it under
// the target name with the extension. 1 done (or skipped as unchanged), 0 failed or
// cancelled; a failure shows its message when errors are shown and leaves any existing
// output file as it was. The out name (optional) receives the saved file's name without
// folder, and stays empty on failure.
int ImportPicture(const std::string& source, const std::string& target, const platform::PictureColors& palette,
                  const PictureImportOptions& options, std::string* outName = nullptr);

// Reads any picture file: Paintbrush files by our own reader, everything else through
// QImage. A null image when the file cannot be read; the reason goes to error.
QImage ReadPictureFile(const std::string& path, std::string* error = nullptr);

// The picture in the palette: each palette entry of an indexed picture, or each pixel
// colour of any other, becomes the nearest palette index (no dithering); the result
// carries the full palette.
platform::IndexedPicture ConvertToPalette(const QImage& image, const platform::PictureColors& palette);

// The picture at another size, each pixel taken from its nearest source pixel.
platform::IndexedPicture ResizePicture(const platform::IndexedPicture& picture, int width, int height);

// The file bytes of the picture: PCX for the extension "pcx" (any case), else BMP.
std::vector<uint8_t> EncodePicture(const platform::IndexedPicture& picture, const std::string& extension);

// Rewrites each picture of the project's image folder in place in the new palette,
// stepping the progress (optional) and stopping when it is cancelled. The names are
// those the masks use.
void ConvertProjectPictures(const std::vector<std::string>& names, const platform::PictureColors& palette,
                            platform::Progress* progress);

// Results of LoadObjectPicture.
namespace ObjectPicture {
inline constexpr int Measured = 0;
inline constexpr int Unreadable = 1;
inline constexpr int NoName = 2;
inline constexpr int LargerThanMask = 3;
inline constexpr int FileMissing = 4;
inline constexpr int NoSize = 5;
}  // namespace ObjectPicture

// Measures the state's picture in the folder (ending with "/") and stores its width,
// height and time stamp in the state. With the mask check a picture larger than the
// current mask is reported (message 221) and taken from the state. Both readers serve
// every picture kind here, so the reader flag only keeps the callers' distinction.
int LoadObjectPicture(CStateVfObject& state, const std::string& folder, bool checkMask, bool useImagingLibrary);

// Prepares the states for a display mode: 0 text (defaults of a text state), 2 picture
// (each picture measured against the mask); other modes change nothing.
void SetBitmapListPaths(int displayMode, StateList& states);

// The display name of an object kind (0 to 23).
std::string GetObjectTypeText(int kind);

// The picture format of the current panel: 1 PCX, 0 BMP, -1 other or no panel.
int GetPanelPictureFormat();
// "pcx" for PCX panels, else "bmp".
std::string GetPictureExtension();

// -1 when either file is missing, 0 equal modification times (to the second), 1 the
// first is newer, 2 the first is older.
int CompareFileTimes(const std::string& first, const std::string& second);
// Gives the target the source's modification time; false when either is missing or the
// time cannot be set.
bool CopyFileTime(const std::string& source, const std::string& target);
