#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Progress.h"

class CProjectData;
class MaskDocuments;

// Mode bits of a run over the references to tags.
namespace TagReferenceMode {
constexpr int kRename = 1;
constexpr int kRemove = 2;
constexpr int kShowList = 4;
}  // namespace TagReferenceMode

// What a run over the references to one or several tags is asked to do.
struct TagReferenceRequest {
    // Looked for when no name list is given (and not empty).
    std::string name;
    const std::vector<std::string>* names = nullptr;
    // The replacement; empty removes the references.
    std::string newName;
    // Receives the listing; a list of the run's own is used when none is given.
    std::vector<std::string>* lines = nullptr;
    int mode = 0;
    bool dataBlocks = true;
    bool curveBlocks = true;
    bool masks = true;
    bool passwordTags = true;
    bool tagLimits = true;
    bool printForms = true;
    bool systemMessageTag = true;
    // Equal names match; without it a reference that holds the name does.
    bool exact = true;
};

// The listing shown before the references change, with its caption, the caption of the
// button that goes on (0: there is none) and the help topic (0: the viewer's own); true
// when the user went on with that button.
struct ReferenceListing {
    const std::vector<std::string>& lines;
    int captionId;
    int confirmId;
    int helpTopic;
};
using ReferenceListViewer = std::function<bool(const ReferenceListing&)>;

// The project, the masks it reaches them through and how its questions are asked.
struct ReferenceScope {
    CProjectData& project;
    MaskDocuments& masks;
    std::string projectDir;
    // Without a viewer a listing that must be shown counts as not confirmed.
    ReferenceListViewer viewer;
    // The progress window of the mask walk, made for its caption number; may give nullptr.
    std::function<std::unique_ptr<platform::Progress>(int captionId)> makeProgress;
};

// The listed masks of those numbers (ascending, each once) take the new name for the tag
// (blocks false) or block names, each stepping the progress; how many masks were listed.
int RenameInMasksByNumber(ReferenceScope& scope, std::vector<uint16_t> numbers, bool blocks,
                          const std::vector<std::string>& names, const std::string& newName,
                          platform::Progress* progress);

// Lists every reference to the names in the enabled places; with mode bit 4 the listing is
// shown and must be confirmed, then with bit 0 (rename) or bit 1 (remove, after question
// 33035) every place that reported a reference takes the new name. 1 when the run completed
// or only listed, 0 when the user cancelled (nothing changed then).
int ReplaceTagReferences(ReferenceScope& scope, TagReferenceRequest& request);

// The masks in the usage lists of the named tags: mode 0 lists one line 33039 per usage of
// an existing mask; mode 1 renames the names in each of those masks once, in ascending
// mask order, saving each (stale usage entries are dropped first). 1 when a usage was found.
int ReplaceTagInMasks(ReferenceScope& scope, const std::vector<std::string>& names,
                      std::vector<std::string>* lines, bool exact, int mode, const std::string& newName,
                      platform::Progress* progress);

// Renames the tag and every reference to it, after showing the references (the viewer
// confirms). A new name that another tag has, or that is not a tag name (1 to 16 letters,
// digits, "_", "-" or "&"), is refused with its message and nothing changes. True when
// renamed.
bool RenameProjectTag(ReferenceScope& scope, const std::string& oldName, const std::string& newName);
// Removes the tag after the references are shown and the question is answered Yes; every
// reference is left empty. True when removed.
bool RemoveProjectTag(ReferenceScope& scope, const std::string& name);
