/*
 * Compiles the example project with four system block types configured, loads the compiled message
 * section into a CPlcMessageManager and compares what it returns with the data the compiler worked
 * from. The tests share one path: OpenExampleWithSystemBlocks edits the open session's project,
 * then CompileAndLoad compiles it and fills the manager, so changes to blocks have to come before
 * the second call. The checks then run from three sides: message by message against rebuilt
 * compiler lists, from tag definitions back to the messages they name, and on the system blocks
 * alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "inspector/CompiledRuntimeTree.h"
#include "designer/compiler/MessageLists.h"
#include "designer/compiler/Msg.h"
#include "designer/compiler/TagTables.h"
#include "designer/model/OneBlockInfo.h"
#include "designer/model/ProjectData.h"
#include "inspector/core/Project.h"
#include "inspector/core/RuntimeFile.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/SystemMessages.h"
#include "inspector/core/TagImage.h"
#include "inspector/plc/PlcMessageManager.h"
#include "platform/Files.h"

namespace {

namespace fs = std::filesystem;

// The example project with the system blocks added, compiled by the designer's compiler,
// its message section read by the runtime's message manager.
class PlcMessageTree : public test::CompiledRuntimeTree {
protected:
    void SetUp() override
    {
        CompiledRuntimeTree::SetUp();
        // Code that reaches the manager through the global gets the fixture's own one, which
        // CompileAndLoad fills later.
        g_plcMessageManager = &manager;
    }

    void OpenExampleWithSystemBlocks()
    {
        OpenExample();
        // A fatal assertion in a called helper returns only from that helper, so the failure has
        // to be tested here to stop.
        if (HasFatalFailure())
            return;
        struct SystemBlock {
            const char* name;
            int type;
            const char* address;
        };
        const SystemBlock blocks[] = {{"Control", 14, "P600"}, {"State", 15, "P610"}, {"Clock", 16, "P620"},
                                      {"Bridge", 17, "P630"}};
        for (const SystemBlock& system : blocks) {
            // The example has its own control and state blocks; they take the interval.
            COneBlockInfo* block = nullptr;
            // The search runs on after a match, so with several blocks of one type the last is the
            // one configured.
            for (const auto& existing : session.Project().m_blocks)
                if (existing->m_type == system.type)
                    block = existing.get();
            if (block == nullptr) {
                // The project owns the new block; the raw pointer stays good because a growing
                // vector moves the unique_ptr, not the block it points to.
                session.Project().m_blocks.push_back(std::make_unique<COneBlockInfo>());
                block = session.Project().m_blocks.back().get();
                block->m_name = system.name;
                block->m_type = system.type;
            }
            block->m_links[0] = 0;
            block->m_startAddresses[0] = system.address;
            block->m_intervalChoice = 1;
            // This interval comes back as the control message's CycleWord of 2 in the last test.
            block->m_intervalValue = 2;
            block->UpdateTypeFlag();
        }
    }

    void CompileAndLoad()
    {
        CompileAndLoadHeader();
        if (HasFatalFailure())
            return;
        CRuntimeFile file;
        ASSERT_TRUE(file.Open(project.ProjectFilePath(name), CRuntimeFile::Mode::Read));
        ASSERT_TRUE(manager.LoadMessages(file, project.Header().data()));
    }

    CPlcMessageManager manager;
};

TEST_F(PlcMessageTree, EveryCompiledMessageIsReadFieldByFieldWhereTheCompilerPutIt)
{
    OpenExampleWithSystemBlocks();
    CompileAndLoad();
    // The compile run clears its lists at the end; the compiler builds them again from the
    // same project.
    CCompileContext lists(session.Project());
    BuildTagTables(lists);
    BuildMessageLists(lists);
    int checked = 0;
    std::vector<int> types;
    for (int list = 0; list < CCompileContext::kMessageListCount; ++list) {
        const CCompileContext::MessageListRecords& records = *lists.MessageList(list);
        for (size_t n = 0; n < records.size(); ++n) {
            const CMsg& written = *records[n];
            // Message types lie one above block types, so the system blocks 14 to 17 become
            // messages 15 to 18. That leaves 0 free to mean "no message" in a tag definition.
            const auto type = static_cast<uint8_t>(written.m_blockType + 1);
            // Numbers start again at 0 in each list, so a message is identified only by type and
            // number together.
            const auto number = static_cast<uint16_t>(n);
            SCOPED_TRACE(written.m_blockName);
            EXPECT_EQ(manager.GetMessageCount(type), records.size());
            CPlcMessage read;
            ASSERT_TRUE(manager.GetMessage(type, number, read));
            EXPECT_EQ(read.Type(), type);
            EXPECT_EQ(read.Number(), number);
            EXPECT_EQ(read.LengthWords(), written.m_size);
            for (int c = 0; c < CMsg::kLinkCount; ++c) {
                const CMsgPlcAdr& link = written.m_links[static_cast<size_t>(c)];
                EXPECT_EQ(read.ChannelByte(c), link.m_link);
                EXPECT_EQ(read.Station(c), link.m_area);
                // AddressWord counts from 1: words 1 to 5 are compared with m_address[0] to
                // m_address[4].
                for (int w = 0; w < 5; ++w)
                    EXPECT_EQ(read.AddressWord(c, w + 1), link.m_address[static_cast<size_t>(w)]);
                EXPECT_EQ(read.ByteCount(c), link.m_length);
                EXPECT_EQ(read.DataKind(c), link.m_bits);
                EXPECT_EQ(read.Flags(c), link.m_flags);
            }
            // The cycle is compared as a signed 16-bit value; 0xFFFF, for example, would have to
            // read as -1.
            EXPECT_EQ(read.CycleWord(), static_cast<int16_t>(written.m_cycle));
            EXPECT_EQ(read.ElementCount(), written.m_count);
            EXPECT_EQ(read.ElementType(), written.m_code);
            // Ties the entry list to the count compared above, so that the loop covers exactly the
            // declared elements.
            ASSERT_EQ(written.m_entries.size(), written.m_count);
            for (size_t r = 0; r < written.m_entries.size(); ++r)
                EXPECT_EQ(read.Tag(static_cast<int>(r)), written.m_entries[r]);
            EXPECT_EQ(manager.FindMessageChannel(type, number), 0);
            std::string text;
            EXPECT_TRUE(project.GetPlcMessageText(type, number, text));
            EXPECT_EQ(text, written.m_blockName);
            types.push_back(type);
            ++checked;
        }
    }
    // std::unique drops only adjacent duplicates, so the types must be sorted first.
    std::sort(types.begin(), types.end());
    types.erase(std::unique(types.begin(), types.end()), types.end());
    EXPECT_EQ(types, (std::vector<int>{1, 4, 5, 7, 9, 11, 14, 15, 16, 17, 18}));
    EXPECT_GE(checked, 11);
    EXPECT_TRUE(messages.empty()) << Joined();
}

TEST_F(PlcMessageTree, EveryTagThatNamesAMessageIsOneOfItsElements)
{
    OpenExampleWithSystemBlocks();
    CompileAndLoad();
    tagImage.InitValues();
    int named = 0;
    for (int type = 1; type <= 9; ++type) {
        // The index has no upper bound here; the first one without a definition ends the type.
        for (uint16_t index = 0;; ++index) {
            const uint8_t* record = tagImage.GetTagDef(type, index);
            if (!record)
                break;
            if (record[1] == 0)
                continue;
            CPlcMessage message;
            // Byte 1 of the definition is the message type and bytes 2 and 3 its number, low byte
            // first: 0x34, 0x12 gives 0x1234.
            ASSERT_TRUE(manager.GetMessage(record[1], static_cast<uint16_t>(record[2] | record[3] << 8), message))
                << type << "/" << index;
            bool found = false;
            // Elements are matched by tag index alone; the tag's type is not compared.
            for (int r = 0; r < message.ElementCount(); ++r)
                found = found || message.Tag(r) == index;
            EXPECT_TRUE(found) << type << "/" << index;
            ++named;
        }
    }
    // Without this floor the test would also pass if no tag named a message.
    EXPECT_GE(named, 10);
}

TEST_F(PlcMessageTree, TheSystemBlocksAreCyclicOrWrittenAsTheirTypesSay)
{
    OpenExampleWithSystemBlocks();
    CompileAndLoad();
    // 15, 16 and 18 are the messages of the control, state and bridge blocks, each the first of
    // its type.
    EXPECT_TRUE(manager.IsCyclicReadMessage(15, 0));
    EXPECT_FALSE(manager.IsCyclicReadMessage(16, 0));
    EXPECT_TRUE(manager.IsCyclicReadMessage(18, 0));
    CPlcMessage control;
    ASSERT_TRUE(manager.GetMessage(15, 0, control));
    EXPECT_EQ(control.ElementType(), CPlcMessage::kControlBlock);
    EXPECT_EQ(control.CycleWord(), 2);
    EXPECT_TRUE(control.HasAddress(0));
    // Byte 190 of the project header must agree with the number of channels the manager has
    // loaded.
    EXPECT_EQ(manager.ChannelCount(), project.Header()[190]);
}

}  // namespace
