/*
 * Loads, stores and converts the open project and holds the lists the designer works on. Serialize
 * keeps a fixed order: the version record, which decides how later fields are read, then the
 * lists, then the side files, which take the compile counter and project information just read,
 * and last the conversions of older files. While tags load, UnitTextSink writes into the text
 * lists and changed numbers of the same project. The lookup and edit members further down mainly
 * pass the project's own list to a free function of the same name, where the actual rules are.
 */
#include "designer/model/ProjectData.h"

#include <algorithm>
#include <string>
#include <utility>

#include "designer/base/FileFunctions.h"
#include "designer/base/MaskObjectGeometry.h"
#include "designer/base/TextResources.h"
#include "designer/model/ImageListFile.h"
#include "designer/model/ModelContext.h"
#include "designer/model/NameCase.h"
#include "designer/model/PasswordFile.h"
#include "designer/model/TextListOperations.h"
#include "designer/model/VersionGates.h"
#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(CProjectData)

namespace {

// Version codes (major x 65535 + minor) of the conversions and the print-form gate.
constexpr int kCodeOf02 = 2;
// The code of 1.10 is 1 x 65535 + 10 = 65545; 1.21 and 1.22 give 65556 and 65557 in the same way.
// The factor is 65535, not 65536, so a code cannot be split by shifting.
constexpr int kCodeOf110 = 65545;
constexpr int kCodeOf121 = 65556;
constexpr int kCodeOf122 = 65557;
constexpr int kVersionCodeNewer = -1;

// These are plain minor numbers of version 1, not codes as above: 30 stands for the 1.30 files.
constexpr uint16_t kPaletteCountFrom = 24;
constexpr uint16_t kObsoleteBlockTypesUpTo = 22;
constexpr uint16_t kPasswordFileFrom = 28;
constexpr uint16_t kGraphBlocksFrom = 29;
constexpr uint16_t kBitmapListOnlyIn = 30;

// Every list of the project owns its elements and is walked without null checks, so a
// null reference in a file is damage, not an empty slot.
template <class T>
void ExchangeOwnedArray(platform::Archive& archive, std::vector<std::unique_ptr<T>>& objects)
{
    if (archive.IsStoring()) {
        archive.WriteObjectArray(objects);
        return;
    }
    // The elements are read into a list of their own and checked for nulls first. If either step
    // throws, the project's list still holds its old elements.
    std::vector<std::unique_ptr<T>> loaded = archive.ReadObjectArray<T>();
    platform::RequireEveryObject(loaded, "null " + std::string(T::StaticClassName()) + " in a list of the project");
    objects = std::move(loaded);
}

// What a tag of a file older than 1.10 needs of the project: its unit strings become
// standard texts of the edited language. A new text takes the first free number from 1
// on, since unit text 0 means none. The load itself does not mark the project modified:
// the converted file's load state tells the open path so.
class UnitTextSink : public COneTagInfo::LoadSink {
public:
    explicit UnitTextSink(CProjectData& project) : m_project(project) {}

    // Returns the number of a text already in the standard list, or enters the text under a new
    // number and sets added. When no number is free it returns -1 and the list stays as it was.
    int GetStandardTextNumber(const std::string& text, bool& added) override
    {
        TextList& standard = m_project.m_textLists[0];
        added = false;
        const int known = GetTextNumber(text, standard, false);
        if (known >= 0)
            return known;
        const int number = NextFreeTextNumber(standard, kFirstUnitTextNumber);
        if (number == COneText::kNoNumber)
            return -1;
        standard.push_back(std::make_unique<COneText>(text, number, 0));
        added = true;
        return number;
    }

    void AddChangedTextNumber(int number) override
    {
        // The range is tested before the narrowing to 16 bits: -1, the result when no number was
        // free, would otherwise be noted as 65535.
        if (number >= 0 && number < COneText::kNoNumber)
            m_project.AddChangedTextNumber(static_cast<uint16_t>(number));
    }

private:
    static constexpr int kFirstUnitTextNumber = 1;

