#pragma once

#include <string>

#include "designer/model/ProjectBitmaps.h"
#include "platform/IndexedPicture.h"

class CCompileContext;

// The output "bmp/" folder of a compile run kept in step with the project's bitmap list:
// stale files go, the system bitmaps the runtime shows in its own dialogs and every
// picture in use are converted into the panel's picture format, named by their bitmap
// number, and the image list is written.

// Where the pictures come from and go to, and how the panel takes them. Folders end
// with "/" or are given without; the extension is "pcx" or "bmp".
struct BitmapFolders {
    std::string m_projectDir;
    std::string m_programBitmapDir;
    std::string m_outputApplDir;
    std::string m_extension = "bmp";
};

// The output application folder's "bmp/".
std::string OutputBitmapDir(const BitmapFolders& folders);

// Whether the name, without its extension and ignoring case, is one of the system
// bitmaps (wait, warning, no_touch, touch_ok, question), or with the flag one of the
// recipe system bitmaps (r_load, r_change).
bool IsSystemBitmapFile(const std::string& name, bool recipeBitmaps);

// The number of a name that reads as a number, a point and an extension ("12.pcx");
// false for any other name ("12abc.pcx", "12").
bool ReadNumberedFileName(const std::string& name, long long* number);

// Deletes each file of the folder that is no longer wanted: a numbered file ("12.pcx")
// unless a bitmap in use has that number, any other unless it is a system bitmap. After a
// complete mask pass the entries that no mask uses (both counters 0) leave the list as
// well, with their converted files; after a cancelled or failed one the use counts are
// partial and the list stays as it was. Deletion failures are ignored.
void RemoveStaleBitmapFiles(BitmapList& bitmaps, bool needRecipeBitmaps, const std::string& outputBitmapDir,
                            const std::string& extension, bool masksComplete);

// Converts the five system bitmaps, and unless the run was cancelled the two recipe ones
// when a recipe needs them, from the program's bitmap folder into the output "bmp/"
// folder under their own names in the panel's format. A failure is error 117 with the
// file name.
void CopySystemBitmaps(CCompileContext& context, bool cancelled, bool needRecipeBitmaps,
                       const BitmapFolders& folders, const platform::PictureColors& palette);

// Converts every bitmap in use from the project's "image/" folder into the output
// "bmp/" folder as number + "." + extension, at its stored size when it has one; a
// missing source or a failed conversion is error 117 and the next picture follows. Then
// writes the image list "<short title>.ilt" into the output application folder and logs
// its entry count (33167). Returns that count, -1 when the list could not be written.
int WriteBitmapFiles(CCompileContext& context, BitmapList& bitmaps, const BitmapFolders& folders,
                     const platform::PictureColors& palette, const std::string& shortTitle, uint32_t compileCounter);
