/*
 * Settles a failed picture either by importing it as a bitmap and handing back the stored name, or
 * by showing an error and emptying the name.
 */
#include "designer/editor/PictureProblems.h"

#include "designer/app/PictureImport.h"
#include "designer/base/Palette.h"
#include "designer/base/TextResources.h"
#include "designer/editor/Dib.h"
#include "designer/model/PaletteColors.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"

namespace {

bool ConvertPicture(const PictureProblem& problem, std::string* storedName)
{
    const CPalette* palette = GetProjectPalette();
    if (problem.path.empty() || !palette)
        return false;
    PictureImportOptions options;
    options.intoImageFolder = true;
    options.extension = "bmp";
    // Success needs a result of exactly 1 and a stored name; the name is tested last, once the
    // import has had its chance to fill it.
    return ImportPicture(problem.path, platform::BareFileName(problem.name), PictureColorsFromPalette(*palette),
                         options, storedName) == 1 &&
           !storedName->empty();
}

}  // namespace

bool ResolvePictureProblem(const PictureProblem& problem, const PictureOwner& owner, std::string& stateName)
{
    if (problem.result == CDib::kNeedsConversion) {
        std::string stored;
        if (ConvertPicture(problem, &stored)) {
            stateName = stored;
            return true;
        }
    }
    // A failed conversion falls through to here as well, and the message then still carries the
    // original result code.
    MessageBoxById(104, {GetObjectTypeText(owner.kind), owner.position, owner.maskName, problem.name, problem.result},
                   platform::MessageStyle::IconError);
    stateName.clear();
    return false;
}
