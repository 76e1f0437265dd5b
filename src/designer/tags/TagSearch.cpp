/*
 * Runs the two searches of the find sheet and supplies the values it offers. The tag search first
 * resolves the text to tag names, then passes these with the chosen places to
 * ReplaceTagReferences, which fills the result lines. The object search turns an object kind into
 * a criterion and a list of choices, cuts the picked entry down to the bare value and collects
 * hits from the masks one after another. SearchColumns then decides which part of a hit appears in
 * which column. The search settings are the one state shared between calls.
 */
#include "designer/tags/TagSearch.h"

#include <algorithm>
#include <filesystem>

#include "designer/app/TagChoice.h"
#include "designer/app/TagReferences.h"
#include "designer/base/TextResources.h"
#include "designer/editor/EditorMaskDocument.h"
#include "designer/model/MaskData.h"
#include "designer/model/ModelContext.h"
#include "designer/model/NameCase.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/ProjectData.h"
#include "designer/model/Funcs.h"
#include "designer/model/OneFunc.h"

namespace {

// List order of the search: value tags, bit tags, error tags.
constexpr std::array<int, 3> kSearchLists = {0, 2, 1};

std::string TrimRight(std::string text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    return text;
}

// Tags of a class other than 0 or 1 are left out. Entries are appended, so several lists can be
// gathered in one vector.
void AddTagEntries(const CProjectData& project, int list, std::vector<std::string>& values)
{
    for (const auto& tag : project.m_tagLists[static_cast<size_t>(list)])
        if (tag->m_class == 0 || tag->m_class == 1)
            values.push_back(FormatTagListEntry(tag->m_name, tag->m_dataType, true));
}

std::vector<std::string> BitmapFiles(const std::string& projectDir)
{
    std::vector<std::string> names;
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(projectDir) / "image";
    // With the error code argument a missing image folder gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // The extension is compared in lower case, so "Pump.BMP" is listed too, as "Pump".
        const std::string extension = LowerCaseName(entry.path().extension().string());
        if (entry.is_regular_file(error) && extension == ".bmp")
            names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return LowerCaseName(a) < LowerCaseName(b); });
    return names;
}

}  // namespace

TagSearchSettings& RunSearchSettings()
{
    // Created on the first call and kept until the program ends; callers get a reference and
    // change the settings in place.
    static TagSearchSettings s_settings;
    return s_settings;
}

std::vector<std::string> FindSearchedTags(const CProjectData& project, const std::string& text, bool wholeName)
{
    for (const int list : kSearchLists) {
        std::vector<std::string> names;
        int index = -1;
        // The first list with a match ends the search, so names from two lists are never mixed. A
        // whole-name match needs no collected names, because the text is then the name itself.
        if (project.FindSortedTag(text, index, -1, list, wholeName, &names)) {
            if (wholeName)
                return {text};
            return names;
        }
    }
    return {};
}

std::vector<std::string> SearchTagUsageLines(ReferenceScope& scope, const std::string& text, bool wholeName,
                                             int scopeBits)
{
    // Both failures come back as a single message line, so the caller can show the result without
    // a separate error path.
    const std::vector<std::string> names = FindSearchedTags(scope.project, text, wholeName);
    if (names.empty())
        return {FormatResString(33018, {text})};
    std::vector<std::string> lines;
    TagReferenceRequest request;
    // Exactly one of the two is set: the single name or the list of names. The request holds the
    // addresses of the local vectors names and lines, so it must not outlive this function.
    if (wholeName)
        request.name = text;
    else
        request.names = &names;
    request.lines = &lines;
    request.mode = 0;
    // Each scope bit switches one place on, except that Blocks covers data and curve blocks
    // together. A value of 9 (1 + 8) searches the masks and both kinds of blocks.
    request.dataBlocks = (scopeBits & TagSearchScope::Blocks) != 0;
    request.curveBlocks = request.dataBlocks;
    request.masks = (scopeBits & TagSearchScope::Masks) != 0;
    request.passwordTags = (scopeBits & TagSearchScope::Passwords) != 0;
    request.tagLimits = (scopeBits & TagSearchScope::Limits) != 0;
    request.printForms = (scopeBits & TagSearchScope::PrintForms) != 0;
    request.systemMessageTag = (scopeBits & TagSearchScope::SystemMessage) != 0;
    request.exact = wholeName;
    ReplaceTagReferences(scope, request);
    if (lines.empty())
        return {FormatResString(361, {text})};
    return lines;
}

// Kinds that share a criterion are searched by the same sort of value; SearchValueOfEntry relies
// on 1 standing for tags. A kind without a criterion gives -1, which CriterionTitleId turns into
// its fallback title.
int SearchCriterionOf(int kind)
{
    switch (kind) {
    case ObjectKind::Text: return 6;
    case ObjectKind::Bitmap: return 3;
    case ObjectKind::MaskChange: return 0;
    case ObjectKind::Button:
    case ObjectKind::Switch:
    case ObjectKind::FlagDisplay:
    case ObjectKind::ValueDisplay:
    case ObjectKind::ValueEntry:
    case ObjectKind::Bargraph: return 1;
    case ObjectKind::CurveDiagram: return 5;
    case ObjectKind::Recipe: return 2;
    case ObjectKind::FunctionKey: return 4;
    case ObjectKind::ErrorWindow:
    case ObjectKind::TextDisplay: return 7;
    default: return -1;
    }
}

