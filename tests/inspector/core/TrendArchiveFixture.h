/*
 * Gives trend archive tests a complete manager without the real runtime. Block descriptions are
 * packed into a small binary project file, which the manager then loads as it would a real one.
 * Its hooks read and write plain maps in the fixture, so a test changes tag values, retained
 * memory or the clock by assigning to members. These maps and the folder outlive each manager,
 * which is what makes a restart possible.
 */
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "inspector/core/DateTimeFormat.h"
#include "inspector/core/RuntimeFile.h"
#include "inspector/core/TrendArchiveManager.h"
#include "inspector/core/RuntimeTestSupport.h"

namespace test {

// One graph block as a test defines it; written into a small project file by hand.
struct BlockSpec {
    // Also sets the block's tag numbers, which start at number * 100. A block with more than 100
    // tags runs into the numbers of the next one.
    uint16_t number = 1;
    uint8_t tagCount = 2;
    uint8_t flags = CTrendArchiveManager::kEnhanced;
    uint32_t capacity = 10;
    uint32_t period = 2;
    uint8_t storage = CTrendArchiveManager::kBelowData;
    uint16_t maxFiles = 3;
    uint16_t dateFormat = 1;
    CTrendArchiveManager::SGraphCondition start;
    CTrendArchiveManager::SGraphCondition stop;
    uint32_t stopCount = 0;
    // The last part is the file name, not a folder: the files become ARCH/TREND.TDB and
    // ARCH/TREND1.GDB.
    std::string folderText = "ARCH\\TREND";
    // Bit n makes word n of the masks below count as a mask.
    uint8_t maskFlags = 0;
    std::array<uint16_t, 4> masks{65000, 65000, 65000, 65000};
};

// The curve archives on a hand-made project file, with a tag image, retentive memory and
// clock of plain maps: a restart is a new manager on the same memory and folder.
class TrendArchiveTest : public RuntimeTest {
protected:
    static constexpr uint32_t kStamp = 0x01020304;
    static constexpr uint32_t kDay = 86400;