    CProjectData& m_project;
};

}  // namespace

CProjectData::CProjectData() = default;

CProjectData::~CProjectData()
{
    // Quiet, because destroying a project must not mark anything as modified.
    Clear(true);
}

CProjectData::CProjectData(CProjectData&&) noexcept = default;
// Member-wise: the old lists are replaced directly, without passing through Clear or RemoveTag.
CProjectData& CProjectData::operator=(CProjectData&&) noexcept = default;

// The folder and file name are taken from the model context at the time of the call, so they must
// already be those of the project being loaded or stored.
void CProjectData::Serialize(platform::Archive& archive)
{
    const ModelContext& context = GetModelContext();
    Serialize(archive, context.GetProjectDir(), context.GetProjectFile());
}

void CProjectData::Serialize(platform::Archive& archive, const std::string& projectDir,
                             const std::string& projectFile)
{
    ModelContext& context = GetModelContext();
    // Stamping the current version first makes the comparison below give 0, so a store is neither
    // refused nor converted.
    if (archive.IsStoring())
        m_version = CVersion(kCurrentMajor, kCurrentMinor);
    m_version.Serialize(archive);
    m_fileVersionCode = CompareVersion(m_version, kCurrentMajor, kCurrentMinor);
    if (archive.IsLoading()) {
        // The archive must know the file's version before any list is read, since the gates in
        // ExchangeLists ask the archive and not the project.
        archive.SetFileVersion(m_version.m_major, m_version.m_minor);
        archive.SetVersionCode(m_fileVersionCode);
    }
    // The return is a normal one without an exception: the load state and m_fileVersionCode tell
    // the caller. The lists are untouched, but m_version already holds the file's version.
    if (m_fileVersionCode == kVersionCodeNewer) {
        MessageBoxById(33002, {static_cast<int>(m_version.m_major), static_cast<int>(m_version.m_minor)},
                       platform::MessageStyle::Ok);
        context.SetLoadState(kLoadStateRefused);
        return;
    }
    // Set before the lists are read, because the project information among them may set a load
    // state of its own, which a later call here would overwrite.
    context.SetLoadState(m_fileVersionCode != 0 ? kLoadStateConverted : kLoadStateLoaded);
    ExchangeLists(archive);
    ExchangeSideFiles(archive, projectDir, projectFile);
    ConvertOldVersion(m_fileVersionCode, archive.IsStoring(), projectDir);
}

// The order of the calls is the layout of the file. Moving one, or adding a field without a
// version gate, makes existing files unreadable from that point on.
void CProjectData::ExchangeLists(platform::Archive& archive)
{
    ExchangeTagLists(archive);
    ExchangeOwnedArray(archive, m_blocks);
    m_projInfo.Serialize(archive);
    ExchangeOwnedArray(archive, m_masks);
    archive.ExchangeStringArray(m_unitSetNames);
    for (COneLimitGroup& preset : m_limitPresets)
        preset.Serialize(archive);
    archive.Exchange(m_paletteFile);
    archive.Exchange(m_compileCounter);
    // A file without the field gets the default, so no count from earlier contents of this object
    // remains.
    if (gates::From(archive, kPaletteCountFrom))
        archive.Exchange(m_paletteColorCount);
    else
        m_paletteColorCount = kDefaultPaletteColorCount;
    // Works on the blocks read above, so it has to stay behind their exchange.
    if (gates::UpTo(archive, kObsoleteBlockTypesUpTo))
        ConvertObsoleteBlockTypes(m_blocks);
    if (gates::CodeFrom(archive, kCodeOf110))
        ExchangeOwnedArray(archive, m_printForms);
    if (gates::From(archive, kGraphBlocksFrom))
        ExchangeOwnedArray(archive, m_graphBlocks);
    // For other versions m_bitmaps is left alone here; on a load ExchangeSideFiles fills it from
    // the list file if there is one.
    if (gates::OnlyIn(archive, kBitmapListOnlyIn))
        ExchangeOwnedArray(archive, m_bitmaps);
}

