/*
 * Drives the file commands of the panel transfer against a pseudo-terminal with a scripted far
 * end, and compares the bytes on the line, the result codes and the files on disk. A script step
 * is a byte count to wait for and the answer then given, so the steps lay down the order of an
 * exchange: command frame, answer, then header, data and checksum. A file header is a 13-byte name
 * and 15 bytes of figures, 28 in all. The checksum is the plain byte sum as a 16-bit word, low
 * byte first.
 */
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "designer/transfer/TransferTestSupport.h"
#include "platform/MonotonicClock.h"
#include "support/PtyPeer.h"
#include "support/TempDir.h"
#include "support/TreeState.h"

namespace fs = std::filesystem;
using test::Bytes;
using test::LineStep;
using test::ScriptedLine;

namespace {

// Header times are local, so expected times go through the same local zone and hold wherever the
// tests run. The struct tm counts years from 1900 and months from 0: March 2024 becomes 124 and 2.
std::time_t LocalTime(int year, int month, int day, int hour, int minute)
{
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    // A negative value lets mktime work out whether daylight saving applies on that date; 0 would
    // shift summer dates by an hour in zones that have it.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

// Returns void because ASSERT_EQ leaves the function with a plain return, which a function with a
// result does not allow.
void SetModifyTime(const fs::path& file, std::time_t when)
{
    // The first entry is the access time, the second the modify time.
    const timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

std::time_t ModifyTime(const fs::path& file)
{
    struct stat status {};
    ::stat(file.c_str(), &status);
    return status.st_mtime;
}

// The panel's positive answer: the mark '!' and a zero word. In a fetch it comes directly before
// the file header.
const std::string kOk = Bytes({'!', 0, 0});

class FileCommandsTest : public test::TransferTest {
protected:
    // The base fixture is set up first. Whatever port name is asked for, the lookup gives the
    // terminal's slave end. A failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        TransferTest::SetUp();
        m_conn.portLookup = [this](const std::string&) { return m_peer.Slave(); };
        m_conn.downloadDialog = &m_owner;
        m_conn.baudRate = 115200;
        ASSERT_EQ(m_transfer.OpenPort(m_conn, 1), 0);
    }

    // The connection holds on to the clock, so the clock is declared before it and destroyed after
    // it.
    platform::SteppingClock m_clock;
    test::PtyPeer m_peer;
    CPanelConnection m_conn{m_clock};
    test::TempDir m_dir;
};

// "pump.txt", mode 0, 5 bytes long and large, 5 March 2024 at 14:07.
const std::string kPumpHeader = std::string("pump.txt\0\0\0\0\0", 13) +
                                Bytes({0, 5, 0, 0, 0, 5, 0, 0, 0, 5, 3, 0xE8, 0x07, 7, 14});

}  // namespace

// The checksum covers header and data but not the command frame: 848 for the name, 10 for the two
// lengths, 268 for date and time and 532 for "hello" make 1658, sent as 0x7A 0x06.
TEST_F(FileCommandsTest, AFileGoesOutAsFrameHeaderDataAndChecksumUnderItsLowerCaseName)
{
    const fs::path file = m_dir.Write("Pump.TXT", "hello");
    SetModifyTime(file, LocalTime(2024, 3, 5, 14, 7));
    // The PC sends 4 bytes of command, waits for the answer, then sends 28 bytes of header, 5 of
    // data and 2 of checksum in one go.
    ScriptedLine line(m_peer, {{4, kOk}, {28 + 5 + 2, kOk}});
    m_conn.command = "FO";
    std::string name = file.string();
    EXPECT_EQ(m_transfer.TransferFile(m_conn, name, "", nullptr, nullptr), 0);
    EXPECT_EQ(line.Received(), Bytes({'$', 7, 'F', 'O'}) + kPumpHeader + "hello" + Bytes({0x7A, 0x06}));
    EXPECT_EQ(m_owner.progress.statusTexts, std::vector<std::string>{FormatResString(610, {"Pump.TXT"})});
}

// With no data the checksum still follows the header, so the second step waits for 30 bytes; 685
// goes out as 0xAD 0x02.
TEST_F(FileCommandsTest, AnEmptyFileSendsTheHeaderAndItsChecksumAlone)
{
    const fs::path file = m_dir.Write("e.bin", "");
    SetModifyTime(file, LocalTime(2000, 1, 2, 3, 4));
    // "e.bin": 101 + 46 + 98 + 105 + 110 = 460, the date 2 + 1 + 0xD0 + 7, the time 4 + 3: 685.
    const std::string header = std::string("e.bin\0\0\0\0\0\0\0\0", 13) +
                               Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 0xD0, 0x07, 4, 3});
    ScriptedLine line(m_peer, {{4, kOk}, {28 + 2, kOk}});
    m_conn.command = "FW";
    std::string name = file.string();
    EXPECT_EQ(m_transfer.TransferFile(m_conn, name, "", nullptr, nullptr), 0);
    EXPECT_EQ(line.Received(), Bytes({'$', 7, 'F', 'W'}) + header + Bytes({0xAD, 0x02}));
}

