#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GoldenBytes.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/SystemMessages.h"
#include "inspector/core/Project.h"
#include "inspector/core/TagImage.h"
#include "support/TempDir.h"

namespace test {

// A reported system message as the runtime's log line gives it: its number and the
// finished text behind "<nn> ".
struct ReportedMessage {
    int number;
    std::string text;
};

// Sends the system messages of the runtime into the two lists: reported messages and the
// texts of fatal errors.
inline void RecordSystemMessages(std::vector<ReportedMessage>& messages, std::vector<std::string>& fatals)
{
    InitSystemMessageTable();
    InstallSystemMessageView(nullptr);
    InstallSystemMessageLog([&messages, &fatals](const std::string& line) {
        const std::string fatal = "fatal error: ";
        if (line.starts_with(fatal)) {
            fatals.push_back(line.substr(fatal.size()));
            return;
        }
        const size_t end = line.find("> ");
        const int number = line.starts_with("<") && end != std::string::npos ? std::stoi(line.substr(1, end - 1)) : -1;
        messages.push_back({number, end == std::string::npos ? line : line.substr(end + 2)});
    });
}

// A compiled project file put together by hand from the runtime's reading of the header
// and sections. Layout of the sections after the 528-byte header:
//   528 font list: "Arial" 12 (charset 0), "Tahoma" 16 (charset 238), 12 bytes each
//   552 signal record: tag 2 of type 1, messages 17 and 33
//   572 date/time formats "DD.MM.YYYY", "hh:mm:ss"
//   636 title "PRESS.prj" (padded string of 10 bytes)
//   646 tag table 1 (two bit tags, the second starting at 1)
//   662 tag table 6 (one word tag: message type 9 number 4, maximum 900, minimum 100,
//       initial 150, display limits 800 and 200, scaling mode 2 with offset 10, factor 3,
//       divisor 2 in set 0, decimals 1 and unit text 5 in set 1, unit group 2)
//   714 PLC message text table: (3, type 14, "Alarm"), (3, type 1, "Stop")
//   742 message section (10 bytes), 752 level tag list (4 bytes), recipes and curve tags
//       empty from 756
//   756 font tables of two languages, 3 slots: 0 1 0 and 1 1 0
//   762 language information: (0, 0) and (1, 1); the file ends at 766
inline GoldenBytes GoldenProjectFile()
{
    GoldenBytes file(528);
    file.U16(64, 640).U16(66, 480).U8(68, 3).U16(80, 3);
    file.U16(490, 24).U32(492, 528);
    file.U16(528, 6).U8(530, 0).U8(532, 12).Text(533, "Arial");
    file.U16(540, 6).U8(542, 238).U8(544, 16).Text(545, "Tahoma");
    file.U32(508, 552).U16(552, 2).U8(554, 1).U8(556 + 2, 0x02).U8(556 + 4, 0x02);
    file.U16(304, 2).U32(306, 572).Text(572, "DD.MM.YYYY").Text(604, "hh:mm:ss");
    file.Resize(636);
    file.U16(310, 10).U32(312, 636).Text(636, "PRESS.prj").U8(646, 0);
    file.U16(320, 2).U32(322, 646);
    file.U8(646 + 8 + 6, 1);
    file.U16(350, 1).U32(352, 662);
    file.U8(662 + 1, 9).U16(662 + 2, 4).U8(662 + 8, 2).U8(662 + 9, 0x02).U8(662 + 13, 1).U16(662 + 16, 5);
    file.U32(662 + 18, 3).U32(662 + 22, 2).U32(662 + 26, 10);
    file.U16(662 + 42, 900).U16(662 + 44, 800).U16(662 + 46, 150).U16(662 + 48, 200).U16(662 + 50, 100);
    file.U16(382, 2).U32(384, 714);
    file.U16(714, 3).U8(716, 14).U8(717, 5).U32(718, 730);
    file.U16(722, 3).U8(724, 1).U8(725, 4).U32(726, 736);
    file.Text(730, "Alarm").Text(736, "Stop").U8(741, 0);
    file.U32(390, 742).Resize(752);
    file.U32(152, 752).U16(752, 5).U8(754, 6).U8(755, 0);
    file.U32(158, 756).U32(170, 756);
    file.U16(496, 2).U16(498, 3).U32(500, 756);
    file.U8(756, 0).U8(757, 1).U8(758, 0).U8(759, 1).U8(760, 1).U8(761, 0);
    file.U32(504, 762).U8(762, 0).U8(763, 0).U8(764, 1).U8(765, 1);
    return file.Head("PRJVF1");
}

// A tree with the project file and the texts of languages 0 and 1 (language 1 has no help texts).
class GoldenTree : public testing::Test {
protected:
    void SetUp() override
    {
        ResetRuntimeState();
        g_baseDirectory = folder.Path().string() + "/";
        g_tagImage = &tagImage;
        RecordSystemMessages(messages, fatals);
        WriteProject(GoldenProjectFile());
        WriteText("PRESS.T00", TextFile("TXTVF1", {"Start", "Line1\r\nLine2", ""}));
        WriteText("PRESS.E00", TextFile("ERRVF1", {"Overheat", "Pressure"}));
        WriteText("PRESS.H00", TextFile("HLPVF1", {"Help zero", "Help one"}));
        WriteText("PRESS.T01", TextFile("TXTVF1", {"Anfang", "Zeile1\r\nZeile2", ""}));
        WriteText("PRESS.E01", TextFile("ERRVF1", {"Hitze", "Druck"}));
    }
    void TearDown() override
    {
        InstallSystemMessageLog({});
        ResetRuntimeState();
    }

    std::filesystem::path ProjectPath() const { return folder.Path() / "APPL" / "PRESS.VFX"; }
    std::filesystem::path TextPath(const std::string& name) const { return folder.Path() / "APPL" / "TXT" / name; }
    void WriteProject(const GoldenBytes& bytes) const { bytes.WriteTo(ProjectPath()); }
    void WriteText(const std::string& name, const GoldenBytes& bytes) const { bytes.WriteTo(TextPath(name)); }

    std::vector<int> Numbers() const
    {
        std::vector<int> numbers;
        for (const ReportedMessage& message : messages)
            numbers.push_back(message.number);
        return numbers;
    }

    TempDir folder;
    CTagImage tagImage;
    CProject project;
    std::vector<ReportedMessage> messages;
    std::vector<std::string> fatals;
};

}  // namespace test