// The file holds list 0, then list 1, then list 2.
void CProjectData::ExchangeTagLists(platform::Archive& archive)
{
    // The sink is declared before the scope that refers to it, so it is destroyed after it. Both
    // must last for the whole loop, as tags of old files hand in their unit texts while being
    // read.
    UnitTextSink sink(*this);
    COneTagInfo::ScopedLoadSink scope(sink);
    for (TagList& list : m_tagLists)
        ExchangeOwnedArray(archive, list);
}

void CProjectData::ExchangeSideFiles(platform::Archive& archive, const std::string& projectDir,
                                     const std::string& projectFile)
{
    // This part runs on a load only; storing a project does not write the bitmap list here. A list
    // file that is not found is passed over without a message.
    if (archive.IsLoading() && !projectFile.empty()) {
        const std::string listFile = projectDir + BitmapListFileName(projectFile);
        std::string found;
        if (FindFileByPattern(listFile, &found, false, true))
            WriteImageListFile(nullptr, false, found, m_bitmaps, "bmp", m_compileCounter);
    }
    // Password file errors are reported by the routine itself and do not stop the load.
    // A project stored or loaded without a file name has no side files.
    if (gates::From(archive, kPasswordFileFrom) && !projectFile.empty())
        WritePasswordFile(archive.IsStoring(), projectDir, projectFile, m_projInfo, true, m_compileCounter);
}

int CProjectData::ConvertOldVersion(int versionCode, bool storing)
{
    return ConvertOldVersion(versionCode, storing, GetModelContext().GetProjectDir());
}

int CProjectData::ConvertOldVersion(int versionCode, bool storing, const std::string& projectDir)
{
    if (versionCode == 0 || storing)
        return 1;
    if (versionCode == 1 || versionCode == kCodeOf02)
        LowerCaseTagNames();
    if (versionCode < kCodeOf121)
        MapOldFontSize(&m_projInfo.m_keyboardFontSize);
    // Without a project folder there is nowhere to look the long names up, so the names stay as
    // read.
    if (versionCode < kCodeOf122 && !projectDir.empty())
        ResolveShortMaskNames(projectDir);
    // From here on the project counts as current; m_fileVersionCode still tells what the file was.
    m_version = CVersion(kCurrentMajor, kCurrentMinor);
    return 1;
}

// The data blocks refer to tags by name, so their names are lower-cased along with the tags. The
// lists are not sorted again: "B" before "a" is in byte order, "b" before "a" is not, which
// SortTagListsAfterLoad finds when called after the load.
void CProjectData::LowerCaseTagNames()
{
    for (TagList& list : m_tagLists)
        for (auto& tag : list)
            tag->m_name = LowerCaseName(tag->m_name);
    for (auto& block : m_blocks)
        for (std::string& name : block->m_tagNames)
            name = LowerCaseName(name);
}

// Files before 1.22 may name masks by their 8.3 aliases; the long name of the file in the
// project folder takes their place, in its folder and in lower case like every name of the
// directory. The folder is given, so the process's current folder is never changed.
void CProjectData::ResolveShortMaskNames(const std::string& projectDir)
{
    for (auto& mask : m_masks) {
        const std::string longName = ResolveShortFileName(mask->m_fileName, projectDir);
        // A name that comes back unchanged is left exactly as it was, not even lower-cased.
        if (longName != mask->m_fileName)
            mask->m_fileName = LowerCaseName(GetDirectoryPart(mask->m_fileName) + longName);
    }
}

