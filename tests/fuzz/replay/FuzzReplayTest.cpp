#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "entries/FuzzEntries.h"

// Every input of the fuzz targets' seed corpora and every input a fuzzer ever broke a
// loader with, given to its target's entry function in the ordinary build, so what was
// once mended stays mended without the fuzz build. Inputs still waiting for their mend
// lie in pending/ and are not replayed.

namespace fs = std::filesystem;

namespace {

const fs::path kFuzzDir = fs::path(VANTREL_SOURCE_DIR) / "tests" / "fuzz";
// The folders whose inputs are replayed: hand-made seeds and kept crash inputs.
const char* const kReplayedFolders[] = {"corpus", "crashes"};

struct ReplayCase {
    std::string target;
    std::string folder;
    fs::path file;
};

// Cases print as their input's path, never as raw bytes, so the test names stay the same.
void PrintTo(const ReplayCase& replay, std::ostream* out)
{
    *out << replay.target << "/" << replay.folder << "/" << replay.file.filename().string();
}

std::vector<fs::path> FilesOf(const fs::path& folder)
{
    std::vector<fs::path> files;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file())
                files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<ReplayCase> AllCases()
{
    std::vector<ReplayCase> cases;
    for (const fuzz::FuzzTarget& target : fuzz::FuzzTargets())
        for (const char* folder : kReplayedFolders)
            for (const fs::path& file : FilesOf(kFuzzDir / folder / target.name))
                cases.push_back({target.name, folder, file});
    return cases;
}

std::string NameOf(const testing::TestParamInfo<ReplayCase>& info)
{
    std::string name = info.param.target + "_" + info.param.folder + "_" + info.param.file.filename().string();
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
                    '_');
    return name;
}

std::vector<uint8_t> BytesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FuzzReplay : public testing::TestWithParam<ReplayCase> {
protected:
    void SetUp() override { fuzz::PrepareFuzzing(); }
};

}  // namespace

TEST_P(FuzzReplay, LoaderBehaves)
{
    const ReplayCase& replay = GetParam();
    const fuzz::FuzzTarget* target = fuzz::FindFuzzTarget(replay.target);
    ASSERT_NE(target, nullptr);
    const std::vector<uint8_t> bytes = BytesOf(replay.file);
    EXPECT_EQ(target->entry(bytes), "") << replay.file;
}

INSTANTIATE_TEST_SUITE_P(Inputs, FuzzReplay, testing::ValuesIn(AllCases()), NameOf);

TEST(FuzzCorpus, EveryTargetHasSeeds)
{
    for (const fuzz::FuzzTarget& target : fuzz::FuzzTargets())
        EXPECT_GE(FilesOf(kFuzzDir / "corpus" / target.name).size(), 2u) << target.name;
}

// A folder named after no target would never be replayed.
TEST(FuzzCorpus, EveryInputFolderNamesATarget)
{
    for (const char* folder : {"corpus", "crashes", "pending"}) {
        if (!fs::is_directory(kFuzzDir / folder))
            continue;
        for (const auto& entry : fs::directory_iterator(kFuzzDir / folder))
            EXPECT_NE(fuzz::FindFuzzTarget(entry.path().filename().string()), nullptr) << entry.path();
    }
}
