/*
 * Exercises writing, building and reading of the directory file that lists a project's output
 * tree, plus the mapping of its entries to folders and the matching of short file names. The
 * fixture creates a project in a temporary folder and registers a text table and a model context
 * globally, which TearDown withdraws again. Most tests start from one reference byte image:
 * writing must reproduce it, and reading is tried on it whole, altered or cut short. Failures are
 * judged by the result 0, by the reported message and by the caller's outputs staying untouched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "designer/base/TextResources.h"
#include "designer/model/DirFile.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OnePanel.h"
#include "platform/CompileLog.h"
#include "platform/StringTable.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The directory file of a tree holding appl/plant.vfx and data/plant.pwm, which lists
// itself as appl/plant.dir: runtime "NVKW1.EXE", firmware 1, 640 x 480, compile counter 7.
const Bytes kGolden = {
    // head: "DIRVF1", size 115, version 221, counter 7, content 0, two reserved words
    0x44, 0x49, 0x52, 0x56, 0x46, 0x31, 0x00, 0x00, 0x73, 0x00, 0x00, 0x00, 0xDD, 0x00, 0x00, 0x00,
    0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    // 32: firmware kind, reserved byte
    0x01, 0x00,
    // 34: runtime name in 12 bytes
    0x4E, 0x56, 0x4B, 0x57, 0x31, 0x2E, 0x45, 0x58, 0x45, 0x00, 0x00, 0x00,
    // 46: width 640, height 480, four reserved bytes
    0x80, 0x02, 0xE0, 0x01, 0x00, 0x00, 0x00, 0x00,
    // 54: count 3, types at 70, offsets at 73, names at 85
    0x03, 0x00, 0x00, 0x00, 0x46, 0x00, 0x00, 0x00, 0x49, 0x00, 0x00, 0x00, 0x55, 0x00, 0x00, 0x00,
    // 70: types
    0x00, 0x05, 0x00,
    // 73: name offsets 0, 10, 20
    0x00, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x14, 0x00, 0x00, 0x00,
    // 85: names
    'p', 'l', 'a', 'n', 't', '.', 'v', 'f', 'x', 0x00,
    'p', 'l', 'a', 'n', 't', '.', 'p', 'w', 'm', 0x00,
    'p', 'l', 'a', 'n', 't', '.', 'd', 'i', 'r', 0x00,
};

// Supplies the current panel to Build, or none when hasPanel is false. The default-constructed
// panel already carries the runtime name, firmware kind and size found in kGolden, since the build
// test sets none of them.
class PanelContext : public ModelContext {
public:
    const COnePanel* GetCurrentPanel() const override { return hasPanel ? &panel : nullptr; }
    COnePanel panel;
    bool hasPanel = true;
};

// Keeps the error lines, so a test can tell whether a message went to the log or to the message
// sink.
class RecordingLog : public platform::CompileLog {
public:
    void AddErrorLine(const std::string& text) override { errors.push_back(text); }
    std::vector<std::string> errors;
};

class DirFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each text has one %s for the path or name concerned. The wording differs by number, so
        // comparing the full message also proves which number was used.
        m_texts.Set(107, "missing '%s'");
        m_texts.Set(120, "cannot write '%s'");
        m_texts.Set(354, "cannot open '%s'");
        m_texts.Set(944, "signature of '%s'");
        m_texts.Set(945, "size of '%s'");
        m_texts.Set(946, "version of '%s'");
        m_texts.Set(947, "The filename '%s' has a wrong path !");
        m_texts.Set(42000, "No runtime program for the directory file '%s'.");
        SetResourceTable(&m_texts);
        // The folders are joined by plain string concatenation, so they must end with a slash.
        m_projectDir = m_dir.Path().string() + "/";
        m_root = m_projectDir + "plant/";
        m_dir.Write("plant.prj", "project");
        std::filesystem::create_directories(m_dir.Path() / "plant/appl");
        m_context.SetFolders("", m_projectDir, "plant.prj");
        SetModelContext(&m_context);
    }
    void TearDown() override
    {
        // Both globals point to members of this fixture and must be reset before it is destroyed.
        SetModelContext(nullptr);
        SetResourceTable(nullptr);
    }

    std::string ApplFolder() const { return m_root + "appl/"; }
    void WriteDirBytes(const Bytes& bytes) const { m_dir.Write("plant/appl/plant.dir", std::string(bytes.begin(), bytes.end())); }
    Bytes ReadDirBytes() const
    {
        const std::string content = test::ReadFile(m_dir.Path() / "plant/appl/plant.dir");
        return Bytes(content.begin(), content.end());
    }

    // The start values are markers. "kept" shows that reading appends to the list instead of
    // clearing it, and "unchanged" and 99 reveal whether a refused read wrote to the outputs.
    struct ReadOut {
        int result = -1;
        std::vector<std::string> files{"kept"};
        std::string runtimeName = "unchanged";
        int firmwareKind = 99, width = 99, height = 99;
    };
    // Uses a new CDirFile for each read, so no state carries over from one to the next. No log is
    // passed, which sends messages to the sink.
    ReadOut Read(int mode, bool report = true)
    {
        ReadOut out;
        CDirFile dir;
        out.result = dir.ReadDirFile(ApplFolder(), "plant", out.files, out.runtimeName, out.firmwareKind, out.width,
                                     out.height, report, mode, nullptr);
        return out;
    }

    platform::StringTable m_texts;
    PanelContext m_context;
    test::TempDir m_dir;
    test::ScriptedMessageSink m_sink;
    std::string m_projectDir;
    std::string m_root;
};

TEST_F(DirFileTest, WriteGivesTheGoldenBytes)
{
    // The full paths are needed on input, because the folder below the output tree decides the
    // type of each entry. On success the caller's list is rewritten in place to bare file names.
    std::vector<std::string> files = {m_root + "appl/plant.vfx", m_root + "data/plant.pwm", m_root + "appl/plant.dir"};
    CDirFile dir;
    ASSERT_EQ(dir.WriteDirFile(ApplFolder(), files, "NVKW1.EXE", 1, 640, 480, true, 7, nullptr), 1);
    EXPECT_EQ(ReadDirBytes(), kGolden);
    EXPECT_EQ(files, (std::vector<std::string>{"plant.vfx", "plant.pwm", "plant.dir"}));
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST_F(DirFileTest, BuildListsTheOutputTreeAndTheDirectoryFileItself)
{
    // Only two files exist before the build; the third entry of kGolden is the directory file,
    // listed before it has been written.
    m_dir.Write("plant/appl/plant.vfx", "v");
    m_dir.Write("plant/data/plant.pwm", "p");
    CDirFile dir;
    ASSERT_EQ(dir.Build(7, nullptr), 1);
    EXPECT_EQ(ReadDirBytes(), kGolden);

    // A second build finds the directory file in the tree and lists it once.
    ASSERT_EQ(dir.Build(7, nullptr), 1);
    const Bytes again = ReadDirBytes();
    // The entry count takes bytes 54 to 57, so the file must have at least 58 bytes before it is
    // looked at.
    ASSERT_GE(again.size(), 58u);
    EXPECT_EQ(again[54], 3);
}

// The panel reads a directory file without a runtime name as damaged, so none is written.
TEST_F(DirFileTest, BuildWithoutARuntimeNameWritesNothingAndSaysSo)
{
    m_dir.Write("plant/appl/plant.vfx", "v");
    const std::string path = ApplFolder() + "plant.dir";
    const std::string expected = "No runtime program for the directory file '" + path + "'.";
    // A missing panel and a panel with an empty runtime name must end alike: result 0, one message
    // and no file on disk.
    for (bool hasPanel : {false, true}) {
        SCOPED_TRACE(hasPanel ? "a panel without a runtime name" : "no current panel");
        m_context.hasPanel = hasPanel;
        m_context.panel.m_runtimeFile.clear();
        m_sink.Clear();
        CDirFile dir;
        EXPECT_EQ(dir.Build(7, nullptr), 0);
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_EQ(m_sink.Texts(), std::vector<std::string>{expected});

        RecordingLog log;
        m_sink.Clear();
        // With a log the same message goes there and the sink stays empty; without one it goes to
        // the sink.
        EXPECT_EQ(dir.Build(7, &log), 0);
        EXPECT_EQ(log.errors, std::vector<std::string>{expected});
        EXPECT_TRUE(m_sink.Messages().empty());
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

TEST_F(DirFileTest, RuntimeNameIsCutToTwelveBytesWithoutTerminator)
{
    std::vector<std::string> files = {m_root + "appl/plant.dir"};
    CDirFile dir;
    ASSERT_EQ(dir.WriteDirFile(ApplFolder(), files, "ABCDEFGHIJKLMNOP", -1, 800, 600, true, 0, nullptr), 1);
    const Bytes bytes = ReadDirBytes();
    // The fixed part takes 70 bytes, the single entry adds one type byte and a four-byte offset,
    // and "plant.dir" with its terminator adds 10, which makes 85.
    ASSERT_EQ(bytes.size(), 70u + 5u + 10u);
    EXPECT_EQ(std::string(bytes.begin() + 34, bytes.begin() + 46), "ABCDEFGHIJKL");
    // The firmware kind is stored in one byte, so -1 becomes 0xFF and has to be sign-extended when
    // read back.
    EXPECT_EQ(bytes[32], 0xFF);
    // The height is stored whole, like the width.
    EXPECT_EQ(bytes[48] | (bytes[49] << 8), 600);

    // All twelve bytes of the name field are used and no zero follows, so the reader must stop at
    // the field's end; otherwise it would run into the width.
    ReadOut out = Read(CDirFile::kDataUpload);
    ASSERT_EQ(out.result, 1);
    EXPECT_EQ(out.runtimeName, "ABCDEFGHIJKL");
    EXPECT_EQ(out.firmwareKind, -1);
    EXPECT_EQ(out.width, 800);
    EXPECT_EQ(out.height, 600);
}

// Folder names of the project's own path must not decide the type of an entry.
TEST_F(DirFileTest, EntriesAreTypedByTheirPathBelowTheOutputTree)
{
    // The root itself contains "backup", "data" and "appl". A search for folder names in the whole
    // path would give wrong types, for example 7 for every entry.
    const std::string root = m_projectDir + "backup/data/appl/plant/";
    std::vector<std::string> files = {root + "data/plant.pwm", root + "runtime/nvkw1.exe", root + "appl/bmp/b0.bmp",
                                      root + "BACKUP/plant.zip", root + "appl/TXT/plant.t00", root + "appl/x.dir"};
    CDirFile dir;
    // ClassifyEntries works on the list behind this pointer, so it must be set first. The call
    // fills m_types in the order of the files and cuts the paths to names; folder names match in
    // either case, as BACKUP and TXT show.
    dir.m_fileList = &files;
    ASSERT_EQ(dir.ClassifyEntries(root, nullptr), 1);
    EXPECT_EQ(dir.m_types, (std::vector<uint8_t>{5, 6, 1, 7, 4, 0}));
    EXPECT_EQ(files[3], "plant.zip");
}

TEST_F(DirFileTest, AFileOutsideTheKnownFoldersWritesNothing)
{
    // An existing directory file is put in place first, to show that a refused list does not
    // overwrite it.
    WriteDirBytes(kGolden);
    std::vector<std::string> files = {m_root + "appl/plant.vfx", m_root + "notes.txt"};
    const std::vector<std::string> before = files;
    CDirFile dir;
    EXPECT_EQ(dir.WriteDirFile(ApplFolder(), files, "NVKW1.EXE", 1, 640, 480, true, 7, nullptr), 0);
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_EQ(m_sink.Messages()[0].text, "The filename '" + m_root + "notes.txt' has a wrong path !");
    // Even the valid first entry keeps its full path, so the caller's list is not left half
    // converted.
    EXPECT_EQ(files, before);
    EXPECT_EQ(ReadDirBytes(), kGolden);
}

TEST_F(DirFileTest, AFailedWriteIsReportedOnlyWithTheReportFlag)
{
    // The folder is still empty here, so remove can delete it. A plain file then takes its name,
    // and nothing can be created below it.
    std::filesystem::remove(m_dir.Path() / "plant/appl");
    m_dir.Write("plant/appl", "a file where the folder should be");
    for (bool report : {false, true}) {
        m_sink.Clear();
        std::vector<std::string> files = {m_root + "appl/plant.dir"};
        CDirFile dir;
        EXPECT_EQ(dir.WriteDirFile(ApplFolder(), files, "NVKW1.EXE", 1, 640, 480, report, 7, nullptr), 0);
        EXPECT_EQ(m_sink.Messages().size(), report ? 1u : 0u);
    }
}

TEST_F(DirFileTest, TransferModesSelectTheirEntries)
{
    WriteDirBytes(kGolden);
    struct Case {
        int mode;
        std::vector<std::string> files;
    };
    // The entries come back with their folder below the output tree, in file order, after what the
    // list already held. "plant.vfx" and "plant.dir" share type 0 yet are selected differently, so
    // the extension counts as well as the type.
    const Case cases[] = {
        {CDirFile::kDownload, {"kept", "data/plant.pwm", "appl/plant.dir"}},
        {CDirFile::kSourceUpload, {"kept", "appl/plant.dir"}},
        {CDirFile::kDataUpload, {"kept", "appl/plant.vfx", "data/plant.pwm", "appl/plant.dir"}},
        {CDirFile::kRuntimeAndFirmware, {"kept", "appl/plant.vfx", "appl/plant.dir"}},
    };
    for (const Case& c : cases) {
        ReadOut out = Read(c.mode);
        EXPECT_EQ(out.result, 1) << c.mode;
        EXPECT_EQ(out.files, c.files) << c.mode;
        EXPECT_EQ(out.runtimeName, "NVKW1.EXE");
        EXPECT_EQ(out.firmwareKind, 1);
        EXPECT_EQ(out.width, 640);
        EXPECT_EQ(out.height, 480);
    }
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST(DirFileMapTest, EntryPathsByTypeAndMode)
{
    struct Case {
        uint8_t type;
        const char* name;
        int mode;
        int result;
        const char* mapped;
    };
    // Result 1 means that the mode takes the entry, and 0 that it is skipped with its name
    // unchanged. The type gives the folder, and within types 0 and 5 the extension also decides.
    // The unknown type 9 is taken only in modes 2 and 3 and gets no folder, while mode 4 takes
    // nothing, not even the directory file.
    const Case cases[] = {
        {0, "plant.dir", 0, 1, "appl/plant.dir"},
        {0, "plant.DIR", 1, 1, "appl/plant.DIR"},
        {0, "plant.vfx", 0, 0, "plant.vfx"},
        {0, "plant.vfx", 1, 0, "plant.vfx"},
        {0, "plant.vfx", 2, 1, "appl/plant.vfx"},
        {0, "plant.vfx", 3, 1, "appl/plant.vfx"},
        {1, "b0.bmp", 0, 0, "b0.bmp"},
        {1, "b0.bmp", 1, 0, "b0.bmp"},
        {1, "b0.bmp", 2, 1, "appl/bmp/b0.bmp"},
        {1, "b0.bmp", 3, 1, "appl/bmp/b0.bmp"},
        {2, "f.fn0", 2, 1, "appl/fonts/f.fn0"},
        {2, "f.fn0", 0, 0, "f.fn0"},
        {3, "m.mvf", 3, 1, "appl/mvf/m.mvf"},
        {4, "plant.t00", 2, 1, "appl/txt/plant.t00"},
        {4, "plant.t00", 1, 0, "plant.t00"},
        {5, "plant.pwm", 0, 1, "data/plant.pwm"},
        {5, "plant.PWM", 1, 0, "plant.PWM"},
        {5, "r.act", 0, 0, "r.act"},
        {5, "r.act", 1, 1, "data/r.act"},
        {5, "r.act", 2, 1, "data/r.act"},
        {5, "plant.pwm", 3, 0, "plant.pwm"},
        {6, "nvkw1.exe", 0, 0, "nvkw1.exe"},
        {6, "nvkw1.exe", 2, 1, "runtime/nvkw1.exe"},
        {6, "nvkw1.EXE", 3, 1, "nvkw1.EXE"},
        {6, "fw.mf1", 3, 1, "runtime/fw.mf1"},
        {7, "plant.zip", 1, 0, "plant.zip"},
        {7, "plant.zip", 2, 1, "backup/plant.zip"},
        {7, "plant.zip", 3, 1, "backup/plant.zip"},
        {9, "odd.x", 0, 0, "odd.x"},
        {9, "odd.x", 1, 0, "odd.x"},
        {9, "odd.x", 2, 1, "odd.x"},
        {9, "odd.x", 3, 1, "odd.x"},
        {0, "plant.dir", 4, 0, "plant.dir"},
    };
    for (const Case& c : cases) {
        CDirFile dir;
        // The mapping needs only the type table, so one entry at index 0 is enough and no file has
        // to be read.
        dir.m_types = {c.type};
        std::string name = c.name;
        EXPECT_EQ(dir.MapEntryPath(name, 0, c.mode), c.result) << int(c.type) << " " << c.name << " " << c.mode;
        EXPECT_EQ(name, c.mapped) << int(c.type) << " " << c.name << " " << c.mode;
    }
}

TEST_F(DirFileTest, NewerFormatIsReadAndOlderRefused)
{
    Bytes newer = kGolden;
    // Byte 12 is the low byte of the version, 0xDD or 221 in kGolden.
    newer[12] = 222;
    WriteDirBytes(newer);
    EXPECT_EQ(Read(CDirFile::kDataUpload).result, 1);

    Bytes older = kGolden;
    older[12] = 220;
    WriteDirBytes(older);
    // The version is checked before any output is written, so the list and the runtime name keep
    // their markers.
    ReadOut out = Read(CDirFile::kDataUpload);
    EXPECT_EQ(out.result, 0);
    EXPECT_EQ(out.files, std::vector<std::string>{"kept"});
    EXPECT_EQ(out.runtimeName, "unchanged");
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_EQ(m_sink.Messages()[0].text, "version of '" + m_root + "appl/plant.dir'");

    // The workshop's copy accepts 220.
    CDirFile dir;
    // The file on disk still carries version 220; only the limit of this one object is lowered,
    // and the same bytes are then accepted.
    dir.SetLowestAcceptedVersion(220);
    std::vector<std::string> files;
    std::string runtime;
    int firmware = 0, width = 0, height = 0;
    EXPECT_EQ(dir.ReadDirFile(ApplFolder(), "plant", files, runtime, firmware, width, height, true, 2, nullptr), 1);
}

TEST_F(DirFileTest, DamagedHeadsGiveTheirMessageOnlyWithTheReportFlag)
{
    Bytes signature = kGolden;
    signature[5] = '2';
    Bytes size = kGolden;
    // The size field now says 116 while the file still has 115 bytes.
    size[8] = 0x74;
    Bytes tables = kGolden;
    // Byte 81 starts the third name offset. It changes from 20 to 64, and 85 + 64 = 149 lies
    // beyond the 115 bytes.
    tables[81] = 0x40;  // the last name offset points beyond the file
    Bytes types = kGolden;
    // The type table moves from 70 to 114, where three types would end at 117. The head's own size
    // field is still right, so the tables need a bounds check of their own.
    types[58] = 0x72;  // the type table runs beyond the file
    const std::pair<Bytes, std::string> cases[] = {
        {signature, "signature of '"}, {size, "size of '"}, {tables, "size of '"}, {types, "size of '"}};
    for (const auto& [bytes, message] : cases) {
        WriteDirBytes(bytes);
        m_sink.Clear();
        ReadOut out = Read(CDirFile::kDataUpload);
        EXPECT_EQ(out.result, 0) << message;
        EXPECT_EQ(out.files, std::vector<std::string>{"kept"});
        EXPECT_EQ(out.width, 99);
        ASSERT_EQ(m_sink.Messages().size(), 1u) << message;
        EXPECT_EQ(m_sink.Messages()[0].text, message + m_root + "appl/plant.dir'");

        // Without the report flag the file is refused just the same, only silently.
        m_sink.Clear();
        EXPECT_EQ(Read(CDirFile::kDataUpload, false).result, 0);
        EXPECT_TRUE(m_sink.Messages().empty());
    }
}

TEST_F(DirFileTest, EveryCutOfTheFileIsRefused)
{
    // The cuts run from an empty file to 114 bytes, where only the terminator of the last name is
    // gone. This covers breaks inside the head, the tables and the names.
    for (size_t cut = 0; cut < kGolden.size(); ++cut) {
        WriteDirBytes(Bytes(kGolden.begin(), kGolden.begin() + cut));
        ReadOut out = Read(CDirFile::kDataUpload, false);
        EXPECT_EQ(out.result, 0) << cut;
        EXPECT_EQ(out.files, std::vector<std::string>{"kept"}) << cut;
    }
}

TEST_F(DirFileTest, AMissingFileIsReportedWith107)
{
    ReadOut out = Read(CDirFile::kDownload);
    EXPECT_EQ(out.result, 0);
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_EQ(m_sink.Messages()[0].text, "missing '" + m_root + "appl/plant.dir'");
}

TEST_F(DirFileTest, ALongNameFindsTheFileByItsShortName)
{
    // Only the short name exists on disk: the first six letters of "PlantProject" in capitals,
    // then ~1. The reader is asked for the long name and has to find this file by itself.
    m_dir.Write("plant/appl/PLANTP~1.DIR", std::string(kGolden.begin(), kGolden.end()));
    CDirFile dir;
    std::vector<std::string> files;
    std::string runtime;
    int firmware = 0, width = 0, height = 0;
    EXPECT_EQ(dir.ReadDirFile(ApplFolder(), "PlantProject", files, runtime, firmware, width, height, true, 2, nullptr),
              1);
    EXPECT_EQ(files.size(), 3u);
}

// The entries are joined to the folders of the output tree: a name climbing out of its
// folder is refused like a missing file, and nothing of the file is taken.
TEST_F(DirFileTest, AnEntryLeavingItsFolderIsRefusedLikeAMissingFile)
{
    for (const std::string name : {"..\\pl.pwm", "../pl.pwm", "a\\..\\.pwm"}) {
        // Each name must be as long as "plant.pwm", which it replaces at 85 + 10 = 95; then the
        // offsets, terminators and file size stay valid and only the name can cause the refusal.
        ASSERT_EQ(name.size(), 9u);
        Bytes bytes = kGolden;
        std::copy(name.begin(), name.end(), bytes.begin() + 95);
        WriteDirBytes(bytes);
        m_sink.Clear();
        ReadOut out = Read(CDirFile::kDataUpload);
        EXPECT_EQ(out.result, 0) << name;
        // The valid "plant.vfx" stands before the bad entry but is not handed over either, so the
        // entries are delivered all together or not at all.
        EXPECT_EQ(out.files, std::vector<std::string>{"kept"}) << name;
        ASSERT_EQ(m_sink.Messages().size(), 1u) << name;
        EXPECT_EQ(m_sink.Messages()[0].text, "missing '" + name + "'");
    }
}

TEST(FileNamesMatchTest, AliasesAndNamesWithoutExtensions)
{
    struct Case {
        const char* name;
        const char* candidate;
        int result;
    };
    // The result is the number of matching characters, or 0. For a candidate with a tilde the part
    // before it must begin the name, in either case: "PROJEC" gives 6, while a candidate starting
    // with the tilde has nothing to compare and gives 0. Otherwise the names must agree up to the
    // extension, which is ignored, and the length of the whole name is returned, 9 for
    // "Plant.DIR".
    const Case cases[] = {
        {"project.dir", "PROJEC~1.DIR", 6},
        {"Projected.vfx", "projec~2", 6},
        {"prj.dir", "PROJEC~1.DIR", 0},
        {"other.dir", "PROJEC~1.DIR", 0},
        {"plant.dir", "~1.DIR", 0},
        {"Plant.DIR", "plant.vfx", 9},
        {"plant", "PLANT", 5},
        {"plant.dir", "plants.dir", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileNamesMatch(c.name, c.candidate), c.result) << c.name << " " << c.candidate;
}

}  // namespace