// Nineteen characters do not fit the 13-byte name field. The first six letters, "~1" and the
// extension take 12 bytes in lower case, which leaves one for the zero.
TEST_F(FileCommandsTest, ALongNameGoesOutAsItsShortName)
{
    const fs::path file = m_dir.Write("LongProjectName.vfx", "x");
    ScriptedLine line(m_peer, {{4, kOk}, {28 + 1 + 2, kOk}});
    m_conn.command = "FO";
    std::string name = file.string();
    EXPECT_EQ(m_transfer.TransferFile(m_conn, name, "", nullptr, nullptr), 0);
    // The name field starts at offset 4, right after the command frame.
    EXPECT_EQ(line.Received().substr(4, 13), std::string("longpr~1.vfx\0", 13));
}

// The file is looked for only after the panel has accepted the command, so the frame is on the
// line although no header follows.
TEST_F(FileCommandsTest, AMissingFileGivesOne)
{
    ScriptedLine line(m_peer, {{4, kOk}});
    m_conn.command = "FO";
    std::string name = (m_dir.Path() / "none.txt").string();
    EXPECT_EQ(m_transfer.TransferFile(m_conn, name, "", nullptr, nullptr), 1);
    EXPECT_EQ(line.Received(), Bytes({'$', 7, 'F', 'O'}));
}

// A chunk for the progress bar is 60 * 1024 = 61440 bytes. At exactly that size nothing is left
// after the whole chunk, yet the closing step still comes, so both sizes give two steps.
TEST_F(FileCommandsTest, TheDataOfAFileAfterItsSixtyFirstKilobyteStepsTheBarAgain)
{
    for (const std::size_t size : {std::size_t(61440), std::size_t(61441)}) {
        const fs::path file = m_dir.Write("big.bin", std::string(size, 'b'));
        ScriptedLine line(m_peer, {{4, kOk}, {28 + size + 2, kOk}});
        m_conn.command = "FO";
        // The progress object belongs to the fixture and would carry the steps of the first round
        // into the second.
        m_owner.progress.steps = 0;
        std::string name = file.string();
        EXPECT_EQ(m_transfer.TransferFile(m_conn, name, "", nullptr, nullptr), 0);
        EXPECT_EQ(line.Received().size(), 4 + 28 + size + 2);
        // One step for the first whole chunk of data, one at the end of the file.
        EXPECT_EQ(m_owner.progress.steps, 2) << size;
    }
}