unsigned CriterionTitleId(int criterion)
{
    static constexpr unsigned kTitles[] = {TextId(1665),  TextId(873), TextId(33084), TextId(33075),
                                           TextId(875),   TextId(874), TextId(121),   TextId(1640)};
    // The range check comes before the table access because -1 is a regular input here.
    if (criterion < 0 || criterion > 7)
        return TextId(33135);
    return kTitles[criterion];
}

std::vector<std::string> SearchValueChoices(const CProjectData& project, int kind, const std::string& projectDir)
{
    // Kinds without a case, such as Text and Recipe, end with an empty list. Flag displays accept
    // both value and bit tags, so two lists are appended, value tags first.
    std::vector<std::string> values;
    switch (kind) {
    case ObjectKind::Bitmap: return BitmapFiles(projectDir);
    case ObjectKind::MaskChange:
        for (const auto& mask : project.m_masks)
            values.push_back(mask->m_fileName);
        break;
    case ObjectKind::Button: AddTagEntries(project, 2, values); break;
    case ObjectKind::FlagDisplay:
        AddTagEntries(project, 0, values);
        AddTagEntries(project, 2, values);
        break;
    case ObjectKind::Switch:
    case ObjectKind::ValueDisplay:
    case ObjectKind::ValueEntry:
    case ObjectKind::Bargraph: AddTagEntries(project, 0, values); break;
    case ObjectKind::CurveDiagram:
        for (const auto& block : project.m_graphBlocks)
            values.push_back(block->m_name);
        break;
    case ObjectKind::FunctionKey:
        if (const CFuncs* funcs = GetModelContext().GetFuncs()) {
            const std::vector<std::string>& groups = funcs->GetCategoryNames();
            for (const auto& function : funcs->GetFunctions()) {
                // A category number beyond the known names leaves the brackets empty, as in "name
                // <>", instead of reading past the list.
                const size_t group = function->m_category;
                values.push_back(function->m_name + " <" + (group < groups.size() ? groups[group] : "") + ">");
            }
        }
        break;
    case ObjectKind::ErrorWindow:
    case ObjectKind::TextDisplay:
        for (const auto& block : project.m_blocks) {
            // Error windows offer the blocks of types 0 to 2, text displays those of type 13;
            // other types appear in neither list.
            const bool general = block->m_type >= 0 && block->m_type <= 2;
            if (kind == ObjectKind::ErrorWindow ? general : block->m_type == 13)
                values.push_back(block->m_name);
        }
        break;
    default: break;
    }
    return values;
}

std::string SearchValueOfEntry(int kind, const std::string& entry)
{
    // "Start <Motor>" gives "Start". Without a "<" the find yields npos and the whole entry is
    // kept.
    if (kind == ObjectKind::FunctionKey)
        return TrimRight(entry.substr(0, entry.find('<')));
    // A tag entry ends at its first blank or tab, which drops the type behind the name. Other
    // kinds may hold blanks inside, so they lose trailing ones only.
    if (SearchCriterionOf(kind) == 1)
        return entry.substr(0, entry.find_first_of(" \t"));
    return TrimRight(entry);
}

std::vector<COneSearchHit> SearchMaskObjects(ReferenceScope& scope, int kind, const std::string& value, bool exact)
{
    std::vector<COneSearchHit> hits;
    for (const auto& entry : scope.project.m_masks) {
        // Records whether this call opened the mask, so that a document already open before the
        // search stays open.
        bool openedHere = false;
        MaskDocument* document = scope.masks.GetMaskDocument(*entry, scope.projectDir, &openedHere);
        if (!document)
            continue;
        // A document of another class is not searched, but is still closed below if it was opened
        // here. Hits of all masks are added to the same vector.
        if (const auto* mask = dynamic_cast<const CEditorMaskDocument*>(document))
            mask->Document().SearchObjects(kind, value, exact, hits);
        if (openedHere)
            document->Close();
    }
    return hits;
}

void SearchColumns::Click(int column)
{
    if (column != 1 && column != 2)
        return;
    // The three roles are always 0, 1 and 2 in some order and add up to 3, so the remaining one is
    // 3 minus the other two. From {0, 1, 2} a click on column 2 gives {2, 0, 1}; a click on column
    // 0 changes nothing.
    const int clicked = roleAt[static_cast<size_t>(column)];
    const int first = roleAt[0];
    const int third = 3 - clicked - first;
    roleAt = {clicked, first, third};
}

const std::string& SearchColumns::TextOf(const COneSearchHit& hit, int column) const
{
    // Columns outside 0 to 2 are pulled to the nearest one. The returned reference points into the
    // hit and is valid only as long as the hit is.
    switch (roleAt[static_cast<size_t>(std::clamp(column, 0, 2))]) {
    case 0: return hit.text;
    case 1: return hit.maskName;
    default: return hit.position;
    }
}
