/*
 * Fills a newly created project through the designer's own model classes. BuildGeneratedProject
 * adds texts, tags with their data blocks and a curve archive first, because the mask objects
 * refer to them by name or number. The masks follow in two passes: empty files that get their
 * numbers from the project, then the same files with their objects. Tag, block and mask names are
 * computed from an index by Numbered, so the steps find each other's records by computing the same
 * name again. Saving the project is the last step.
 */
#include "GeneratedProject.h"

#include <memory>

#include "DesignerSession.h"
#include "designer/editor/DrawPoly.h"
#include "designer/editor/DrawRect.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/model/GraphBlock.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/OneBlockInfo.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/OneText.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ProjectTags.h"
#include "designer/model/StateVfObject.h"
#include "designer/model/VfBargraph.h"
#include "designer/model/VfBtn.h"
#include "designer/model/VfCurveDiagram.h"
#include "designer/model/VfErrWindow.h"
#include "designer/model/VfFlagDisplay.h"
#include "designer/model/VfHelpBtn.h"
#include "designer/model/VfMaskChange.h"
#include "designer/model/VfSwitch.h"
#include "designer/model/VfText.h"
#include "designer/model/VfTextDisplay.h"
#include "designer/model/VfValueDisplay.h"
#include "designer/model/VfValueEntry.h"

