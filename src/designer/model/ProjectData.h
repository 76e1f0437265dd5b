#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "designer/model/FormList.h"
#include "designer/model/OneLimitGroup.h"
#include "designer/model/OneText.h"
#include "designer/model/ProjInfo.h"
#include "designer/model/ProjectBitmaps.h"
#include "designer/model/ProjectBlocks.h"
#include "designer/model/ProjectGraphBlocks.h"
#include "designer/model/ProjectMasks.h"
#include "designer/model/ProjectTags.h"
#include "designer/model/Version.h"
#include "platform/Serializable.h"

class CPalette;

using FormListArray = std::vector<std::unique_ptr<CFormList>>;

// The designer's open project: the tags, the PLC data blocks, the project information,
// the mask directory, the unit set names, the 20 limit presets, the print forms, the
// curve archive blocks, the bitmap list and the three text lists of the edited language.
// Its Serialize is the project file; the bitmap list and password side files are handled
// in the same call. Every list owns its elements.
class CProjectData : public platform::Serializable {
    VANTREL_SERIALIZABLE(CProjectData)

    // The version this system writes.
    static constexpr uint16_t kCurrentMajor = 1;
    static constexpr uint16_t kCurrentMinor = 67;
    static constexpr size_t kLimitPresetCount = 20;
    static constexpr int32_t kDefaultPaletteColorCount = 256;
    static constexpr size_t kTextListCount = kTextListKinds;

    // Load states the project file sets (the project information may set 2 or 3).
    static constexpr int kLoadStateLoaded = 0;
    static constexpr int kLoadStateRefused = 1;
    static constexpr int kLoadStateConverted = 4;

    // Empty lists, version 1.67, 256 palette colours, compile counter 0, the project
    // information's defaults and 20 limit presets of "0" texts.
    CProjectData();
    // Clears quietly: the project is not marked modified.
    ~CProjectData() override;
    CProjectData(const CProjectData&) = delete;
    CProjectData& operator=(const CProjectData&) = delete;
    // A loaded project replaces the open one as a whole (ProjectFile.h).
    CProjectData(CProjectData&&) noexcept;
    CProjectData& operator=(CProjectData&&) noexcept;

    // The project file with its side files in the application's project folder
    // (ModelContext). Storing writes 1.67. Loading reads the version record first: a newer
    // file shows message 33002 and sets load state 1, and nothing more is read; otherwise
    // the load state becomes 0, or 4 for an older file, and the older file is converted.
    // Truncated or malformed input throws platform::ArchiveError with the project partly
    // read: load through LoadProjectFile (ProjectFile.h), which leaves the project as it
    // was. A null element in any list counts as malformed.
    void Serialize(platform::Archive& archive) override;
    // The same with the folder (ending with "/") and the file name of the project given.
    void Serialize(platform::Archive& archive, const std::string& projectDir, const std::string& projectFile);

    // The conversions of older files after a load: lower-cased tag names for 0.1 and 0.2,
    // the keyboard font size before 1.21, long mask file names before 1.22 (looked for in
    // the project folder); then the version becomes 1.67. Nothing for a current file or
    // when storing. Returns 1.
    int ConvertOldVersion(int versionCode, bool storing);
    int ConvertOldVersion(int versionCode, bool storing, const std::string& projectDir);

    // Removes every tag (RemoveTag, quiet as given), data block, mask entry, text, print
    // form, curve archive block and bitmap entry, the unit set names and the changed text
    // numbers, and clears the project information. Palette name and colour count, compile
    // counter, limit presets, text list counts and renumbering flag keep their values.
    void Clear(bool quiet);

    // 1 when every tag name is not greater than the next one in the byte-wise order of
    // tag names (ProjectTags.h), else 0; an empty list and one of one tag are sorted.
    static int IsTagListSorted(const TagList& list);
    // Sorts by name; tags of equal names keep their order.
    static void SortTagList(TagList& list);
    // The check after a load: when any of the three lists is out of order, message 979
    // (exclamation), all three sorted and the project marked modified; true then.
    bool SortTagListsAfterLoad();

    // Notes a standard text number for the next synchronisation of the language files,
    // once.
    void AddChangedTextNumber(uint16_t number);
    // Remaps the colour fields of the project information to a new palette.
    void RemapInfoColors(const CPalette* oldPalette, const CPalette* newPalette);
    // The counter the compile run writes into its file heads, advanced for one run; a
    // counter that would reach 0xFFFFFFFF starts again at 0.
    uint32_t AdvanceCompileCounter();

