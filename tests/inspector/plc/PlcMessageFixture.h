#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "inspector/core/GoldenBytes.h"
#include "inspector/core/Project.h"
#include "inspector/core/RuntimeFile.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/SystemMessages.h"
#include "inspector/core/TagImage.h"
#include "inspector/plc/ChannelRecords.h"
#include "inspector/plc/PlcMessageManager.h"
#include "support/TempDir.h"

namespace test {

// One channel's address record of a message as the project file stores it.
struct MessageAddress {
    uint8_t channel = 0xFF;
    uint8_t station = 0;
    std::array<uint16_t, 5> words = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    uint16_t byteCount = 0;
    uint8_t dataKind = 0;
    uint8_t flags = 0;
};

// An address on the channel: start address word 4, the byte count and the data kind.
inline MessageAddress On(uint8_t channel, uint16_t start, uint16_t byteCount, uint8_t dataKind, uint8_t flags = 0)
{
    MessageAddress address;
    address.channel = channel;
    address.words[3] = start;
    address.byteCount = byteCount;
    address.dataKind = dataKind;
    address.flags = flags;
    return address;
}

struct MessageRecord {
    std::array<MessageAddress, 4> addresses;
    int16_t cycle = -1;
    uint8_t elementType = 0;
    std::vector<uint16_t> tags;
    // Set only to damage the record: the stored length and element count.
    std::optional<uint16_t> lengthWords;
    std::optional<uint16_t> elementCount;
};

inline MessageRecord Message(std::vector<MessageAddress> addresses, int16_t cycle, uint8_t elementType,
                             std::vector<uint16_t> tags = {})
{
    MessageRecord record;
    for (const MessageAddress& address : addresses)
        if (address.channel < 4)
            record.addresses[address.channel] = address;
    record.cycle = cycle;
    record.elementType = elementType;
    record.tags = std::move(tags);
    return record;
}

// The tag indexes 0..count-1.
inline std::vector<uint16_t> FirstTags(uint16_t count)
{
    std::vector<uint16_t> tags;
    for (uint16_t r = 0; r < count; ++r)
        tags.push_back(r);
    return tags;
}

// The project header's count and offset of each type's list, in the order the lists lie
// in the file (the compiler's list order).
struct ListPlace {
    uint8_t type;
    size_t header;
};
inline constexpr ListPlace kFileListOrder[] = {
    {4, 388},  {5, 394},  {1, 400},  {2, 406},  {3, 412},  {6, 418},  {7, 424},  {8, 430},
    {9, 436},  {10, 454}, {11, 460}, {14, 466}, {15, 472}, {16, 478}, {17, 484}, {18, 442},
};

// A project file holding a header and the message section, the records of each type laid
// out by hand in the file's list order, followed by a small level tag list.
class MessageProjectFile {
public:
    MessageProjectFile& Channels(uint8_t count)
    {
        m_channels = count;
        return *this;
    }
    // Zeroed definitions of count tags of the type (1..9).
    MessageProjectFile& Tags(int type, uint16_t count)
    {
        m_tags[type] = count;
        return *this;
    }
    // The PLC data message a tag's definition names.
    MessageProjectFile& TagMessage(int type, uint16_t index, uint8_t messageType, uint16_t number)
    {
        m_tagMessages[{type, index}] = {messageType, number};
        return *this;
    }
    MessageProjectFile& Add(uint8_t type, MessageRecord record)
    {
        m_records[type].push_back(std::move(record));
        return *this;
    }

    static void WriteRecord(GoldenBytes& file, size_t at, const MessageRecord& record)
    {
        const auto elements = static_cast<uint16_t>(record.tags.size());
        file.U16(at, record.lengthWords.value_or(static_cast<uint16_t>(36 + elements)));
        for (size_t c = 0; c < 4; ++c) {
            const MessageAddress& a = record.addresses[c];
            const size_t base = at + 2 + 16 * c;
            file.U8(base, a.channel).U8(base + 1, a.station);
            for (size_t w = 0; w < 5; ++w)
                file.U16(base + 2 + 2 * w, a.words[w]);
            file.U16(base + 12, a.byteCount).U8(base + 14, a.dataKind).U8(base + 15, a.flags);
        }
        file.U16(at + 66, static_cast<uint16_t>(record.cycle));
        file.U16(at + 68, record.elementCount.value_or(elements));
        file.U8(at + 70, record.elementType).U8(at + 71, 0);
        for (size_t r = 0; r < record.tags.size(); ++r)
            file.U16(at + 72 + 2 * r, record.tags[r]);
    }