namespace {

constexpr int kPanelType = 8;  // the 640 x 480 touch panel of the catalogue
constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kTagsPerBlock = 50;
constexpr int kFirstKind = ObjectKind::Text;
// Counts both ends, and so needs the kind numbers from Text to HelpWindow to be consecutive.
constexpr int kKindCount = ObjectKind::HelpWindow - ObjectKind::Text + 1;
constexpr char kArchive[] = "Log";
constexpr char kAlarmBlock[] = "Alarms";
constexpr char kAlarmTag[] = "Alarm";

// Pads to four digits, so that the names of one prefix sort in number order: 7 gives W0007. From
// 10000 on the digits stand as they are.
std::string Numbered(const char* prefix, int number)
{
    std::string digits = std::to_string(number);
    return prefix + std::string(digits.size() < 4 ? 4 - digits.size() : 0, '0') + digits;
}

std::string WordTag(int number)
{
    return Numbered("W", number);
}

std::string BitTag(int number)
{
    return Numbered("B", number);
}

void AddTag(CProjectData& project, const std::string& name, int dataType)
{
    auto tag = std::make_unique<COneTagInfo>();
    tag->m_name = name;
    tag->m_dataType = dataType;
    tag->m_format = TagFormat::UnsignedDecimal;
    tag->m_maximum = dataType == TagDataType::Word ? 1000 : 1;
    tag->m_upperLimit = tag->m_maximum;
    if (dataType == TagDataType::ErrorBit) {
        tag->m_errorNumber = 1;
        // The text "Help and alarm", which AddTexts enters as number 1.
        tag->m_errorTextNumber = 1;
    }
    // The data type chooses the list, and the list's count is the position behind its last tag, so
    // tags are appended in the order of the calls.
    const int list = TagListOfDataType(dataType);
    project.InsertTag(list, project.CountTags(list), std::move(tag), true);
}

// The tags must be in the project before their block, as each one found by name has its use by a
// block counted. A name that is not found is left out of the count but still stands in the block's
// list.
void AddBlock(CProjectData& project, const std::string& name, int type, const std::string& address,
              std::vector<std::string> tags)
{
    auto block = std::make_unique<COneBlockInfo>();
    block->m_name = name;
    block->m_type = type;
    block->m_links[0] = 0;
    block->m_startAddresses[0] = address;
    for (const std::string& tagName : tags)
        if (COneTagInfo* tag = project.FindTagByName(tagName))
            ++tag->m_blockUses;
    block->m_tagNames = std::move(tags);
    block->UpdateTypeFlag();
    project.m_blocks.push_back(std::move(block));
}

// Half word tags, half bit tags, in blocks of 50 each, and the alarm block.
void AddTagsAndBlocks(CProjectData& project, int count)
{
    // An odd count gives the extra tag to the words: 41 makes 21 word and 20 bit tags. AddMasks
    // and the curve archive work out the same split from the size and must stay in step with this
    // line.
    const int words = (count + 1) / 2;
    for (int i = 0; i < words; ++i)
        AddTag(project, WordTag(i), TagDataType::Word);
    for (int i = 0; i < count - words; ++i)
        AddTag(project, BitTag(i), TagDataType::Bit);
    AddTag(project, kAlarmTag, TagDataType::ErrorBit);
    for (TagList& list : project.m_tagLists)
        SortTagList(list);
    for (int first = 0; first < words; first += kTagsPerBlock) {
        std::vector<std::string> names;
        for (int i = first; i < std::min(words, first + kTagsPerBlock); ++i)
            names.push_back(WordTag(i));
        // A word takes two bytes, so full blocks of 50 start 100 bytes apart: P1000, P1100, P1200.
        AddBlock(project, Numbered("Words", first / kTagsPerBlock), 8, "P" + std::to_string(1000 + first * 2),
                 std::move(names));
    }
    for (int first = 0; first < count - words; first += kTagsPerBlock) {
        std::vector<std::string> names;
        for (int i = first; i < std::min(count - words, first + kTagsPerBlock); ++i)
            names.push_back(BitTag(i));
        AddBlock(project, Numbered("Bits", first / kTagsPerBlock), 4, "P" + std::to_string(200 + first / 8) + ".0",
                 std::move(names));
    }
    AddBlock(project, kAlarmBlock, 0, "P100.0", {kAlarmTag});
}

void AddTexts(CProjectData& project, int masks)
{
    for (auto& list : project.m_textLists) {
        list.clear();
        list.push_back(std::make_unique<COneText>(std::string(), 0, 0));
        list.push_back(std::make_unique<COneText>("Help and alarm", 1, 0));
    }
    // Mask i owns text number i + 2, which BindObject computes again from the mask: mask 3 shows
    // text 5, "Mask 0003".
    for (int i = 0; i < masks; ++i)
        project.m_textLists[0].push_back(std::make_unique<COneText>(Numbered("Mask ", i), i + 2, 0));
}

void AddCurveArchive(CProjectData& project, int words)
{
    auto archive = std::make_unique<CGraphBlock>();
    archive->m_name = kArchive;
    archive->m_number = 1;
    archive->m_sampleCount = 120;
    archive->m_samplingPeriod = 5;
    archive->m_tagNames = {WordTag(0)};
    if (words > 1)
        archive->m_tagNames.push_back(WordTag(1));
    project.m_graphBlocks.push_back(std::move(archive));
}

// What the objects of one mask refer to.
struct MaskPlace {
    // The mask's position in the run, from 0. The number the project gave it is in maskIds at this
    // position.
    int mask = 0;
    int maskCount = 1;
    int words = 1;
    int bits = 1;
    std::vector<int> maskIds;
};

// A grid of square-ish cells that holds every object of the mask.
MaskRect CellOf(int index, int objects)
{
    int columns = 1;
    // Cells of the 640 x 480 panel are square with three rows to four columns, so the loop seeks
    // the smallest column count whose square times 3/4 reaches the objects. For 22 objects, 5
    // columns give 75 against 88 and 6 give 108: 6 columns and 4 rows of 106 x 120.
    while (columns * columns * 3 < objects * 4)
        ++columns;
    const int rows = (objects + columns - 1) / columns;
    const int width = kWidth / columns;
    const int height = kHeight / rows;
    const int left = (index % columns) * width;
    // Vertical values fall from 0 at the upper edge, so lower rows are more negative. The
    // rectangle keeps a margin inside its cell: of 22 objects, index 7 gets left 107, top -121,
    // right 211 and bottom -239.
    const int top = -(index / columns) * height;
    return MaskRect{left + 1, top - 1, left + width - 1, top - height + 1};
}

void OneTextState(StateList& states, int textNumber)
{
    states.clear();
    states.push_back(std::make_unique<CStateVfObject>(textNumber));
}

// The record's references: tags by the object's place, the mask's own text, the next mask.
void BindObject(CDrawObj& object, int index, const MaskPlace& place)
{
    const int textNumber = place.mask + 2;
    // Each mask starts seven tags further on, and the remainder keeps the number among the
    // existing tags: mask 2, index 3 and 20 word tags give W0017.
    const std::string word = WordTag((place.mask * 7 + index) % place.words);
    const std::string bit = BitTag((place.mask * 7 + index) % place.bits);
    // The tests do not exclude each other: properties that answer to several of these types take
    // the bindings of each.
    if (auto* text = object.PropertiesAs<CVfText>())
        OneTextState(text->m_states, textNumber);
    if (auto* button = object.PropertiesAs<CVfBtn>()) {
        button->m_tag = bit;
        OneTextState(button->m_states, textNumber);
    }
    if (auto* change = object.PropertiesAs<CVfMaskChange>()) {
        // The last mask leads back to the first, and a single mask to itself. The ids must be
        // complete here, since the target may be a mask that is filled later.
        change->m_targetMask = place.maskIds[static_cast<size_t>((place.mask + 1) % place.maskCount)];
        OneTextState(change->m_states, textNumber);
    }
    if (auto* toggle = object.PropertiesAs<CVfSwitch>())
        toggle->m_tag = bit;
    if (auto* flag = object.PropertiesAs<CVfFlagDisplay>())
        flag->m_tag = bit;
    if (auto* value = object.PropertiesAs<CVfValueDisplay>())
        value->m_tagName = word;
    if (auto* entry = object.PropertiesAs<CVfValueEntry>())
        entry->m_tagName = word;
    if (auto* bar = object.PropertiesAs<CVfBargraph>())
        bar->m_tagName = word;
    if (auto* help = object.PropertiesAs<CVfHelpBtn>())
        help->m_helpText = 1;
    if (auto* window = object.PropertiesAs<CVfErrWindow>())
        window->m_blockNames = {kAlarmBlock};
    if (auto* display = object.PropertiesAs<CVfTextDisplay>())
        display->m_dataBlockName = "Words0000";
    if (auto* curves = object.PropertiesAs<CVfCurveDiagram>()) {
        curves->m_archiveName = kArchive;
        curves->m_states.clear();
        auto curve = std::make_unique<CStateVfObject>();
        curve->m_name = WordTag(0);
        curves->m_states.push_back(std::move(curve));
    }
}

// A mask takes one error window and one help window; later rounds of the kinds show
// values in their place.
int KindOf(int index, bool valueObjectsOnly)
{
    if (valueObjectsOnly) {
        constexpr int kValueKinds[] = {ObjectKind::FlagDisplay, ObjectKind::ValueDisplay, ObjectKind::ValueEntry,
                                       ObjectKind::Bargraph};
        return kValueKinds[index % 4];
    }
    const int kind = kFirstKind + index % kKindCount;
    const bool oncePerMask = kind == ObjectKind::ErrorWindow || kind == ObjectKind::HelpWindow;
    // The index alone decides. Each mask counts from 0, so its first kKindCount objects bring each
    // window once, and later rounds bring none.
    return oncePerMask && index >= kKindCount ? ObjectKind::ValueDisplay : kind;
}

std::unique_ptr<CDrawObj> MakeObject(int index, int objects, bool valueObjectsOnly)
{
    const int kind = KindOf(index, valueObjectsOnly);
    const MaskRect rect = CellOf(index, objects);
    if (kind != ObjectKind::Polygon)
        return std::make_unique<CDrawRect>(rect, kind);
    // A polygon gets points besides its rectangle: a triangle on the lower edge with its tip in
    // the middle of the upper one.
    auto polygon = std::make_unique<CDrawPoly>(rect, kind);
    polygon->AddPoint({rect.left, rect.bottom});
    polygon->AddPoint({(rect.left + rect.right) / 2, rect.top});
    polygon->AddPoint({rect.right, rect.bottom});
    return polygon;
}

bool FillMask(CVantrelDoc& doc, int objects, bool valueObjectsOnly, const MaskPlace& place, std::string* error)
{
    doc.SetMaskSize(kWidth, kHeight, 1);
    for (int i = 0; i < objects; ++i) {
        std::unique_ptr<CDrawObj> object = MakeObject(i, objects, valueObjectsOnly);
        // Bound before it is added, so that the document takes the object with its references set.
        BindObject(*object, i, place);
        if (!doc.AddObject(object)) {
            *error = "the mask refused its object " + std::to_string(i);
            return false;
        }
    }
    return true;
}

std::string MaskFile(int mask)
{
    return Numbered("m", mask) + ".msk";
}

// Empty files first, so each mask has its number before the mask changes name them.
bool AddMasks(CProjectData& project, const std::string& projectDir, const GeneratedProjectSize& size,
              std::string* error)
{
    MaskPlace place;
    place.maskCount = size.masks;
    place.words = std::max(1, (size.tags + 1) / 2);
    place.bits = std::max(1, size.tags / 2);
    for (int mask = 0; mask < size.masks; ++mask) {
        CVantrelDoc empty;
        empty.SetMaskSize(kWidth, kHeight, 1);
        int id = 0;
        int number = 0;
        // The conditions run in this order and stop at the first failure: the file is written,
        // entered in the project, then looked up by name for its id. The reason a failed save left
        // in error is kept behind the message.
        if (!empty.SaveMaskFile(projectDir + MaskFile(mask), error) || project.AddMask(MaskFile(mask)) == 0 ||
            !project.FindMaskNumberByName(MaskFile(mask), &id, &number, false)) {
            *error = "the mask " + MaskFile(mask) + " could not be added " + *error;
            return false;
        }
        place.maskIds.push_back(id);
    }
    for (int mask = 0; mask < size.masks; ++mask) {
        place.mask = mask;
        CVantrelDoc doc;
        if (!FillMask(doc, size.objectsPerMask, size.valueObjectsOnly, place, error) || !doc.SaveMaskFile(projectDir + MaskFile(mask), error))
            return false;
    }
    if (!place.maskIds.empty())
        project.m_projInfo.m_startMask = place.maskIds.front();
    return true;
}

}  // namespace

// The error pointer must not be null, as failures write through it. A failure leaves the additions
// and mask files made so far in place, but skips the final save of the project.
bool BuildGeneratedProject(DesignerSession& session, const std::string& projectDir, const GeneratedProjectSize& size,
                           std::string* error)
{
    CProjectData& project = session.Project();
    project.m_projInfo.m_panelType = kPanelType;
    project.m_projInfo.m_resolutionWidth = kWidth;
    project.m_projInfo.m_resolutionHeight = kHeight;
    if (project.m_projInfo.m_links.empty()) {
        *error = "the new project has no PLC connection";
        return false;
    }
    AddTexts(project, size.masks);
    // At least one word and one bit tag are created whatever the size asks, so that W0000, B0000
    // and the block Words0000 exist for the objects bound to them.
    AddTagsAndBlocks(project, std::max(2, size.tags));
    AddCurveArchive(project, (size.tags + 1) / 2);
    return AddMasks(project, projectDir, size, error) && session.SaveProject(error);
}
