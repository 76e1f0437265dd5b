/*
 * Numbers a recipe by gathering the names of the masks into one list in mask order and taking the
 * position of the first match. Masks opened for the walk are closed again before the next one.
 */
#include "designer/editor/RecipeNumbering.h"

#include "designer/app/MaskDocuments.h"
#include "designer/editor/EditorMaskDocument.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/model/MaskData.h"
#include "designer/model/NameCase.h"

namespace {

// Both sides are lower-cased, so "MIX" finds "Mix"; the first match counts.
int IndexOf(const std::vector<std::string>& names, const std::string& name)
{
    const std::string wanted = LowerCaseName(name);
    for (size_t i = 0; i < names.size(); ++i)
        if (LowerCaseName(names[i]) == wanted)
            return static_cast<int>(i);
    return -1;
}

// Adds the mask's recipe names to the list; false when the mask could not be had.
bool CollectRecipes(MaskDocuments& documents, const CMaskData& entry, const std::string& projectDir,
                    std::vector<std::string>& names)
{
    // Tells a mask opened by this call from one already open, which must stay open with its edits
    // unsaved.
    bool openedHere = false;
    MaskDocument* document = documents.GetMaskDocument(entry, projectDir, &openedHere);
    if (!document)
        return false;
    // The returned index is ignored, as the call is made for the names it adds.
    if (auto* editorDocument = dynamic_cast<CEditorMaskDocument*>(document))
        editorDocument->Document().FindRecipeIndex(std::string(), &names, false);
    if (openedHere) {
        if (document->IsModified())
            document->Save();
        document->Close();
    }
    return true;
}

}  // namespace

int SearchAllMasks(MaskDocuments& documents, const std::vector<std::unique_ptr<CMaskData>>& masks,
                   const std::string& projectDir, const std::string& name, std::vector<std::string>* names)
{
    std::vector<std::string> collected;
    for (const auto& entry : masks) {
        // A null entry or unavailable mask is skipped without leaving a gap in the numbers.
        if (!entry || !CollectRecipes(documents, *entry, projectDir, collected))
            continue;
        if (!names && IndexOf(collected, name) >= 0)
            break;
    }
    if (names)
        *names = collected;
    return IndexOf(collected, name);
}