    GoldenBytes Build() const
    {
        GoldenBytes file(528);
        file.U8(190, m_channels);
        size_t at = 528;
        file.U32(390, static_cast<uint32_t>(at));
        for (const ListPlace& place : kFileListOrder) {
            const auto found = m_records.find(place.type);
            const size_t count = found == m_records.end() ? 0 : found->second.size();
            file.U16(place.header, static_cast<uint32_t>(count)).U32(place.header + 2, static_cast<uint32_t>(at));
            for (size_t n = 0; n < count; ++n) {
                const MessageRecord& record = found->second[n];
                WriteRecord(file, at, record);
                at += 72 + 2 * record.tags.size();
            }
        }
        file.U32(152, static_cast<uint32_t>(at));
        file.U32(158, static_cast<uint32_t>(at + 4));
        at += 4;
        static constexpr size_t kRecordSizes[] = {0, 8, 8, 16, 52, 52, 52, 52, 62, 62};
        for (const auto& [type, count] : m_tags) {
            file.U16(320 + 6 * (type - 1), count).U32(322 + 6 * (type - 1), static_cast<uint32_t>(at));
            for (const auto& [tag, message] : m_tagMessages)
                if (tag.first == type && tag.second < count)
                    file.U8(at + kRecordSizes[type] * tag.second + 1, message.first)
                        .U16(at + kRecordSizes[type] * tag.second + 2, message.second);
            at += kRecordSizes[type] * count;
        }
        for (const auto& [place, value] : m_entryBytes)
            file.U8(191 + 22 * place.first + place.second, value);
        file.Resize(at);
        return file.Head("PRJVF1");
    }

    // Byte j of channel n's entry in the channel table.
    MessageProjectFile& EntryByte(size_t channel, size_t byte, uint8_t value)
    {
        m_entryBytes[{channel, byte}] = value;
        return *this;
    }

private:
    uint8_t m_channels = 1;
    std::map<uint8_t, std::vector<MessageRecord>> m_records;
    std::map<int, uint16_t> m_tags;
    std::map<std::pair<size_t, size_t>, uint8_t> m_entryBytes;
    std::map<std::pair<int, uint16_t>, std::pair<uint8_t, uint16_t>> m_tagMessages;
};

// A fresh runtime with a message manager as the process-wide one and every reported
// system message recorded.
class PlcMessageTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetRuntimeState();
        InitSystemMessageTable();
        InstallSystemMessageLog([this](const std::string& line) { messages.push_back(line); });
        ResetChannelRecords();
        g_plcMessageManager = &manager;
        g_tagImage = &tagImage;
    }
    void TearDown() override
    {
        InstallSystemMessageLog({});
        ResetRuntimeState();
        ResetChannelRecords();
    }

    bool Load(const GoldenBytes& file) { return LoadInto(manager, file); }
    // The messages and the tag tables of the file, with every tag at its initial value.
    bool LoadWithTags(const GoldenBytes& bytes)
    {
        if (!Load(bytes))
            return false;
        CRuntimeFile file;
        if (!file.Open((folder.Path() / "APPL" / "P.VFX").string(), CRuntimeFile::Mode::Read) ||
            !tagImage.LoadDefinitions(file, bytes.Bytes().data()))
            return false;
        tagImage.BuildStatusIndex();
        tagImage.InitValues();
        g_baseDirectory = folder.Path().string() + "/";
        g_project = &project;
        return project.Load("P", true);
    }
    // Marks the channel as served by a PC driver.
    static void StartChannel(int channel, uint8_t activeFlags = kChannelActive)
    {
        g_channelStates[channel].kind = kChannelPcDriver;
        g_channelStates[channel].activeFlags = activeFlags;
    }
    bool LoadInto(CPlcMessageManager& target, const GoldenBytes& bytes)
    {
        const auto path = folder.Path() / "APPL" / "P.VFX";
        bytes.WriteTo(path);
        CRuntimeFile file;
        if (!file.Open(path.string(), CRuntimeFile::Mode::Read))
            return false;
        return target.LoadMessages(file, bytes.Bytes().data());
    }

    TempDir folder;
    CPlcMessageManager manager;
    CTagImage tagImage;
    CProject project;
    std::vector<std::string> messages;
};

}  // namespace test
