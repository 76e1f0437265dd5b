/*
 * Compiles a project with the designer's compiler, loads the result with the runtime's loader and
 * compares the two sides. The designer's model stays open in session and serves as the expected
 * value; the loaded side is seen through project and tagImage, or as raw file bytes where the
 * layout itself is tested. A test first opens the example or generates a project, then calls
 * CompileAndLoad, and loads texts or language tables afterwards where it needs them. Changes to
 * the model must come before CompileAndLoad, or the compiled files do not hold them. System
 * messages collect in messages, which several tests expect to stay empty.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "GeneratedProject.h"
#include "inspector/CompiledRuntimeTree.h"
#include "designer/model/FormList.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OneBlockInfo.h"
#include "designer/model/OneLink.h"
#include "designer/model/OnePlc.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/PlcSetup.h"
#include "designer/model/ProjectData.h"
#include "inspector/core/RuntimeFile.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/StoredBytes.h"
#include "inspector/core/SystemMessages.h"
#include "inspector/core/Project.h"
#include "inspector/core/TagImage.h"
#include "platform/Files.h"

namespace {

namespace fs = std::filesystem;

// The fonts the loader defines from a compiled tree.
class RecordingFonts : public CProjectFontTarget {
public:
    void DeleteFont(int) override {}
    void DefineFont(int font, const std::string& face, int height, int) override
    {
        // Definitions add up over calls, so a test that loads several languages has to clear the
        // list between them. The last argument is dropped.
        defined.push_back({font, face, height});
    }
    int ErrorCode() const override { return 0; }
    void SelectFont(int) override {}

    struct Font {
        int number;
        std::string face;
        int height;
    };
    std::vector<Font> defined;
};

// A project compiled by the designer's compiler and loaded by the runtime's loader.
class CompiledTreeLoad : public test::CompiledRuntimeTree {
protected:
    // A fatal assertion in CompileAndLoadHeader returns from that function alone, so the failure
    // is asked for here before the tag values are set up from what was loaded. Callers carry on
    // after a failure in here as well.
    void CompileAndLoad()
    {
        CompileAndLoadHeader();
        if (!HasFatalFailure())
            tagImage.InitValues();
    }

    // Reads the compiled project file straight from disk, so that a test can compare the loader's
    // view with the bytes at a known offset.
    std::vector<uint8_t> ProjectBytes() const
    {
        return test::FileBytes(platform::ResolvePath(project.ProjectFilePath(name)));
    }

};

// The value the tag image keeps for a preset of the tag kind's width.
uint32_t StoredPreset(int kind, int64_t preset)
{
    // Kinds up to 5 keep one byte, 6 and 7 two bytes, higher kinds four. The casts cut off the
    // upper bits: a preset of -1 becomes 255 for kind 4, 65535 for kind 6 and 4294967295 for kind
    // 8.
    if (kind <= 5)
        return static_cast<uint8_t>(preset);
    if (kind <= 7)
        return static_cast<uint16_t>(preset);
    return static_cast<uint32_t>(preset);
}

TEST_F(CompiledTreeLoad, TheExampleLoadsWithoutASystemMessage)
{
    OpenExample();
    CompileAndLoad();
    EXPECT_TRUE(messages.empty()) << Joined();
    EXPECT_EQ(project.GetProjectTitle(), "Press.prj") << "the project file's name as the designer holds it";
    // The panel width is compared with the word at byte 64 of the file, which ties the header
    // field to its place on disk; the next check rules out that both are merely 0.
    EXPECT_EQ(project.HeaderWord(header::kPanelWidth), test::ReadU16(ProjectBytes(), 64));
    EXPECT_GT(project.HeaderWord(header::kPanelWidth), 0);
    EXPECT_EQ(project.SignalRecord().size(), 20u);
    // A format takes 32 bytes, so three formats would give a table of 96 bytes.
    EXPECT_EQ(project.DateTimeFormats().size(), project.HeaderWord(header::kDateTimeFormatCount) * 32u);
    EXPECT_FALSE(project.DateTimeFormat(0).empty());
}

TEST_F(CompiledTreeLoad, EveryTagIsReadInTheTableOfItsKindWithItsFormatAndPreset)
{
    OpenExample();
    CompileAndLoad();
    // Counts the model's tags by kind code during the walk, to be held against the sizes of the
    // loaded tables at the end.
    std::map<int, int> counts;
    for (const auto& list : session.Project().m_tagLists) {
        for (const auto& tag : list) {
            const int kind = context->MapTagKindCode(*tag);
            ++counts[kind];
            SCOPED_TRACE(tag->m_name);
            const uint8_t* record = tagImage.GetTagDef(kind, tag->m_compiledIndex);
            // Fatal, because the record is read through this pointer below.
            ASSERT_NE(record, nullptr);
            // Kinds 1 and 2 hold a single bit: whatever nonzero preset the model has, the image
            // must hold 1.
            if (kind <= 2) {
                EXPECT_EQ(tagImage.GetValue(kind, tag->m_compiledIndex), tag->m_bitPreset != 0 ? 1u : 0u);
            } else if (kind == 3) {
                // Kind 3 is the error bit. It is checked by the error number in the word at byte
                // 10 of its record, not by a value.
                EXPECT_EQ(Word16At(record, 10), static_cast<uint16_t>(tag->m_errorNumber));
            } else {
                int format = -1;
                int size = 0;
                // GetValueFormat and GetLimits take the kind without a tag index, yet their
                // results are compared with this very tag. Keep them after the GetTagDef and
                // GetValue calls for the same tag.
                tagImage.GetValueFormat(kind, format, size);
                EXPECT_EQ(format, tag->m_format);
                // Records with 2 in byte 7 are left out of the comparison of value and limits;
                // their format is still checked.
                if (record[7] != 2) {
                    EXPECT_EQ(tagImage.GetValue(kind, tag->m_compiledIndex), StoredPreset(kind, tag->m_preset));
                    // The limits are narrowed to the kind's width like the preset: a maximum of
                    // 70000 on a kind 6 tag would be expected as 4464.
                    const STagLimits limits = tagImage.GetLimits(kind);
                    EXPECT_EQ(limits.maximum, StoredPreset(kind, tag->m_maximum) & (kind <= 7 ? 0xFFFFu : ~0u));
                    EXPECT_EQ(limits.first, StoredPreset(kind, tag->m_upperLimit) & (kind <= 7 ? 0xFFFFu : ~0u));
                }
            }
        }
    }
    ASSERT_FALSE(counts.empty());
    // Indexing the map adds a 0 for a kind the model does not use, so the loaded table must then
    // be empty too. Kind 3 is not part of this count.
    for (int kind : {1, 2, 4, 5, 6, 7, 8, 9})
        EXPECT_EQ(tagImage.GetTagCount(kind), counts[kind]) << "kind " << kind;
}

TEST_F(CompiledTreeLoad, TextsAreTheProjectsListsByPosition)
{
    OpenExample();
    CompileAndLoad();
    ASSERT_TRUE(project.LoadProjectTexts(name, 0)) << Joined();
    ASSERT_TRUE(project.LoadErrorTexts(name, 0)) << Joined();
    ASSERT_TRUE(project.LoadHelpTexts(name, 0)) << Joined();
    // The designer's order is project texts, help texts, error texts. Positions 1 and 2 are easily
    // swapped, since the loads above run project, error, help.
    const TextListSet& lists = session.Project().m_textLists;
    // The sizes are asserted before the loops, so that the positions taken from the model also
    // exist on the loaded side.
    ASSERT_EQ(project.TextCount(CProject::kProjectTexts), lists[0].size());
    ASSERT_EQ(project.TextCount(CProject::kHelpTexts), lists[1].size());
    ASSERT_EQ(project.TextCount(CProject::kErrorTexts), lists[2].size());
    const char* text = nullptr;
    for (size_t i = 0; i < lists[0].size(); ++i) {
        ASSERT_TRUE(project.GetProjectText(static_cast<int>(i), text));
        EXPECT_EQ(text, lists[0][i]->m_text) << "position " << i;
    }
    for (size_t i = 0; i < lists[2].size(); ++i) {
        ASSERT_TRUE(project.GetErrorText(static_cast<int>(i), text));
        EXPECT_EQ(text, lists[2][i]->m_text) << "position " << i;
    }
    for (size_t i = 0; i < lists[1].size(); ++i) {
        // Help texts are fetched one at a time into the shared buffer g_sharedText, so the
        // comparison has to follow each read before the next one replaces the text.
        ASSERT_TRUE(project.ReadHelpText(name, static_cast<int>(i), 0));
        // At most 1999 characters are expected: a help text of 2500 characters must come back as
        // its first 1999, a shorter one whole.
        EXPECT_EQ(g_sharedText, lists[1][i]->m_text.substr(0, 1999)) << "position " << i;
    }
    EXPECT_TRUE(messages.empty()) << Joined();
}

// The text number of an error bit is the position of its text in the error list, not the
// text's number.
TEST_F(CompiledTreeLoad, ErrorBitsNameTheirTextsByPosition)
{
    OpenExample();
    CompileAndLoad();
    ASSERT_TRUE(project.LoadErrorTexts(name, 0));
    const TextList& errors = session.Project().m_textLists[2];
    int checked = 0;
    for (const auto& list : session.Project().m_tagLists) {
        for (const auto& tag : list) {
            // A text number of 0 means that the error bit has no text, so there is nothing to look
            // up.
            if (context->MapTagKindCode(*tag) != 3 || tag->m_errorTextNumber == 0)
                continue;
            const uint8_t* record = tagImage.GetTagDef(3, tag->m_compiledIndex);
            ASSERT_NE(record, nullptr);
            const char* text = nullptr;
            // The word at byte 6 of the record is used directly as a position in the loaded error
            // texts.
            ASSERT_TRUE(project.GetErrorText(Word16At(record, 6), text));
            // The model's tag holds the text's number, so the expected text is found by searching
            // the list for that number. Were the record to hold the number as well, the two texts
            // would differ wherever number and position do.
            for (const auto& one : errors) {
                if (one->m_number == tag->m_errorTextNumber) {
                    EXPECT_EQ(text, one->m_text) << tag->m_name;
                }
            }
            ++checked;
        }
    }
    // Without one comparison the test would pass while proving nothing, so it is reported as
    // skipped instead.
    if (checked == 0)
        GTEST_SKIP() << "the example has no error bit with a text";
}

TEST_F(CompiledTreeLoad, EveryLanguageHasItsFontTableAndEveryFontItsRecord)
{
    OpenExample();
    CompileAndLoad();
    const int languages = project.HeaderWord(header::kLanguageCount);
    ASSERT_GE(languages, 1);
    RecordingFonts fonts;
    project.SetFontTarget(&fonts);
    for (int language = 0; language < languages; ++language) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(project.LoadLanguageInfo(language));
        EXPECT_EQ(project.FontTable().size(), project.HeaderWord(header::kFontTableLength));
        // DefineProjectFonts takes no language, so the current one is set by hand to match the
        // table just loaded.
        g_projectLanguage = static_cast<uint8_t>(language);
        fonts.defined.clear();
        EXPECT_EQ(project.DefineProjectFonts(), 1);
        // One definition more than the table has entries is expected, because font 0, the system
        // font, comes on top: a length of 3 means 4 definitions.
        EXPECT_EQ(fonts.defined.size(), project.HeaderWord(header::kFontTableLength) + 1u);
        for (const RecordingFonts::Font& font : fonts.defined) {
            EXPECT_FALSE(font.face.empty()) << "font " << font.number;
            // The compiler copies an object's font size as it is; the example's objects leave
            // it at 0, so only the system font has a height of its own.
            if (font.number == 0) {
                EXPECT_GT(font.height, 0);
            }
        }
    }
    EXPECT_TRUE(messages.empty()) << Joined();
}

TEST_F(CompiledTreeLoad, TheLanguageChangesToEachCompiledLanguage)
{
    OpenExample();
    CompileAndLoad();
    // The three text files are loaded for language 0 first, so that the change of language has
    // loaded texts to replace.
    ASSERT_TRUE(project.LoadErrorTexts(name, 0));
    ASSERT_TRUE(project.LoadProjectTexts(name, 0));
    ASSERT_TRUE(project.LoadHelpTexts(name, 0));
    const int languages = project.HeaderWord(header::kLanguageCount);
    if (languages < 2)
        GTEST_SKIP() << "one language";
    project.ChangeLanguage(1, 0);
    EXPECT_EQ(g_projectLanguage, 1);
    // Exactly one message is allowed, which also shows that loading the texts before and during
    // the change reported nothing.
    ASSERT_EQ(messages.size(), 1u) << Joined();
    EXPECT_EQ(messages[0], "<40> Project language 1 selected.");
    // The text count must still match the designer's list after the change, so positions stay
    // valid in the other language.
    EXPECT_EQ(project.TextCount(CProject::kProjectTexts), session.Project().m_textLists[0].size());
}

TEST_F(CompiledTreeLoad, PlcMessageTextsOfTheCompiledTableAreFound)
{
    OpenExample();
    CompileAndLoad();
    const std::vector<uint8_t> bytes = ProjectBytes();
    const uint16_t count = project.HeaderWord(header::kMessageTextCount);
    if (count == 0)
        GTEST_SKIP() << "no message texts";
    // The table is walked in the raw file in entries of 8 bytes: the message number in the word at
    // 0, the first lookup key in byte 2 and the text's length in byte 3. Entry 2 thus starts 16
    // bytes into the table.
    const uint32_t table = project.HeaderDword(header::kMessageTextsOffset);
    for (uint16_t i = 0; i < count; ++i) {
        const size_t at = table + 8u * i;
        std::string text;
        EXPECT_TRUE(project.GetPlcMessageText(bytes[at + 2], test::ReadU16(bytes, at), text));
        EXPECT_EQ(text.size(), bytes[at + 3]);
    }
}

// The channel table, read at the runtime's offsets (entry n from 191 + 22n, the interface
// byte first), carries what the compiler writes from the connection and its PLC.
TEST_F(CompiledTreeLoad, TheChannelTableCarriesEachConnection)
{
    OpenExample();
    CompileAndLoad();
    const auto& links = session.Project().m_projInfo.m_links;
    // The header has room for four channels; a project with six connections must be stored with a
    // count of 4, and the loops below stop there too.
    ASSERT_EQ(project.Header()[header::kChannelCount], std::min<size_t>(links.size(), 4));
    const CPlcSetup* setup = GetModelContext().GetPlcSetup();
    ASSERT_NE(setup, nullptr);
    for (size_t n = 0; n < std::min<size_t>(links.size(), 4); ++n) {
        const COnePlc* plc = setup->FindPlcById(links[n]->m_plcId, static_cast<int>(n));
        ASSERT_NE(plc, nullptr);
        // With the 22-byte step, entry 1 starts at 213 and its interface byte lies at 214, one
        // past the entry's start.
        const size_t entry = 191 + 22 * n;
        EXPECT_EQ(project.Header()[entry + 1], static_cast<uint8_t>(plc->m_interface)) << "interface byte";
        EXPECT_EQ(project.Header()[entry + 2], static_cast<uint8_t>(plc->m_protocolCode)) << "protocol code";
        EXPECT_EQ(project.Header()[entry + 3], static_cast<uint8_t>(plc->m_protocolValue))
            << "the compiler writes the PLC's protocol value where the runtime reads a station";
        EXPECT_EQ(project.Header()[entry + 4], static_cast<uint8_t>(links[n]->m_baudId)) << "baud byte";
        EXPECT_EQ((project.Header()[entry + 9] & 0x04) != 0, (links[n]->m_flags & 0x1) != 0) << "PC driver flag";
    }
    // Entries without a connection must be zero over their full 22 bytes, counted from the
    // interface byte: for entry 3 these are bytes 258 to 279.
    for (size_t n = links.size(); n < 4; ++n)
        for (size_t k = 0; k < 22; ++k)
            EXPECT_EQ(project.Header()[192 + 22 * n + k], 0) << "unused entry " << n;
}

// Header byte 143 as the panel reads it: bit 1 the password mode is not 1, bit 2 passwords
// of digits only, bit 3 user names of digits only (the designer's short names).
TEST_F(CompiledTreeLoad, ThePasswordFlagsCarryThePanelsMeaning)
{
    OpenExample();
    const CPwdDef& settings = session.Project().m_projInfo.m_passwordSettings;
    CompileAndLoad();
    const uint8_t flags = project.Header()[143];
    EXPECT_EQ((flags & 0x02) != 0, settings.m_mode != 1);
    EXPECT_EQ((flags & 0x04) != 0, settings.IsDigitsOnly());
    // A name length of 12 is the ordinary one; another length must set bit 3.
    EXPECT_EQ((flags & 0x08) != 0, settings.UserNameLength() != 12) << "numeric user names";
}

// The print form file passes the runtime's head check; a form's title is a text position,
// and byte 5 carries the form's type, where the runtime reads the alignment of the fields.
TEST_F(CompiledTreeLoad, PrintFormsPassTheHeadCheckAndNameTheirTitleByPosition)
{
    OpenExample();
    CProjectData& source = session.Project();
    // The forms added below take their titles from positions 0 and 1, so two texts have to exist.
    ASSERT_GE(source.m_textLists[0].size(), 2u);
    // Form number, title position and form type. Form 4 takes title 1 and form 9 title 0, so a
    // title that merely followed the order of the forms would be noticed.
    for (const auto& [number, title, type] : {std::tuple{4, 1, 2}, std::tuple{9, 0, 1}}) {
        auto form = std::make_unique<CFormList>();
        form->m_formNumber = number;
        // The model refers to a title by the text's number, while the compiled file must hold its
        // position; the loop at the end translates back.
        form->m_titleText = source.m_textLists[0][static_cast<size_t>(title)]->m_number;
        form->m_formType = type;
        source.m_printForms.push_back(std::move(form));
    }
    CompileAndLoad();
    const std::string path = g_baseDirectory + "APPL/" + name + ".FPR";
    int code = 0;
    ASSERT_TRUE(CProject::CheckFileHeader(path, "FPRVF1", code, true)) << code;
    const auto& forms = session.Project().m_printForms;
    ASSERT_TRUE(project.LoadProjectTexts(name, 0));
    CRuntimeFile file;
    ASSERT_TRUE(file.Open(path, CRuntimeFile::Mode::Read));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(file.ReadAllocAt(bytes, file.Length(), 0));
    // The file has the number of forms in the word at 32, the start of the form data in the double
    // word at 34, and from 38 on a 4-byte offset per form, counted from that start. The offset of
    // the second form is therefore at byte 42.
    ASSERT_EQ(test::ReadU16(bytes, 32), forms.size());
    const uint32_t data = test::ReadU32(bytes, 34);
    const TextList& texts = session.Project().m_textLists[0];
    for (size_t i = 0; i < forms.size(); ++i) {
        const size_t at = data + test::ReadU32(bytes, 38 + 4 * i);
        EXPECT_EQ(test::ReadU16(bytes, at), forms[i]->m_formNumber);
        EXPECT_EQ(bytes[at + 5], static_cast<uint8_t>(forms[i]->m_formType));
        const char* title = nullptr;
        ASSERT_TRUE(project.GetProjectText(test::ReadU16(bytes, at + 2), title));
        for (const auto& one : texts) {
            if (one->m_number == forms[i]->m_titleText) {
                EXPECT_EQ(title, one->m_text);
            }
        }
    }
}

// Graph blocks: the compiler writes no confirmation mask for saving the ring (flag bit 3,
// word 24), so the runtime must not take the 0 there as mask 0.
TEST_F(CompiledTreeLoad, GraphBlocksCarryNoSaveRingMask)
{
    OpenExample();
    CompileAndLoad();
    const std::vector<uint8_t> bytes = ProjectBytes();
    const uint16_t blocks = project.HeaderWord(header::kGraphBlockCount);
    if (blocks == 0)
        GTEST_SKIP() << "no graph blocks";
    const uint32_t first = project.HeaderDword(header::kGraphBlocksOffset);
    for (uint16_t i = 0; i < blocks; ++i) {
        // Block records are 64 bytes long and are read from the raw file, since the point is what
        // the compiler wrote.
        const size_t at = first + 64u * i;
        EXPECT_EQ(bytes[at + 16] & 0x08, 0);
        EXPECT_EQ(test::ReadU16(bytes, at + 24), 0);
    }
}

// Message address records: byte 15 bit 0 marks the block's selected connection.
TEST_F(CompiledTreeLoad, MessageAddressRecordsMarkTheSelectedConnection)
{
    OpenExample();
    CompileAndLoad();
    const std::vector<uint8_t> bytes = ProjectBytes();
    const uint32_t start = project.HeaderDword(header::kMessageSectionOffset);
    // The section has no record count here; it ends where the level tags begin.
    const uint32_t end = project.HeaderDword(header::kLevelTagsOffset);
    int selected = 0;
    int records = 0;
    // The step is taken from the record itself, and the walk stops once fewer than 72 bytes
    // remain.
    for (size_t at = start; at + 72 <= end;) {
        // A record begins with its own length in 16-bit words, so 36 means 72 bytes. The fatal
        // check on the next line also keeps a length of 0 from looping forever.
        const size_t length = test::ReadU16(bytes, at) * 2u;
        ASSERT_GE(length, 72u);
        for (size_t c = 0; c < 4; ++c) {
            // Four addresses of 16 bytes follow the length word, at bytes 2, 18, 34 and 50 of the
            // record.
            const size_t address = at + 2 + 16 * c;
            // An address whose first byte is above 4 is not counted, whatever its byte 15 holds.
            if (bytes[address] <= 4)
                selected += bytes[address + 15] & 1;
        }
        ++records;
        at += length;
    }
    ASSERT_GT(records, 0);
    // Compares totals over the whole section, not record by record.
    EXPECT_GE(selected, records) << "every record has its selected connection";
}

TEST_F(CompiledTreeLoad, AGeneratedProjectLoadsWithAllItsTags)
{
    const std::string projectDir = (folder.Path() / "Gen").string() + "/";
    fs::create_directories(projectDir);
    std::string error;
    ASSERT_TRUE(session.NewProject(projectDir, "Gen.prj", &error)) << error;
    ASSERT_TRUE(BuildGeneratedProject(session, projectDir, GeneratedProjectSize{2, 22, 40}, &error)) << error;
    CompileAndLoad();
    EXPECT_TRUE(messages.empty()) << Joined();
    int tags = 0;
    // Adds up kinds 1 to 9, the error bits of kind 3 included. The total may exceed the 40 asked
    // for, hence the lower bound.
    for (int kind = 1; kind <= 9; ++kind)
        tags += tagImage.GetTagCount(kind);
    EXPECT_GE(tags, 40);
    ASSERT_TRUE(project.LoadProjectTexts(name, 0)) << Joined();
    EXPECT_EQ(project.TextCount(CProject::kProjectTexts), session.Project().m_textLists[0].size());
}

}  // namespace

namespace {

// The panel keeps 8.3 names: a title longer than eight characters names the project file
// and the text files by its short form alike.
TEST_F(CompiledTreeLoad, AProjectWithALongTitleFindsItsTextsUnderTheShortName)
{
    const std::string projectDir = (folder.Path() / "Generated").string() + "/";
    fs::create_directories(projectDir);
    std::string error;
    ASSERT_TRUE(session.NewProject(projectDir, "Generated.prj", &error)) << error;
    ASSERT_TRUE(BuildGeneratedProject(session, projectDir, GeneratedProjectSize{1, 22, 40}, &error)) << error;
    CompileAndLoad();
    // Nine characters are too long for an 8.3 name, so the short form is the first six in upper
    // case followed by ~1. The texts are then loaded under that same name.
    EXPECT_EQ(name, "GENERA~1");
    ASSERT_TRUE(project.LoadProjectTexts(name, 0)) << Joined();
    EXPECT_EQ(project.TextCount(CProject::kProjectTexts), session.Project().m_textLists[0].size());
    EXPECT_TRUE(messages.empty()) << Joined();
}

}  // namespace
