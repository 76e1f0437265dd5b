#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "inspector/core/RecipeFiles.h"
#include "inspector/screen/GraphicTypes.h"
#include "inspector/screen/ObjectStyles.h"

class CRuntimeFile;
struct SObjectDraw;

// One recipe of the project's recipe section.
struct SRecipeDefinition {
    struct SMessage {
        uint8_t type = 0;
        uint16_t number = 0;
    };
    uint16_t number = 0;  // 0..15, the number PLC requests use
    std::string name;
    uint16_t recordTagIndex = 0xFFFF;
    uint8_t recordTagType = 0;
    uint8_t mode = 0;  // bits 4..7 display mode, bit 0 the name text has a length byte
    uint16_t plcTextMessage = 0;
    uint8_t confirmBits = 0;
    std::array<uint16_t, 7> targetMasks{};
    std::vector<SMessage> messages;

    bool IsListStyle() const { return (mode >> 4) == 1; }
    bool NameHasLengthByte() const { return (mode & 0x01) != 0; }
};

// The recipes at run time: their records shown in the list object, loaded into the tags and
// sent to the PLC, saved from the tags (optionally read from the PLC first), named,
// protected, copied, cleared and reset; the current record of each recipe kept in the
// retentive memory. Every change of a data file replaces the file whole.
class CRecipeHandler {
public:
    // Write modes: bits 0..2 what goes into the saved row, bits 4..5 = 01 publish.
    static constexpr int kNamesOnly = 0x20;
    static constexpr int kCurrentValues = 0x21;
    static constexpr int kInitialValues = 0x22;
    static constexpr int kZeroValues = 0x23;
    static constexpr int kFromPlc = 0x11;
    static constexpr int kLoad = 0x10;
    static constexpr int kLoadWithoutTransfer = 0x50;

    virtual ~CRecipeHandler() = default;

    // The recipe section; false when a record does not fit the section.
    bool LoadDefinitions(const std::vector<uint8_t>& section, uint16_t count);
    size_t RecipeCount() const { return m_definitions.size(); }
    const SRecipeDefinition* Definition(int recipe) const;
    int FindByNumber(uint16_t number) const;

    void InitRecipes();
    uint16_t GetCurrentRecord(int recipe) const;

    // The mask manager's drawing and touch of a recipe object.
    void DrawRecipeObject(const SObjectDraw& draw);
    void OnObjectTouched(const SObjectView& object);
    int GetRecipeNumber(const SObjectView& object) const;
    bool FindRecipeObject(int recipe, bool report);

    // The list object's rows of kinds 1, 2 and 7, and their look.
    bool FillRecordList(uint16_t kind, int16_t recipe);
    STextStyle GetListItemAttributes(int16_t recipe, int row) const;
    PanelRect GetObjectRect() const;

    int ExecuteFunction(uint16_t code, int recipe, bool fromTextEntry);
    int CheckFunctionAllowed(uint16_t code, uint16_t kind, int recipe, bool fromTextEntry);
    void RunFunction(int recipe, uint16_t code);
    void ExecuteByKey(uint16_t value, uint16_t code);
    void ExecutePlcRequest(int channel, bool load, bool save);

    void ConfirmListSelection();
    void CancelListSelection();
    bool RenameRecord();
    bool ToggleRecordMark(int row);
    bool IsRecordProtected(int row) const;
    static bool ClearsCopySource(uint16_t code);

    bool LoadRecord(uint16_t kind, int recipe, int row, int mode);
    bool WriteRecords(uint16_t kind, int recipe, int row, int mode);
    bool CopyRecord(uint16_t kind, int recipe);
    bool ReadRecordName(int recipe, int record, char& mark, std::string& name) const;
    void PublishRecord(uint16_t kind, int recipe);
    bool TransferMessages(const SRecipeDefinition& definition, bool read);
    void SetRecipeBusy();

private:
    struct SSlot {
        uint16_t recipe = 0;
        uint16_t record = 0;
        uint8_t flags = 0;
    };

    bool SwitchList(uint16_t kind, int recipe);
    void NoteChange(int recipe) const;
    void Beep() const;
    void DrawAsField(const SObjectDraw& draw, int recipe);
    void DrawAsList(const SObjectDraw& draw, int recipe);
    bool IsRecipeOnMask(int recipe) const;
    void ShowActiveRowOnMask(int recipe);
    void MoveCursorToActiveRow(int recipe);
    int FindSlot(int recipe) const;
    bool ReadSlot(int slot, SSlot& entry) const;
    void WriteSlot(int slot, const SSlot& entry);
    void StoreCurrentRecord(int recipe, uint16_t record);
    bool ReadTable(const std::string& name, std::string& table) const;
    bool ValueText(const SRecipeTag& tag, int mode, std::string& text) const;
    void ClearBusyBits() const;
    void RunNaming(uint16_t code, int recipe, uint16_t kind, bool fromTextEntry);
    // The PLC's current values into the record; false when nothing was stored.
    bool SaveFromPlc(int recipe, int record);

    uint16_t m_firstGroup = 0;
    uint16_t m_secondGroup = 0;
    // The recipe object drawn last, its record bytes copied.
    std::vector<uint8_t> m_object;
    SObjectHead m_objectHead;
    std::vector<SRecipeDefinition> m_definitions;
    // Recipes beyond the retentive slots keep their current record here.
    std::vector<uint16_t> m_unslotted;
};