// A fetch is a three-part exchange: the command, a request with the name and its own checksum (989
// = 0x03DD), and a closing '$' with a zero word once the data's checksum fits. That sum is 989 +
// 369 + 6 = 1364 = 0x0554.
TEST_F(FileCommandsTest, AFetchedFileArrivesWithTheTimeOfItsHeader)
{
    // "recipe.tab": 989 for the name, then 3 data bytes, 31 December 2023 at 23:59.
    const std::string header = std::string("recipe.tab\0\0\0", 13) +
                               Bytes({0, 3, 0, 0, 0, 3, 0, 0, 0, 31, 12, 0xE7, 0x07, 59, 23});
    // The request is 3 bytes of '$' and zero word, 13 of name and 2 of checksum. The last step
    // waits for the PC's closing word and answers nothing.
    ScriptedLine line(m_peer, {{4, kOk}, {3 + 15, kOk + header + Bytes({1, 2, 3, 0x54, 0x05})}, {3, ""}});
    m_conn.command = "FR";
    m_conn.mode = 2;
    std::string name = "recipe.tab";
    EXPECT_EQ(m_transfer.TransferFile(m_conn, name, m_dir.Path().string(), nullptr, nullptr), 0);
    EXPECT_EQ(line.Received(), Bytes({'$', 7, 'F', 'R', '$', 0, 0}) + std::string("recipe.tab\0\0\0", 13) +
                                   Bytes({0xDD, 0x03, '$', 0, 0}));
    const fs::path fetched = m_dir.Path() / "recipe.tab";
    // The name goes in as the panel's file name and comes back as the full path of the fetched
    // file.
    EXPECT_EQ(name, fetched.string());
    EXPECT_EQ(test::ReadFile(fetched), Bytes({1, 2, 3}));
    EXPECT_EQ(ModifyTime(fetched), LocalTime(2023, 12, 31, 23, 59));
    EXPECT_EQ(m_owner.progress.statusTexts, std::vector<std::string>{FormatResString(627, {"recipe.tab"})});
}

// The checksum sent is 1365 instead of 1364. The file already in the folder must keep its content,
// so received data may not replace it before the sum has been compared.
TEST_F(FileCommandsTest, AFetchedFileWithAWrongChecksumIsAnsweredOneAndChangesNoFile)
{
    const fs::path existing = m_dir.Write("recipe.tab", "old");
    const std::string header = std::string("recipe.tab\0\0\0", 13) +
                               Bytes({0, 3, 0, 0, 0, 3, 0, 0, 0, 31, 12, 0xE7, 0x07, 59, 23});
    ScriptedLine line(m_peer, {{4, kOk}, {18, kOk + header + Bytes({1, 2, 3, 0x55, 0x05})}, {3, ""}});
    m_conn.command = "FR";
    m_conn.mode = 2;
    std::string name = "recipe.tab";
    EXPECT_EQ(m_transfer.TransferFile(m_conn, name, m_dir.Path().string(), nullptr, nullptr), 22);
    // Skips the 7 bytes of command and '$' word and the 15 of name and checksum; what remains is
    // the closing word, here 1 for a refusal.
    EXPECT_EQ(line.Received().substr(7 + 15), Bytes({'$', 1, 0}));
    EXPECT_EQ(test::ReadFile(existing), "old");
}

// The name in the header comes from the panel and decides where the file is written, so a step to
// the parent, a separator, "..", an empty name and a drive colon all give 36.
TEST_F(FileCommandsTest, AHeaderNameThatIsNoPlainFileNameIsRefused)
{
    // The explicit length 13 is needed because a string built from a bare literal ends at its
    // first zero.
    for (const std::string& bad : {std::string("../evil\0\0\0\0\0\0", 13), std::string("a/b\0\0\0\0\0\0\0\0\0\0", 13),
                                   std::string("..\0\0\0\0\0\0\0\0\0\0\0", 13), std::string(13, '\0'),
                                   std::string("c:x\0\0\0\0\0\0\0\0\0\0", 13)}) {
        const std::string header = bad + Bytes({0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0xE8, 0x07, 0, 0});
        ScriptedLine line(m_peer, {{4, kOk}, {18, kOk + header + Bytes({'x', 0, 0})}});
        m_conn.command = "FR";
        m_conn.mode = 1;
        std::string name = "evil";
        EXPECT_EQ(m_transfer.TransferFile(m_conn, name, m_dir.Path().string(), nullptr, nullptr), 36);
        line.Received();
        // One connection serves all five rounds. Bytes of this answer left unread would otherwise
        // be taken for the answer to the next command.
        m_conn.port.PurgeInput();
    }
    // "../evil" would have landed one level above the target folder.
    EXPECT_FALSE(fs::exists(m_dir.Path().parent_path() / "evil"));
    EXPECT_TRUE(fs::is_empty(m_dir.Path()));
}