    // Tags (ProjectTags.h).
    COneTagInfo* GetTagAt(int list, int index, int dataType) const;
    int CountTags(int listCode, int tagClass = -1) const;
    COneTagInfo* InsertTag(int list, int index, std::unique_ptr<COneTagInfo> tag, bool insert);
    bool RemoveTag(int list, int index, bool quiet);
    int FindSortedTag(std::string_view name, int& index, int dataType, int list, bool exact,
                      std::vector<std::string>* names = nullptr) const;
    int LocateTag(std::string_view name, int& index, int* dataType, bool exact) const;
    COneTagInfo* FindTagByName(std::string_view name, int* index = nullptr) const;
    // The data type of the tag of exactly that name, -1 when there is none.
    int LocateTagDataType(std::string_view name) const;

    // Mask directory (ProjectMasks.h).
    int AddMask(const std::string& fileName);
    void MarkMaskOpen(const std::string& fileName);
    void MarkMaskClosed(const std::string& fileName);
    bool FindMaskByName(const std::string& fileName, CMaskData** entry = nullptr, int* index = nullptr) const;
    bool FindMaskNumberByName(const std::string& fileName, int* id, int* number, bool report);
    bool GetMaskNameByNumber(std::string* name, int number, int* index = nullptr) const;
    bool GetMaskNameById(std::string* name, int id, int* index = nullptr) const;

    // Bitmap list (ProjectBitmaps.h).
    int GetBitmapNumber(const std::string& fileName, const BitmapQuery& query, COneBmp** entry = nullptr,
                        int* index = nullptr);
    int AssignBitmapFileNumber(int start, int current, const std::string& folder, bool noMove);
    int RenumberBitmap(int oldNumber, int newNumber);
    std::string GetBitmapNameByNumber(int number, bool usedOnly) const;

    // Data blocks (ProjectBlocks.h).
    int FindBlockByName(const std::string& name, int type, COneBlockInfo** block = nullptr) const;
    // The tag names of the first block of exactly that name (any type); false when none.
    bool GetDataBlockTagNames(const std::string& blockName, std::vector<std::string>* tagNames) const;

    // Curve archive blocks (ProjectGraphBlocks.h).
    CGraphBlock* FindGraphBlock(const std::string& name, int number, int* index = nullptr) const;
    // Sets or clears bits of the option word of the block of that name (ignoring case; an
    // empty name names none); true when the word changed.
    bool SetGraphBlockOptionBits(const std::string& blockName, uint32_t bits, bool set);
    void GetCurveArchiveTotals(double* memoryTotal, double* sampleTotal) const;

    CVersion m_version{kCurrentMajor, kCurrentMinor};
    // CompareVersion of the last file read against 1.67: 0 same, -1 newer, else its code.
    int m_fileVersionCode = 0;
    std::string m_paletteFile;
    int32_t m_paletteColorCount = kDefaultPaletteColorCount;
    uint32_t m_compileCounter = 0;
    // List 0 data types 0 to 2, list 1 error bits, list 2 bits; each sorted by name.
    TagLists m_tagLists;
    std::array<COneLimitGroup, kLimitPresetCount> m_limitPresets;
    BlockList m_blocks;
    CProjInfo m_projInfo;
    // Standard, help and error texts of the edited language; kept in the language files.
    TextListSet m_textLists;
    // Not stored: the list sizes when the language files were last brought in line.
    std::array<int, kTextListCount> m_textListCounts{};
    MaskList m_masks;
    // Indexed by a tag's unit set number.
    std::vector<std::string> m_unitSetNames;
    FormListArray m_printForms;
    // Not stored: the language files are to be renumbered.
    int m_renumberFlag = 0;
    // Not stored: standard texts whose change the next synchronisation carries into every
    // language.
    std::vector<uint16_t> m_changedTextNumbers;
    GraphBlockList m_graphBlocks;
    // In the bitmap list side file (only 1.30 files hold it inside).
    BitmapList m_bitmaps;

private:
    void ExchangeLists(platform::Archive& archive);
    void ExchangeTagLists(platform::Archive& archive);
    void ExchangeSideFiles(platform::Archive& archive, const std::string& projectDir,
                           const std::string& projectFile);
    void LowerCaseTagNames();
    void ResolveShortMaskNames(const std::string& projectDir);
};