    // Low byte first. It overwrites bytes in place, so the buffer must already reach past the
    // position.
    static void Put16(std::vector<uint8_t>& bytes, size_t at, uint16_t value)
    {
        bytes[at] = static_cast<uint8_t>(value);
        bytes[at + 1] = static_cast<uint8_t>(value >> 8);
    }
    static void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
    {
        for (size_t i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
    }
    // Fills 8 bytes: the constant in four, the tag in two, then type and comparison.
    static void PutCondition(std::vector<uint8_t>& bytes, size_t at, const CTrendArchiveManager::SGraphCondition& c)
    {
        Put32(bytes, at, static_cast<uint32_t>(c.constant));
        Put16(bytes, at + 4, c.tag);
        bytes[at + 6] = c.type;
        bytes[at + 7] = c.comparison;
    }

    // Tags of block b are word tags (type 6) b * 100 + k, named "Tag<k>".
    std::string WriteProjectFile(const std::vector<BlockSpec>& blocks)
    {
        // Tags, names and folder texts go in before the block records, because those store their
        // absolute file positions.
        std::vector<uint8_t> file(16, 0);
        std::vector<uint32_t> tagPositions;
        tagOffset = static_cast<uint32_t>(file.size());
        tagTotal = 0;
        for (const BlockSpec& block : blocks) {
            // The tags of all blocks form one table from tagOffset on, 4 bytes each. Two blocks of
            // two tags start at 16 and 24.
            tagPositions.push_back(static_cast<uint32_t>(file.size()));
            for (uint16_t k = 0; k < block.tagCount; ++k) {
                file.resize(file.size() + 4);
                Put16(file, file.size() - 4, static_cast<uint16_t>(block.number * 100 + k));
                // The type follows the 16-bit tag number, and the fourth byte stays zero.
                file[file.size() - 2] = 6;
                ++tagTotal;
            }
        }
        std::vector<uint32_t> names;
        std::vector<uint32_t> folders;
        for (const BlockSpec& block : blocks) {
            names.push_back(static_cast<uint32_t>(file.size()));
            for (int k = 0; k < block.tagCount; ++k) {
                std::string name = "Tag" + std::to_string(k);
                // Names have a fixed length of 18 bytes, filled with zeros, so the k-th name is
                // found by its position alone.
                name.resize(18, '\0');
                file.insert(file.end(), name.begin(), name.end());
            }
            folders.push_back(static_cast<uint32_t>(file.size()));
            file.insert(file.end(), block.folderText.begin(), block.folderText.end());
            // Ends the folder text, which has no length field.
            file.insert(file.end(), 2, 0);
        }
        blockOffset = static_cast<uint32_t>(file.size());
        for (size_t i = 0; i < blocks.size(); ++i) {
            const BlockSpec& block = blocks[i];
            // Taken before the file grows, so it is the start of this 64-byte record. Fields not
            // written below stay zero.
            const size_t at = file.size();
            file.resize(at + 64, 0);
            Put16(file, at, block.number);
            file[at + 2] = block.tagCount;
            file[at + 3] = block.flags;
            Put32(file, at + 4, block.capacity);
            Put32(file, at + 8, block.period);
            Put32(file, at + 12, tagPositions[i]);
            file[at + 16] = block.maskFlags;
            file[at + 17] = block.storage;
            for (size_t m = 0; m < 4; ++m)
                Put16(file, at + 18 + 2 * m, block.masks[m]);
            Put16(file, at + 28, block.maxFiles);
            Put16(file, at + 30, block.dateFormat);
            PutCondition(file, at + 32, block.start);
            PutCondition(file, at + 44, block.stop);
            Put32(file, at + 52, block.stopCount);
            Put32(file, at + 56, folders[i]);
            Put32(file, at + 60, names[i]);
        }
        blockTotal = static_cast<uint16_t>(blocks.size());
        // The project lies in APPL beside DATA, where the archives go.
        projectFile = Write("APPL/PRESS.PRJ", std::string(file.begin(), file.end())).string();
        return projectFile;
    }

    // A new manager as the loader and the first tick make it.
    void Load(const std::vector<BlockSpec>& blocks)
    {
        // The project file is written once per test. Later calls load that file again and ignore
        // their blocks, so a test that wants other definitions must call WriteProjectFile itself.
        if (projectFile.empty())
            WriteProjectFile(blocks);
        // The ring and state of the former manager go with it. Only files and the fixture's maps
        // carry over.
        manager = std::make_unique<CTrendArchiveManager>();
        CRuntimeFile file;
        ASSERT_TRUE(file.Open(projectFile, CRuntimeFile::Mode::Read));
        ASSERT_TRUE(manager->LoadDefinitions(file, tagTotal, tagOffset, blockTotal, blockOffset));
        manager->SetHooks(Hooks());
        manager->SetProjectIdentity("PRESS", kStamp);
        manager->SetBaseFolder(g_baseDirectory);
        // Runs last, when hooks, identity and base folder are set. A failed ASSERT here leaves
        // only this method, and the test goes on.
        ASSERT_TRUE(manager->InitRuntime());
    }
    void Restart(const std::vector<BlockSpec>& blocks)
    {
        Load(blocks);
        // Kept apart from Load, so that a test can load, change the identity and only then let the
        // interrupted recordings be closed.
        manager->StartRecordedBlocks();
    }

    CTrendArchiveManager::SHooks Hooks()
    {
        CTrendArchiveManager::SHooks hooks;
        // A tag never set is created as 0, which is why Tag1 shows 0 in most expected lines.
        hooks.getValue = [this](int type, uint16_t index) { return values[{type, index}]; };
        hooks.setStateTag = [this](uint16_t code, bool on) { stateBits[code] = on; };
        hooks.setStateBit = [this](uint16_t code, bool on) { stateBits[code] = on; };
        hooks.isInChangeList = [this](int type, uint16_t index) { return changed.count({type, index}) != 0; };
        // Takes the low 16 bits as a signed word: 0xBEEF becomes -16657.
        hooks.convertRaw = [](int, uint16_t, uint32_t raw, int64_t& value) {
            value = static_cast<int16_t>(raw);
            return true;
        };
        hooks.limits = [this](int type, uint16_t index, int64_t& value, int64_t& lower, int64_t& upper) {
            value = values[{type, index}];
            lower = 0;
            upper = 1000;
            return true;
        };
        hooks.formatValue = [](int, uint16_t, uint32_t raw) { return std::to_string(static_cast<int16_t>(raw)); };
        // Keeps the whole number and doesn't cut it to 16 bits as formatValue does, so 1000254
        // loads unchanged. An empty column gives 0.
        hooks.parseValue = [](int, uint16_t, const std::string& text) {
            return text.empty() ? 0u : static_cast<uint32_t>(std::stoi(text));
        };
        // Counts requests per tag, so balanced adding and removing ends at 0.
        hooks.pollTag = [this](int type, uint16_t index, bool add) { polled[{type, index}] += add ? 1 : -1; };
        // An offset never written reads as 0, as in fresh memory, and reading doesn't fail.
        hooks.readParam = [this](uint32_t offset, uint8_t& byte) {
            const auto found = params.find(offset);
            byte = found != params.end() ? found->second : 0;
            return true;
        };
        hooks.writeParam = [this](uint32_t offset, uint8_t byte) {
            params[offset] = byte;
            return true;
        };
        // Reads the member at each call, so a test moves the time by changing it.
        hooks.now = [this] { return now; };
        // Index 0 has a four-digit year, every other one two digits. Blocks use index 1 by
        // default, which TimeText matches.
        hooks.dateTimeFormat = [](uint16_t index) {
            return index == 0 ? std::string("DD.MM.YYYY hh:mm:ss") : std::string("DD.MM.YY hh:mm:ss");
        };
        return hooks;
    }

    // Seconds pass one at a time, as the cycle hands them on.
    void Pass(uint32_t seconds)
    {
        for (uint32_t i = 0; i < seconds; ++i) {
            // The clock moves first, so a sample taken in this second carries the new time.
            ++now;
            manager->SampleSeconds(1);
        }
    }
    std::string Data(const std::string& relative) const { return (folder.Path() / "DATA" / relative).string(); }
    bool Exists(const std::string& relative) const { return std::filesystem::exists(Data(relative)); }
    std::string Text(const std::string& relative) const { return ReadFile(Data(relative)); }
    // The sample lines of an archive text file.
    static std::vector<std::string> SampleLines(const std::string& text)
    {
        std::vector<std::string> lines;
        size_t start = 0;
        // Only lines closed by a line feed count. A remainder without one is dropped.
        for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
            lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        // An archive's head has 10 lines, the last being the column heading. A shorter text gives
        // no lines.
        return lines.size() > 10 ? std::vector<std::string>(lines.begin() + 10, lines.end()) : std::vector<std::string>{};
    }
    static std::string TimeText(uint32_t seconds) { return FormatDateTime(SecondsToDateTime(seconds, 0), "DD.MM.YY hh:mm:ss"); }

    std::unique_ptr<CTrendArchiveManager> manager;
    // Keyed by tag type and number. The tags of the project file have type 6.
    std::map<std::pair<int, uint16_t>, uint32_t> values;
    std::set<std::pair<int, uint16_t>> changed;
    std::map<std::pair<int, uint16_t>, int> polled;
    std::map<uint16_t, bool> stateBits;
    // Stands for the retentive memory, with one byte per offset. It keeps each block's file number
    // and recording bit across a restart.
    std::map<uint32_t, uint8_t> params;
    // 2 March 2026, 08:00:00 on the panel's scale.
    uint32_t now = 1000000000;
    // Empty until the first project file has been written, which is how Load knows.
    std::string projectFile;
    uint16_t tagTotal = 0;
    uint32_t tagOffset = 0;
    uint16_t blockTotal = 0;
    uint32_t blockOffset = 0;
};

}  // namespace test
