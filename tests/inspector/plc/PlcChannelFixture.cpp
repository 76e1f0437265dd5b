/*
 * Builds a binary project file from a PlcProject layout and sets up the runtime's global objects
 * around it, so that channel code can run against scripted drivers. BuildPlcProject places the
 * sections one after another behind a fixed header; each writer stores its own offset and count in
 * that header and returns the next free position. Load writes the file, creates the objects,
 * points the globals at them and reads the file back. SetUp and TearDown reset the shared global
 * state around every test, because the channel layer works on globals and not on the fixture.
 */
#include "PlcChannelFixture.h"

#include <cstdlib>

#include "inspector/core/RuntimeFile.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/plc/ChannelRecords.h"
#include "inspector/plc/PlcChannels.h"
#include "inspector/plc/PlcClock.h"
#include "inspector/plc/SerialDevice.h"
#include "inspector/plc/SerialPort.h"
#include "platform/RegistryKey.h"

namespace test {

namespace {

constexpr size_t kHeaderSize = 528;
constexpr size_t kTagRecordSize = 52;
// Length word (2), four channel addresses of 16 bytes (64), cycle (2), tag count (2) and element
// type at 70 come to 71 bytes; the tag numbers start at the even offset 72.
constexpr size_t kMessageFixedSize = 72;
constexpr uint16_t kUnset = 0xFFFF;

// Where the header keeps the count and offset of each message type's records.
constexpr std::pair<uint8_t, size_t> kMessageLists[] = {
    {4, 388},  {5, 394},  {1, 400},  {2, 406},  {3, 412},  {6, 418},  {7, 424},  {8, 430},
    {9, 436},  {18, 442}, {10, 454}, {11, 460}, {14, 466}, {15, 472}, {16, 478}, {17, 484},
};

void WriteChannelTable(GoldenBytes& file, const std::vector<ChannelEntryBytes>& channels)
{
    file.U8(190, static_cast<uint32_t>(channels.size()));
    for (size_t n = 0; n < channels.size(); ++n) {
        // Entries are 22 bytes and follow the count byte directly, so entry 1 starts at 213.
        const size_t entry = 191 + 22 * n;
        const ChannelEntryBytes& c = channels[n];
        file.U8(entry + 1, c.interface).U8(entry + 2, c.protocol).U8(entry + 3, c.station).U8(entry + 4, c.baud);
        file.U8(entry + 7, c.byte7).U8(entry + 9, c.flags).U8(entry + 15, c.boardSlot);
    }
}

size_t WriteTagTable(GoldenBytes& file, size_t at, int type, const std::vector<std::pair<uint8_t, uint16_t>>& tags)
{
    // Each tag type has six header bytes, a 16-bit count and a 32-bit offset: type 7 has its count
    // at 356 and its offset at 358.
    const size_t pair = 320 + 6 * static_cast<size_t>(type - 1);
    file.U16(pair, static_cast<uint32_t>(tags.size())).U32(pair + 2, static_cast<uint32_t>(at));
    for (const auto& [messageType, number] : tags) {
        file.U8(at + 1, messageType).U16(at + 2, number).U16(at + 42, 0xFFFF);
        at += kTagRecordSize;
    }
    return at;
}

size_t WriteMessageTexts(GoldenBytes& file, size_t at, const std::vector<PlcMessageLayout>& messages)
{
    std::vector<std::pair<const PlcMessageLayout*, uint16_t>> named;
    std::map<uint8_t, uint16_t> numbers;
    for (const PlcMessageLayout& message : messages) {
        // Numbers run per type and count messages without text too, so they match the order in
        // which WriteMessages stores the records. If message 0 has no text, message 1 is still
        // listed as 1.
        const uint16_t number = numbers[message.type]++;
        if (!message.text.empty())
            named.emplace_back(&message, number);
    }
    file.U16(382, static_cast<uint32_t>(named.size())).U32(384, static_cast<uint32_t>(at));
    // The texts start behind the whole directory of 8-byte entries. For TwoWords the directory is
    // at 632, "Speed" at 648 and "Load" at 654, one byte being left between texts.
    size_t text = at + 8 * named.size();
    for (const auto& [message, number] : named) {
        file.U16(at, number).U8(at + 2, message->type).U8(at + 3, static_cast<uint32_t>(message->text.size()));
        file.U32(at + 4, static_cast<uint32_t>(text)).Text(text, message->text);
        at += 8;
        text += message->text.size() + 1;
    }
    return text;
}

size_t WriteMessage(GoldenBytes& file, size_t at, const PlcMessageLayout& message)
{
    const size_t length = kMessageFixedSize + 2 * message.tags.size();
    // The length is stored in 16-bit words: a message with one tag has 74 bytes and stores 37.
    file.U16(at, static_cast<uint32_t>(length / 2));
    for (int c = 0; c < 4; ++c) {
        const size_t address = at + 2 + 16 * static_cast<size_t>(c);
        const bool here = c == message.channel;
        // 0xFF marks a channel that does not carry the message; with channel -1 all four addresses
        // get it.
        file.U8(address, here ? static_cast<uint32_t>(c) : 0xFF);
        for (int word = 1; word <= 5; ++word)
            file.U16(address + 2 * static_cast<size_t>(word), here && word == 4 ? message.start : kUnset);
        file.U16(address + 12, here ? message.byteCount : 0).U8(address + 14, here ? message.dataKind : 0);
        file.U8(address + 15, 1);
    }
    // Through uint16_t a negative cycle keeps its 16-bit pattern, -1 becoming 0xFFFF, instead of
    // being widened with its sign.
    file.U16(at + 66, static_cast<uint16_t>(message.cycle)).U16(at + 68, static_cast<uint32_t>(message.tags.size()));
    file.U8(at + 70, message.elementType);
    for (size_t r = 0; r < message.tags.size(); ++r)
        file.U16(at + 72 + 2 * r, message.tags[r]);
    return at + length;
}

size_t WriteMessages(GoldenBytes& file, size_t at, const std::vector<PlcMessageLayout>& messages)
{
    file.U32(390, static_cast<uint32_t>(at));
    // Records are grouped by type in table order, whatever their order in the layout. A type
    // without messages still gets an offset, with count 0.
    for (const auto& [type, place] : kMessageLists) {
        uint16_t count = 0;
        file.U32(place + 2, static_cast<uint32_t>(at));
        for (const PlcMessageLayout& message : messages)
            if (message.type == type) {
                at = WriteMessage(file, at, message);
                ++count;
            }
        file.U16(place, count);
    }
    return at;
}

}  // namespace

GoldenBytes BuildPlcProject(const PlcProject& layout)
{
    GoldenBytes file(kHeaderSize);
    file.U16(64, 640).U16(66, 480);
    WriteChannelTable(file, layout.channels);
    // The order of the sections is free as far as the header goes, since it holds their offsets,
    // but each call must continue at the position the previous one returned.
    size_t at = WriteTagTable(file, kHeaderSize, 7, layout.wordTags);
    at = WriteTagTable(file, at, 6, layout.writeTags);
    at = WriteMessageTexts(file, at, layout.messages);
    file.U32(508, static_cast<uint32_t>(at)).U8(at + 19, 0);
    at += 20;
    file.U32(306, static_cast<uint32_t>(at));
    at = WriteMessages(file, at, layout.messages);
    file.U32(152, static_cast<uint32_t>(at)).U32(158, static_cast<uint32_t>(at)).U32(170, static_cast<uint32_t>(at));
    // The last record may end in a byte nobody wrote: without tags the final write is at offset 70
    // of 72. Resizing makes the file end exactly at the offsets stored above.
    file.Resize(at);
    return file.Head("PRJVF1");
}

PlcProject TwoWords()
{
    PlcProject layout;
    layout.messages = {{.type = kWordMessage, .start = 100, .tags = {0}, .text = "Speed"},
                       {.type = kWordMessage, .start = 200, .tags = {1}, .text = "Load"}};
    layout.wordTags = {{kWordMessage, 0}, {kWordMessage, 1}};
    return layout;
}

// A failed ASSERT leaves only this function, not the calling test, so driver can still be null
// after a failed start.
void PlcChannelTest::StartChannels(const PlcProject& layout, int slot)
{
    SetConnection(kSlotDrav, "COM1:");
    SetConnection(kSlotKeltra, "COM2:");
    ASSERT_TRUE(Load(layout));
    ASSERT_TRUE(StartAllChannels());
    driver = Driver(slot);
    ASSERT_NE(driver, nullptr);
    ClearMessages();
}

void PlcChannelTest::SetUp()
{
    ResetRuntimeState();
    ResetChannelRecords();
    ResetPlcChannels();
    RecordSystemMessages(messages, fatals);
    m_previousClock = InstallPlcClock(&clock);
}

// The objects go in the reverse order of their creation in Load. The clock and the message log
// must be replaced here, because they refer to members that die with the fixture.
void PlcChannelTest::TearDown()
{
    driverManager.reset();
    messageManager.reset();
    tagImage.reset();
    project.reset();
    ResetRuntimeState();
    ResetChannelRecords();
    ResetPlcChannels();
    InstallPlcClock(m_previousClock);
    InstallSystemMessageLog({});
}

bool PlcChannelTest::Load(const PlcProject& layout)
{
    BuildPlcProject(layout).WriteTo(folder.Path() / "APPL" / "PLC.VFX");
    g_baseDirectory = folder.Path().string() + "/";
    g_projectName = "PLC";
    project = std::make_unique<CProject>();
    tagImage = std::make_unique<CTagImage>();
    messageManager = std::make_unique<CPlcMessageManager>();
    driverManager = std::make_unique<CDriverManager>([this](int slot, const std::string& key, const std::string& name) {
        // driverFactory and failOpen are read when a driver is made, not when Load runs, so a test
        // can still set failOpen between Load and StartAllChannels.
        if (driverFactory)
            return driverFactory(slot, key, name);
        auto driver = std::make_unique<CScriptedPlcDriver>(key, name);
        if (failOpen)
            driver->FailOpen();
        // The manager owns the driver; this plain pointer is for the test and is valid only while
        // the manager keeps the driver.
        drivers[slot] = driver.get();
        return std::unique_ptr<CPlcDriver>(std::move(driver));
    });
    g_project = project.get();
    g_tagImage = tagImage.get();
    g_plcMessageManager = messageManager.get();
    g_driverManager = driverManager.get();
    SPlcMessageHooks hooks;
    ConnectChannelLayer(hooks);
    messageManager->SetHooks(std::move(hooks));
    if (!project->Load(g_projectName, false))
        return false;
    tagImage->InitValues();
    CRuntimeFile file;
    // The message manager reads the same file a second time and needs the header that
    // project->Load has just taken from it.
    return file.Open(project->ProjectFilePath(g_projectName), CRuntimeFile::Mode::Read) &&
           messageManager->LoadMessages(file, project->Header().data());
}

void PlcChannelTest::SetConnection(int slot, const std::string& text) const
{
    CRegistryKey key(platform::RegistryRoot::LocalMachine());
    ASSERT_EQ(key.CreateKey(CSerialDevice::BuildSettingsKey(kInspectorProgramKey, kProtocolSlotNames[slot])), 1);
    ASSERT_EQ(key.WriteString("Connection", text), 1);
    key.Close();
}

void PlcChannelTest::Cycle(int seconds)
{
    g_secondsElapsed = static_cast<int16_t>(seconds);
    ServiceChannels();
    // Elapsed seconds count for one step only; left standing, they would be seen by channel calls
    // made outside Cycle.
    g_secondsElapsed = 0;
}

void PlcChannelTest::Cycles(int count, int secondsEach)
{
    for (int i = 0; i < count; ++i)
        Cycle(secondsEach);
}

// Null when no scripted driver was made for the slot, which is also the case for drivers that come
// from driverFactory.
CScriptedPlcDriver* PlcChannelTest::Driver(int slot) const
{
    const auto found = drivers.find(slot);
    return found == drivers.end() ? nullptr : found->second;
}

// Keeps order and repeats, so comparing the whole list also shows that no further message was
// reported.
std::vector<int> PlcChannelTest::Numbers() const
{
    std::vector<int> numbers;
    for (const ReportedMessage& message : messages)
        numbers.push_back(message.number);
    return numbers;
}

std::vector<ReportedMessage> PlcChannelTest::Reported(int number) const
{
    std::vector<ReportedMessage> found;
    for (const ReportedMessage& message : messages)
        if (message.number == number)
            found.push_back(message);
    return found;
}

}  // namespace test