void CProjectData::Clear(bool quiet)
{
    // Tags are taken from the end, so no others have to move up. The loop relies on RemoveTag
    // shortening the list with every call.
    for (int list = 0; list < static_cast<int>(m_tagLists.size()); ++list)
        while (!m_tagLists[static_cast<size_t>(list)].empty())
            ::RemoveTag(m_tagLists, list, static_cast<int>(m_tagLists[static_cast<size_t>(list)].size()) - 1, quiet);
    m_blocks.clear();
    m_masks.clear();
    for (TextList& texts : m_textLists)
        texts.clear();
    m_printForms.clear();
    for (auto& block : m_graphBlocks)
        if (block)
            block->m_tagNames.clear();
    m_graphBlocks.clear();
    m_bitmaps.clear();
    m_unitSetNames.clear();
    m_changedTextNumbers.clear();
    m_projInfo.Clear();
}

int CProjectData::IsTagListSorted(const TagList& list)
{
    return ::IsTagListSorted(list) ? 1 : 0;
}

void CProjectData::SortTagList(TagList& list)
{
    ::SortTagList(list);
}

bool CProjectData::SortTagListsAfterLoad()
{
    // The check stops at the first list out of order. When all are sorted there is no message and
    // no modified mark.
    const bool sorted = std::all_of(m_tagLists.begin(), m_tagLists.end(),
                                    [](const TagList& list) { return IsTagListSorted(list) == 1; });
    if (sorted)
        return false;
    MessageBoxById(979, std::string(), platform::MessageStyle::Ok | platform::MessageStyle::IconWarning);
    for (TagList& list : m_tagLists)
        SortTagList(list);
    // The lists now differ from the file's, so the project counts as modified.
    GetModelContext().SetProjectModified(true);
    return true;
}

void CProjectData::AddChangedTextNumber(uint16_t number)
{
    // The search keeps each number once, in the order first noted.
    if (std::find(m_changedTextNumbers.begin(), m_changedTextNumbers.end(), number) == m_changedTextNumbers.end())
        m_changedTextNumbers.push_back(number);
}

void CProjectData::RemapInfoColors(const CPalette* oldPalette, const CPalette* newPalette)
{
    m_projInfo.RemapColors(oldPalette, newPalette);
}

uint32_t CProjectData::AdvanceCompileCounter()
{
    // From 0xFFFFFFFE the next value would be 0xFFFFFFFF, so it becomes 0. A counter already at
    // 0xFFFFFFFF wraps to 0 by itself, so 0xFFFFFFFF is never returned.
    m_compileCounter = m_compileCounter + 1 == UINT32_MAX ? 0 : m_compileCounter + 1;
    return m_compileCounter;
}

COneTagInfo* CProjectData::GetTagAt(int list, int index, int dataType) const
{
    // The :: is needed here and in the members below: inside the class the bare name finds the
    // member, which hides the free function.
    return ::GetTagAt(m_tagLists, list, index, dataType);
}

int CProjectData::CountTags(int listCode, int tagClass) const
{
    return ::CountTags(m_tagLists, listCode, tagClass);
}

COneTagInfo* CProjectData::InsertTag(int list, int index, std::unique_ptr<COneTagInfo> tag, bool insert)
{
    // The tag is taken by value, so the caller has given it up whatever comes back.
    return ::InsertTag(m_tagLists, list, index, std::move(tag), insert);
}

bool CProjectData::RemoveTag(int list, int index, bool quiet)
{
    return ::RemoveTag(m_tagLists, list, index, quiet);
}

int CProjectData::FindSortedTag(std::string_view name, int& index, int dataType, int list, bool exact,
                                std::vector<std::string>* names) const
{
    return ::FindSortedTag(m_tagLists, name, index, dataType, list, exact, names);
}

int CProjectData::LocateTag(std::string_view name, int& index, int* dataType, bool exact) const
{
    return ::LocateTag(m_tagLists, name, index, dataType, exact);
}

