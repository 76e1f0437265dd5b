/*
 * Provides a list control without a window, a model context and a fixture that builds a project in
 * memory. SetUp publishes the fixture's string table and context through global pointers, and
 * TearDown takes them back. Tests then fill the project with AddTag, AddConnection, AddBlock and
 * PutOnSlot; a catalogue has to be in the context before AddConnection is called if its default
 * parameters are wanted. ShippedPlcSetup supplies the installed catalogue, shared by all tests of
 * the process.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "designer/app/TagChoice.h"
#include "designer/base/TextResources.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OneBlockInfo.h"
#include "designer/model/OneLink.h"
#include "designer/model/PlcSetup.h"
#include "designer/model/ProjectData.h"
#include "platform/StringTable.h"
#include "support/ScriptedMessageSink.h"

namespace test {

// A combo or list box as a plain list of entries with one selection.
class FakeChoiceBox : public ChoiceBox {
public:
    explicit FakeChoiceBox(bool combo, std::vector<std::string> entries = {})
        : m_combo(combo), m_entries(std::move(entries))
    {
    }

    bool IsCombo() const override { return m_combo; }
    int GetCount() const override { return static_cast<int>(m_entries.size()); }
    std::string GetEntryText(int index) const override
    {
        // An index outside the list, such as the -1 of no selection, gives an empty text.
        return index >= 0 && index < GetCount() ? m_entries[static_cast<size_t>(index)] : std::string();
    }
    int FindExact(const std::string& text) const override
    {
        const auto found = std::find(m_entries.begin(), m_entries.end(), text);
        // Gives the first of several equal entries; upper and lower case count as different.
        return found == m_entries.end() ? -1 : static_cast<int>(found - m_entries.begin());
    }
    int Select(int index) override
    {
        // An index outside the list clears the selection and returns -1.
        m_selected = index >= 0 && index < GetCount() ? index : -1;
        return m_selected;
    }
    void ClearSelection() override { m_selected = -1; }
    int AddEntry(const std::string& text) override
    {
        m_entries.push_back(text);
        return GetCount() - 1;
    }
    // Only notes the number; -1 in m_reserved means it was never called.
    void Reserve(int count) override { m_reserved = count; }

    const std::vector<std::string>& Entries() const { return m_entries; }
    int Selected() const { return m_selected; }
    int Reserved() const { return m_reserved; }
    // Takes the index unchecked, unlike Select, so a test can set up any starting state.
    void SetSelected(int index) { m_selected = index; }

private:
    bool m_combo;
    std::vector<std::string> m_entries;
    int m_selected = -1;
    int m_reserved = -1;
};

// The model context of the tests: the modified mark and, when given, a catalogue.
class TagChoiceContext : public ModelContext {
public:
    const CPlcSetup* GetPlcSetup() const override { return m_plcSetup; }
    const CPlcSetup* m_plcSetup = nullptr;
};

// A project made in code: tags put into their sorted lists, data blocks and connections.
class TagChoiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Short texts holding their own number, so a test can tell from a message which one was
        // used and with what argument.
        m_texts.Set(33018, "33018 %s");
        m_texts.Set(109, "109 %s");
        m_texts.Set(33033, "33033 %s");
        m_texts.Set(501, "<unreadable>");
        m_texts.Set(502, "<no address>");
        SetResourceTable(&m_texts);
        SetModelContext(&m_context);
    }
    void TearDown() override
    {
        // Both pointers lead to members of this fixture and must be gone before it is destroyed.
        SetModelContext(nullptr);
        SetResourceTable(nullptr);
    }

    COneTagInfo& AddTag(const std::string& name, int dataType, int tagClass = 0, uint16_t compiledIndex = 0xFFFF)
    {
        auto tag = std::make_unique<COneTagInfo>();
        tag->m_name = name;
        tag->m_dataType = dataType;
        tag->m_class = tagClass;
        tag->m_compiledIndex = compiledIndex;
        const int list = TagListOfDataType(dataType);
        const TagList& tags = m_project.m_tagLists[static_cast<size_t>(list)];
        // Finds the first place whose name is not less than the new one, which keeps the list in
        // CompareTagNames order whatever order a test adds tags in.
        const auto position = std::lower_bound(tags.begin(), tags.end(), name,
                                               [](const std::unique_ptr<COneTagInfo>& tag, const std::string& key) {
                                                   return CompareTagNames(tag->m_name, key) < 0;
                                               });
        // The project owns the tag. The returned reference survives later insertions, which move
        // only the pointers in the list.
        COneTagInfo* added = m_project.InsertTag(list, static_cast<int>(position - tags.begin()), std::move(tag), true);
        // The preparation must not count as a change to the project.
        m_context.SetProjectModified(false);
        return *added;
    }

    // A connection of the catalogue PLC with its default parameters.
    void AddConnection(int plcId)
    {
        auto link = std::make_unique<COneLink>();
        link->m_plcId = plcId;
        // Without a catalogue, or with an id it does not hold, the connection has just its PLC id.
        if (m_context.m_plcSetup) {
            const int index = m_context.m_plcSetup->FindPlcIndexById(plcId);
            if (index >= 0)
                m_context.m_plcSetup->GetPlcs()[static_cast<size_t>(index)]->ApplyDefaultParams(*link);
        }
        m_project.m_projInfo.m_links.push_back(std::move(link));
    }

    COneBlockInfo& AddBlock(const std::string& name, int type, std::vector<std::string> tagNames)
    {
        auto block = std::make_unique<COneBlockInfo>();
        block->m_name = name;
        block->m_type = type;
        block->m_tagNames = std::move(tagNames);
        m_project.m_blocks.push_back(std::move(block));
        return *m_project.m_blocks.back();
    }

    // Slot and connection are set separately, so a test can make them differ. The slot must lie
    // within the block's arrays.
    static void PutOnSlot(COneBlockInfo& block, int slot, uint16_t connection, const std::string& start)
    {
        block.m_links[static_cast<size_t>(slot)] = connection;
        block.m_startAddresses[static_cast<size_t>(slot)] = start;
    }

    platform::StringTable m_texts;
    TagChoiceContext m_context;
    CProjectData m_project;
    ScriptedMessageSink m_sink;
};

// The catalogue the build installs beside the designer, read once.
inline const CPlcSetup& ShippedPlcSetup()
{
    // Loaded on the first call, so a failed load is reported in the test that makes it. The object
    // is never deleted, and references to it stay valid until the process ends.
    static const CPlcSetup* setup = [] {
        auto* loaded = new CPlcSetup;
        EXPECT_EQ(loaded->LoadPlcSetup(std::string(VANTREL_PROGRAM_DIR) + "/PLCSETUP.CFG"), 0);
        return loaded;
    }();
    return *setup;
}

}  // namespace test