// Two links are tried: one to an existing file, which a write would overwrite, and one to a
// missing file, which opening for writing could create outside the folder.
TEST_F(FileCommandsTest, AFetchIntoALinkLeadingOutOfTheFolderIsRefused)
{
    test::TempDir outside;
    outside.Write("victim", "not ours");
    const std::string header = std::string("recipe.tab\0\0\0", 13) +
                               Bytes({0, 3, 0, 0, 0, 3, 0, 0, 0, 31, 12, 0xE7, 0x07, 59, 23});
    for (const char* target : {"victim", "gone"}) {
        // Removes the link itself, not its target; in the first round there is nothing to remove.
        fs::remove(m_dir.Path() / "recipe.tab");
        fs::create_symlink(outside.Path() / target, m_dir.Path() / "recipe.tab");
        const std::vector<std::string> before = test::TreeState(outside.Path());
        ScriptedLine line(m_peer, {{4, kOk}, {18, kOk + header + Bytes({1, 2, 3, 0x54, 0x05})}});
        m_conn.command = "FR";
        m_conn.mode = 2;
        std::string name = "recipe.tab";
        EXPECT_EQ(m_transfer.TransferFile(m_conn, name, m_dir.Path().string(), nullptr, nullptr), 36) << target;
        line.Received();
        m_conn.port.PurgeInput();
        EXPECT_EQ(test::TreeState(outside.Path()), before) << target;
        EXPECT_EQ(test::TreeState(m_dir.Path()),
                  std::vector<std::string>{"recipe.tab -> " + (outside.Path() / target).string()})
            << target;
    }
}

// The header announces 0x03E8 = 1000 bytes with 999 free, one too few. The script sends no data,
// so the header alone must lead to 37, and the connection notes which folder was full.
TEST_F(FileCommandsTest, AFileLargerThanTheFreeSpaceGivesThirtySevenBeforeItIsCreated)
{
    m_conn.freeBytes = [](const std::string&) { return std::uint64_t(999); };
    const std::string header = std::string("big.dat\0\0\0\0\0\0", 13) +
                               Bytes({0, 0xE8, 0x03, 0, 0, 0xE8, 0x03, 0, 0, 1, 1, 0xE8, 0x07, 0, 0});
    ScriptedLine line(m_peer, {{4, kOk}, {18, kOk + header}});
    m_conn.command = "FR";
    m_conn.mode = 1;
    std::string name = "big.dat";
    EXPECT_EQ(m_transfer.TransferFile(m_conn, name, m_dir.Path().string(), nullptr, nullptr), 37);
    EXPECT_FALSE(fs::exists(m_dir.Path() / "big.dat"));
    EXPECT_EQ(m_conn.fullFolder, m_dir.Path().string());
}

// The name goes out in the same form as in a fetch: '$' word, 13-byte field, checksum 331 =
// 0x014B.
TEST_F(FileCommandsTest, APanelFileIsDeletedByItsNameOrPatternAsGiven)
{
    // "*.ZIP" is not lower-cased: 42 + 46 + 90 + 73 + 80 = 331.
    ScriptedLine line(m_peer, {{4, kOk}, {18, kOk}});
    m_conn.command = "RW";
    EXPECT_EQ(m_transfer.DeletePanelFile(m_conn, "*.ZIP"), 0);
    EXPECT_EQ(line.Received(),
              Bytes({'$', 7, 'F', 'C', '$', 0, 0}) + std::string("*.ZIP\0\0\0\0\0\0\0\0", 13) + Bytes({0x4B, 0x01}));
    // The delete puts its own command in place of the caller's and does not restore it.
    EXPECT_EQ(m_conn.command, "FC");
}

// The checksum includes the count: 2 + 455 + 455 = 912 = 0x0390.
TEST_F(FileCommandsTest, AFileListIsACountNamesAndAChecksum)
{
    const std::string list = Bytes({2, 0}) + std::string("a.act\0\0\0\0\0\0\0\0", 13) +
                             std::string("b.tab\0\0\0\0\0\0\0\0", 13) + Bytes({0x90, 0x03});
    m_peer.Send(list);
    std::vector<std::string> names;
    int count = -1;
    EXPECT_EQ(m_transfer.ReceiveFileList(m_conn, names, &count), 0);
    EXPECT_EQ(names, (std::vector<std::string>{"a.act", "b.tab"}));
    EXPECT_EQ(count, 2);
}