COneTagInfo* CProjectData::FindTagByName(std::string_view name, int* index) const
{
    return ::FindTagByName(m_tagLists, name, index);
}

int CProjectData::LocateTagDataType(std::string_view name) const
{
    int index = -1;
    int dataType = -1;
    // The data type counts only when the lookup succeeds; the index is needed for the call and
    // then dropped.
    return ::LocateTag(m_tagLists, name, index, &dataType, true) ? dataType : -1;
}

int CProjectData::AddMask(const std::string& fileName)
{
    return ::AddMask(m_masks, fileName);
}

void CProjectData::MarkMaskOpen(const std::string& fileName)
{
    ::MarkMaskOpen(m_masks, fileName);
}

void CProjectData::MarkMaskClosed(const std::string& fileName)
{
    ::MarkMaskClosed(m_masks, fileName);
}

bool CProjectData::FindMaskByName(const std::string& fileName, CMaskData** entry, int* index) const
{
    return ::FindMaskByName(m_masks, fileName, entry, index);
}

bool CProjectData::FindMaskNumberByName(const std::string& fileName, int* id, int* number, bool report)
{
    return ::FindMaskNumberByName(m_masks, fileName, id, number, report);
}

bool CProjectData::GetMaskNameByNumber(std::string* name, int number, int* index) const
{
    return ::GetMaskNameByNumber(m_masks, name, number, index);
}

bool CProjectData::GetMaskNameById(std::string* name, int id, int* index) const
{
    return ::GetMaskNameById(m_masks, name, id, index);
}

int CProjectData::GetBitmapNumber(const std::string& fileName, const BitmapQuery& query, COneBmp** entry, int* index)
{
    return ::GetBitmapNumber(m_bitmaps, fileName, query, entry, index);
}

int CProjectData::AssignBitmapFileNumber(int start, int current, const std::string& folder, bool noMove)
{
    return ::AssignBitmapFileNumber(m_bitmaps, start, current, folder, noMove);
}

int CProjectData::RenumberBitmap(int oldNumber, int newNumber)
{
    return ::RenumberBitmap(m_bitmaps, oldNumber, newNumber);
}

std::string CProjectData::GetBitmapNameByNumber(int number, bool usedOnly) const
{
    return ::GetBitmapNameByNumber(m_bitmaps, number, usedOnly);
}

int CProjectData::FindBlockByName(const std::string& name, int type, COneBlockInfo** block) const
{
    return ::FindBlockByName(m_blocks, name, type, block);
}

bool CProjectData::GetDataBlockTagNames(const std::string& blockName, std::vector<std::string>* tagNames) const
{
    COneBlockInfo* block = nullptr;
    if (::FindBlockByName(m_blocks, blockName, -1, &block) < 0 || !block)
        return false;
    // With a null tagNames this only tests whether the block exists. The caller gets a copy, and
    // when no block is found its vector is left untouched.
    if (tagNames)
        *tagNames = block->m_tagNames;
    return true;
}

CGraphBlock* CProjectData::FindGraphBlock(const std::string& name, int number, int* index) const
{
    return ::FindGraphBlock(m_graphBlocks, name, number, index);
}

bool CProjectData::SetGraphBlockOptionBits(const std::string& blockName, uint32_t bits, bool set)
{
    if (blockName.empty())
        return false;
    CGraphBlock* block = ::FindGraphBlock(m_graphBlocks, blockName, 0);
    if (!block)
        return false;
    const uint32_t before = block->m_options;
    // With options 6, setting bit 2 leaves 6 and returns false, while clearing it gives 4 and
    // returns true. The result tells whether anything changed, not whether the block was found.
    block->m_options = set ? before | bits : before & ~bits;
    return block->m_options != before;
}

void CProjectData::GetCurveArchiveTotals(double* memoryTotal, double* sampleTotal) const
{
    ::ComputeCurveArchiveTotals(m_graphBlocks, memoryTotal, sampleTotal);
}