// The count starts at -1, so the 0 afterwards shows that it was written.
TEST_F(FileCommandsTest, AnEmptyFileListSucceeds)
{
    m_peer.Send(Bytes({0, 0, 0, 0}));
    std::vector<std::string> names;
    int count = -1;
    EXPECT_EQ(m_transfer.ReceiveFileList(m_conn, names, &count), 0);
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(count, 0);
}

// The right sum is 1 + 455 = 456 = 0x01C8; the list carries one more.
TEST_F(FileCommandsTest, AFileListWithAWrongChecksumGivesTwentyTwo)
{
    m_peer.Send(Bytes({1, 0}) + std::string("a.act\0\0\0\0\0\0\0\0", 13) + Bytes({0xC9, 0x01}));
    std::vector<std::string> names;
    int count = 0;
    EXPECT_EQ(m_transfer.ReceiveFileList(m_conn, names, &count), 22);
}

// Three names are announced and one arrives, so the read runs out of bytes and gives 17.
TEST_F(FileCommandsTest, ACutFileListGivesSeventeenAtOnce)
{
    m_peer.Send(Bytes({3, 0}) + std::string("a.act\0\0\0\0\0\0\0\0", 13));
    std::vector<std::string> names;
    int count = 0;
    EXPECT_EQ(m_transfer.ReceiveFileList(m_conn, names, &count), 17);
}

// A full field has no zero to stop at, so the reader must end the name after 13 bytes.
TEST_F(FileCommandsTest, ANameFieldOfThirteenBytesNeedsNoTerminatingZero)
{
    // 13 letters 'a' (97 each) and the count 1: 1262.
    m_peer.Send(Bytes({1, 0}) + std::string(13, 'a') + Bytes({0xEE, 0x04}));
    std::vector<std::string> names;
    int count = 0;
    EXPECT_EQ(m_transfer.ReceiveFileList(m_conn, names, &count), 0);
    EXPECT_EQ(names, std::vector<std::string>{std::string(13, 'a')});
}

// An empty list is an error here, 38 or 46 by method, and the second method has already changed
// the command to "FR" when it finds the list empty.
TEST_F(FileCommandsTest, EmptyListsGiveTheirResults)
{
    std::string name;
    std::vector<std::string> list;
    EXPECT_EQ(m_transfer.ReceiveFirstListedFile(m_conn, name, list, m_dir.Path().string(), nullptr, 0), 38);
    m_conn.command = "UP";
    EXPECT_EQ(m_transfer.FetchListedFiles(m_conn, name, list, m_dir.Path().string(), 0, nullptr, 0, nullptr), 46);
    EXPECT_EQ(m_conn.command, "FR");
}

// For "r.TAB", mode 0 appends "r.act", mode 1 puts "r.act" in its place and mode 2 leaves the list
// alone. The extension is matched without regard to case, and the count follows the list.
TEST_F(FileCommandsTest, TheRecipeModeAdjustsTheListOfARecipeUpload)
{
    struct Case {
        int mode;
        std::vector<std::string> expected;
    };
    for (const Case& c : {Case{0, {"r.TAB", "x.act", "r.act"}}, Case{1, {"r.act", "x.act"}}, Case{2, {"r.TAB", "x.act"}}}) {
        // The panel is silent: the first fetch fails, after the list was adjusted.
        std::vector<std::string> list{"r.TAB", "x.act"};
        std::string name;
        int count = 2;
        m_conn.command = "UR";
        m_conn.mode = 2;
        m_transfer.FetchListedFiles(m_conn, name, list, m_dir.Path().string(), c.mode, nullptr, 0, &count);
        EXPECT_EQ(list, c.expected) << c.mode;
        EXPECT_EQ(count, static_cast<int>(c.expected.size())) << c.mode;
        // Takes the request of this round off the line before the next one starts.
        m_peer.ReceiveAll();
    }
}

// No match counts as success, and not even a command frame goes out.
TEST_F(FileCommandsTest, SendingByAPatternThatMatchesNothingSendsNothing)
{
    std::string pattern = (m_dir.Path() / "*.none").string();
    EXPECT_EQ(m_transfer.SendFiles(m_conn, pattern), 0);
    EXPECT_EQ(m_peer.ReceiveAll(), "");
}
