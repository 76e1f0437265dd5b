/*
 * Checks how the program settings are loaded, completed with defaults, stored and protected
 * against unwritable folders. The constructor sets start values without touching the store, Read
 * replaces them with stored values or defaults and writes missing ones back, and Write stores the
 * current values at exit. Read also picks the machine key, which IsFirstStart then uses for its
 * flag, so it has to run first. The tests compare the INI text itself as well as the members,
 * because the stored spelling and byte order must stay readable for later runs.
 */
#include "designer/base/VantrelSettings.h"

#include <set>
#include <string>
#include <vector>

#include <QDir>
#include <QSettings>
#include <gtest/gtest.h>

#include "designer/base/SettingsFolder.h"
#include "support/ScriptedMessageSink.h"
#include "support/SearchPath.h"

namespace {

using platform::MarginRect;
using platform::PaperSize;
using platform::VantrelSettings;

// The value lines of a full "Settings" key with every default, as the INI spells them (the
// bitmap tool the image editor on the fixture's search path).
const std::vector<std::string> kDefaultLines = {
    "Default_Colors_RGB=@ByteArray(\\xff\\0\\0\\0\\xc0\\xc0\\xc0\\0\\0\\x80\\0\\0\\xc0\\xc0\\xc0\\0"
    "\\xff\\xff\\0\\0\\xc0\\xc0\\xc0\\0)",
    "Print_Margins=@ByteArray(\\xdc\\x5\\0\\0\\xdc\\x5\\0\\0\\xdc\\x5\\0\\0\\xdc\\x5\\0\\0)",
    "Print_PaperSize=@ByteArray(\\0\\0\\0\\0\\0\\0\\0\\0)",
    "Last_Project=",
    "Destination_Path=",
    "Language_DLL=",
    "Default%20Directory%20of%20the%20Projects=",
    "Default%20Font%20Style=0",
    "Default%20Font%20Size=0",
    "Destination_Com=0",
    "Destination_BaudRate=115200",
    "Bitmap_Tool=krita",
    "Graph%3A%20MinSpaceX=20",
};

// Every value name in the order the settings are read.
const std::vector<std::string> kValueNames = {
    "Default_Colors_RGB", "Print_Margins",      "Print_PaperSize",   "Last_Project",
    "Destination_Path",   "Language_DLL",       "Default Directory of the Projects",
    "Default Font Style", "Default Font Size",  "Destination_Com",   "Destination_BaudRate",
    "Bitmap_Tool",        "Graph: MinSpaceX"};

// The line breaks on both sides demand a whole line, so "Default%20Font%20Size=0" cannot match
// inside a longer value. The very first line of a text is never found, which suits INI files that
// open with a section name.
bool HasLine(const std::string& text, const std::string& line)
{
    return text.find("\n" + line + "\n") != std::string::npos;
}

// Builds one message per value name, in the order given, so a comparison also checks the order in
// which values were tried.
std::vector<std::string> Expected33091(const std::vector<std::string>& names)
{
    std::vector<std::string> texts;
    for (const std::string& name : names)
        texts.push_back(test::SettingsFolder::Message33091(name));
    return texts;
}

class VantrelSettingsTest : public ::testing::Test {
protected:
    std::string UserText() const { return test::SettingsFolder::Text(m_folder.UserFile()); }
    // Puts the values under the "[Settings]" header. Each value line must end in a line break for
    // HasLine to find it.
    void WriteSettings(const std::string& values) const
    {
        m_folder.WriteText(m_folder.UserFile(), "[Settings]\n" + values);
    }

    test::SettingsFolder m_folder;
    test::ScriptedMessageSink m_messages;
    // Decides which image editors can be found. It is in place before a test body creates
    // settings, whose constructor already looks for the tool; "krita" is chosen although "mtpaint"
    // is listed first.
    test::SearchPath m_path{"mtpaint", "krita"};
};

TEST_F(VantrelSettingsTest, TheConstructorGivesTheStartValues)
{
    // These start values are not the defaults that Read supplies: the font size is 12 here but 0
    // after reading an empty key, and the curve spacing is 0 here but 20 there. A test can
    // therefore tell whether Read got as far as the store.
    VantrelSettings settings(m_folder.Config());
    for (std::uint32_t color : settings.m_defaultStateColors)
        EXPECT_EQ(color, 0u);
    EXPECT_EQ(settings.m_rcPrintMargins, MarginRect{});
    EXPECT_EQ(settings.m_sizePaper, PaperSize{});
    EXPECT_EQ(settings.m_nDefaultFontSize, 12);
    EXPECT_EQ(settings.m_nDestinationBaudRate, 115200);
    EXPECT_EQ(settings.m_nGraphMinSpaceX, 0);
    EXPECT_EQ(settings.m_strBitmapTool, "krita");
    EXPECT_EQ(settings.m_strDestinationPath, QDir::homePath().toStdString() + "/");
    // The key stays empty until Read has chosen between the two possible machine keys.
    EXPECT_EQ(settings.m_strMachineKey, "");
}

TEST_F(VantrelSettingsTest, AnEmptySettingsKeyGetsEveryDefaultWrittenBack)
{
    VantrelSettings settings(m_folder.Config());
    settings.Read();
    EXPECT_TRUE(m_messages.Messages().empty());

    // The stored bytes run from lowest to highest, so "\xff\0\0\0" in the default line is 0x0000FF
    // and "\0\x80\0\0" is 0x008000.
    const std::uint32_t colors[6] = {0x0000FF, 0xC0C0C0, 0x008000, 0xC0C0C0, 0x00FFFF, 0xC0C0C0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(settings.m_defaultStateColors[i], colors[i]) << i;
    EXPECT_EQ(settings.m_rcPrintMargins, (MarginRect{1500, 1500, 1500, 1500}));
    EXPECT_EQ(settings.m_sizePaper, PaperSize{});
    // The home folder set by the constructor gives way to the empty default.
    EXPECT_EQ(settings.m_strDestinationPath, "");
    EXPECT_EQ(settings.m_nDefaultFontSize, 0);
    EXPECT_EQ(settings.m_nDestinationBaudRate, 115200);
    EXPECT_EQ(settings.m_strBitmapTool, "krita");
    EXPECT_EQ(settings.m_nGraphMinSpaceX, 20);

    const std::string text = UserText();
    EXPECT_EQ(text.find("[Settings]\n"), 0u) << text;
    for (const std::string& line : kDefaultLines)
        EXPECT_TRUE(HasLine(text, line)) << line << "\n" << text;

    // Looking for lines cannot reveal extra values, so the names are also compared as a set.
    // QSettings decodes the escapes, which is why kValueNames holds plain spaces and colons.
    QSettings ini(QString::fromStdString(m_folder.UserFile().string()), QSettings::IniFormat);
    ini.beginGroup("Settings");
    std::set<std::string> stored;
    for (const QString& key : ini.childKeys())
        stored.insert(key.toStdString());
    EXPECT_EQ(stored, std::set<std::string>(kValueNames.begin(), kValueNames.end()));
}

TEST_F(VantrelSettingsTest, StoredValuesAreTakenAsTheyStand)
{
    WriteSettings(
        "Default_Colors_RGB=@ByteArray(\\x1\\0\\0\\0\\x2\\0\\0\\0\\x3\\0\\0\\0\\x4\\0\\0\\0\\x5\\0\\0\\0\\x6\\0\\0\\x1)\n"
        "Print_Margins=@ByteArray(\\x1\\0\\0\\0\\x2\\0\\0\\0\\x3\\0\\0\\0\\x4\\0\\0\\0)\n"
        "Print_PaperSize=@ByteArray(\\xa0\\x52\\0\\0\\x88\\x74\\0\\0)\n"
        "Last_Project=/home/ann/Anlage/anlage.prj\n"
        "Destination_Path=/media/ann/CARD/\n"
        "Language_DLL=VanGer.DLL\n"
        "Default%20Directory%20of%20the%20Projects=/home/ann/Projekte\n"
        "Default%20Font%20Style=2\n"
        "Default%20Font%20Size=16\n"
        "Destination_Com=3\n"
        "Destination_BaudRate=38400\n"
        "Bitmap_Tool=gimp\n"
        "Graph%3A%20MinSpaceX=35\n");
    // Every value is present, so Read has nothing to complete and must leave the file exactly as
    // it is.
    const std::string before = UserText();
    VantrelSettings settings(m_folder.Config());
    settings.Read();

    for (std::uint32_t i = 0; i < 5; ++i)
        EXPECT_EQ(settings.m_defaultStateColors[i], i + 1);
    // The fourth byte of the last color is 1. It is kept, not masked off as it would be if only
    // three color bytes counted.
    EXPECT_EQ(settings.m_defaultStateColors[5], 0x01000006u);
    // Stored as top, bottom, left, right.
    EXPECT_EQ(settings.m_rcPrintMargins.top, 1);
    EXPECT_EQ(settings.m_rcPrintMargins.bottom, 2);
    EXPECT_EQ(settings.m_rcPrintMargins.left, 3);
    EXPECT_EQ(settings.m_rcPrintMargins.right, 4);
    // Two 32-bit numbers, lowest byte first: a0 52 is 0x52A0, or 21152, and 88 74 is 0x7488, or
    // 29832.
    EXPECT_EQ(settings.m_sizePaper, (PaperSize{21152, 29832}));
    EXPECT_EQ(settings.m_strLastProject, "/home/ann/Anlage/anlage.prj");
    EXPECT_EQ(settings.m_strDestinationPath, "/media/ann/CARD/");
    EXPECT_EQ(settings.m_strLanguageDll, "VanGer.DLL");
    EXPECT_EQ(settings.m_strDefaultProjectDir, "/home/ann/Projekte");
    EXPECT_EQ(settings.m_nDefaultFontStyle, 2);
    EXPECT_EQ(settings.m_nDefaultFontSize, 16);
    EXPECT_EQ(settings.m_nDestinationCom, 3);
    EXPECT_EQ(settings.m_nDestinationBaudRate, 38400);
    EXPECT_EQ(settings.m_strBitmapTool, "gimp");
    EXPECT_EQ(settings.m_nGraphMinSpaceX, 35);
    EXPECT_EQ(UserText(), before);
    EXPECT_TRUE(m_messages.Messages().empty());
}

TEST_F(VantrelSettingsTest, MarginsOfTwelveBytesAreZerosUntilTheExitWritesSixteen)
{
    // Twelve bytes hold three of the four margins. Such a short value still counts as present, so
    // it gives zeros instead of the default 1500 and is not corrected in the file by Read.
    const std::string shortMargins = "Print_Margins=@ByteArray(\\x1\\0\\0\\0\\x2\\0\\0\\0\\x3\\0\\0\\0)";
    WriteSettings(shortMargins + "\n");
    VantrelSettings settings(m_folder.Config());
    settings.Read();
    EXPECT_EQ(settings.m_rcPrintMargins, MarginRect{});
    EXPECT_TRUE(HasLine(UserText(), shortMargins)) << UserText();

    // Write stores the zeros from memory in full length, which ends the short form in the file.
    settings.Write();
    EXPECT_TRUE(HasLine(UserText(), "Print_Margins=@ByteArray(\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0)"))
        << UserText();
}

TEST_F(VantrelSettingsTest, ValuesTooLongOrOfAnotherKindCountAsMissing)
{
    // Twenty bytes are more than four margins need, and the other two values are not of the
    // expected type. Unlike the short margins above, all three get their default, in memory and in
    // the file.
    WriteSettings("Print_Margins=@ByteArray(\\x1\\0\\0\\0\\x2\\0\\0\\0\\x3\\0\\0\\0\\x4\\0\\0\\0\\x5\\0\\0\\0)\n"
                  "Print_PaperSize=a text\n"
                  "Default%20Font%20Size=big\n");
    VantrelSettings settings(m_folder.Config());
    settings.Read();
    EXPECT_EQ(settings.m_rcPrintMargins, (MarginRect{1500, 1500, 1500, 1500}));
    EXPECT_EQ(settings.m_sizePaper, PaperSize{});
    EXPECT_EQ(settings.m_nDefaultFontSize, 0);
    const std::string text = UserText();
    EXPECT_TRUE(HasLine(text, kDefaultLines[1])) << text;
    EXPECT_TRUE(HasLine(text, kDefaultLines[2])) << text;
    EXPECT_TRUE(HasLine(text, "Default%20Font%20Size=0")) << text;
}

TEST_F(VantrelSettingsTest, AMissingBitmapToolIsWrittenAsTheConstructorsValue)
{
    // The key exists but holds only the language, so the tool is missing on its own and the
    // constructor's choice is kept and stored.
    WriteSettings("Language_DLL=VanEng.DLL\n");
    VantrelSettings settings(m_folder.Config());
    settings.Read();
    EXPECT_EQ(settings.m_strBitmapTool, "krita");
    EXPECT_TRUE(HasLine(UserText(), "Bitmap_Tool=krita")) << UserText();
}

TEST_F(VantrelSettingsTest, AStoredWindowsBitmapToolIsReadAsThisSystemsImageEditor)
{
    // A tool name from Windows would not start here, so it is replaced in memory by the editor
    // found on the search path.
    WriteSettings("Bitmap_Tool=mspaint.exe\n");
    VantrelSettings settings(m_folder.Config());
    settings.Read();
    EXPECT_EQ(settings.m_strBitmapTool, "krita");
}

TEST_F(VantrelSettingsTest, AnEmptyBitmapToolIsKeptAsTyped)
{
    // An empty value is present, not missing, so neither the constructor's choice nor a default
    // takes its place.
    WriteSettings("Bitmap_Tool=\n");
    VantrelSettings settings(m_folder.Config());
    settings.Read();
    EXPECT_EQ(settings.m_strBitmapTool, "");
}

TEST_F(VantrelSettingsTest, TheCurveSpacingIsNeverOverwritten)
{
    WriteSettings("Graph%3A%20MinSpaceX=35\n");
    VantrelSettings settings(m_folder.Config());
    settings.Read();
    EXPECT_EQ(settings.m_nGraphMinSpaceX, 35);
    settings.m_nGraphMinSpaceX = 50;
    // Write leaves the curve spacing out, so the 50 in memory is lost and the stored 35 stays.
    settings.Write();
    EXPECT_TRUE(HasLine(UserText(), "Graph%3A%20MinSpaceX=35")) << UserText();
}

TEST_F(VantrelSettingsTest, SettingsAreKeptBetweenRuns)
{
    {
        VantrelSettings first(m_folder.Config());
        first.Read();
        const std::uint32_t colors[6] = {0x123456, 0, 0xFFFFFF, 0x00FF00, 0x800000, 0x010203};
        std::copy(std::begin(colors), std::end(colors), first.m_defaultStateColors);
        // Left 10, top 20, right 30 and bottom 40 are stored as 20, 40, 10, 30. In the INI text
        // these appear as \x14, "(", \n and \x1e, because 40 is a printable character and 10 a
        // line feed.
        first.m_rcPrintMargins = MarginRect{10, 20, 30, 40};
        first.m_sizePaper = PaperSize{21000, 29700};
        // An unquoted comma would make the INI format read the value as a list, so the path has to
        // come back in one piece.
        first.m_strLastProject = "/home/ann/Anlage, neu/anlage.prj";
        first.m_strDestinationPath = "/media/ann/CARD/";
        first.m_strLanguageDll = "VanGer.DLL";
        first.m_strDefaultProjectDir = "/home/ann/Projekte";
        first.m_nDefaultFontStyle = 1;
        first.m_nDefaultFontSize = 14;
        first.m_nDestinationCom = 2;
        first.m_nDestinationBaudRate = 19200;
        first.m_strBitmapTool = "gimp";
        first.Write();
    }
    VantrelSettings second(m_folder.Config());
    second.Read();
    const std::uint32_t colors[6] = {0x123456, 0, 0xFFFFFF, 0x00FF00, 0x800000, 0x010203};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(second.m_defaultStateColors[i], colors[i]) << i;
    EXPECT_EQ(second.m_rcPrintMargins, (MarginRect{10, 20, 30, 40}));
    EXPECT_EQ(second.m_sizePaper, (PaperSize{21000, 29700}));
    EXPECT_EQ(second.m_strLastProject, "/home/ann/Anlage, neu/anlage.prj");
    EXPECT_EQ(second.m_strDestinationPath, "/media/ann/CARD/");
    EXPECT_EQ(second.m_strLanguageDll, "VanGer.DLL");
    EXPECT_EQ(second.m_strDefaultProjectDir, "/home/ann/Projekte");
    EXPECT_EQ(second.m_nDefaultFontStyle, 1);
    EXPECT_EQ(second.m_nDefaultFontSize, 14);
    EXPECT_EQ(second.m_nDestinationCom, 2);
    EXPECT_EQ(second.m_nDestinationBaudRate, 19200);
    EXPECT_EQ(second.m_strBitmapTool, "gimp");
    // The first run never set this value; the 20 is the default that its Read stored.
    EXPECT_EQ(second.m_nGraphMinSpaceX, 20);
    // Left, top, right, bottom in memory; top, bottom, left, right in the file.
    EXPECT_TRUE(HasLine(UserText(), "Print_Margins=@ByteArray(\\x14\\0\\0\\0(\\0\\0\\0\\n\\0\\0\\0\\x1e\\0\\0\\0)"))
        << UserText();
    EXPECT_TRUE(m_messages.Messages().empty());
}

TEST_F(VantrelSettingsTest, AnUnwritableSettingsFolderGivesOneMessagePerValue)
{
    // One stored value is enough to show that reading still works when nothing can be written.
    WriteSettings("Language_DLL=VanGer.DLL\n");
    const std::string before = UserText();
    m_folder.MakeReadOnly(m_folder.UserFile().parent_path());
    {
        test::WithoutRootRights unprivileged;
        VantrelSettings settings(m_folder.Config());
        // Each missing value gets its default in memory although storing it fails, and each
        // failure gives a message of its own.
        settings.Read();
        EXPECT_EQ(settings.m_strLanguageDll, "VanGer.DLL");
        EXPECT_EQ(settings.m_nDefaultFontSize, 0);
        EXPECT_EQ(settings.m_rcPrintMargins, (MarginRect{1500, 1500, 1500, 1500}));
        std::vector<std::string> missing = kValueNames;
        // Position 5 is Language_DLL, the one value that was found and so needed no write. The
        // other twelve are reported.
        missing.erase(missing.begin() + 5);
        EXPECT_EQ(m_messages.Texts(), Expected33091(missing));

        // Drops the messages from Read so that the next comparison sees those from Write alone.
        m_messages.Clear();
        settings.Write();
        std::vector<std::string> written = kValueNames;
        // The last name is the curve spacing, which Write does not store and so cannot fail on.
        written.pop_back();
        EXPECT_EQ(m_messages.Texts(), Expected33091(written));
    }
    m_folder.MakeWritableAgain(m_folder.UserFile().parent_path());
    EXPECT_EQ(UserText(), before);
}

TEST_F(VantrelSettingsTest, SettingsThatCannotBeOpenedKeepTheConstructorsValues)
{
    // Here the config folder itself is empty and read-only, so the settings file cannot even be
    // created. In the test before, the file existed and could be read.
    m_folder.MakeReadOnly(m_folder.Config());
    {
        test::WithoutRootRights unprivileged;
        VantrelSettings settings(m_folder.Config());
        settings.Read();
        // Still 12, not the default 0: when the store cannot be opened, Read fills in no defaults
        // at all.
        EXPECT_EQ(settings.m_nDefaultFontSize, 12);
        EXPECT_EQ(settings.m_strDestinationPath, QDir::homePath().toStdString() + "/");
        EXPECT_EQ(settings.m_nGraphMinSpaceX, 0);
        // With no open store nothing is attempted, so no message appears, in contrast to the one
        // per value above.
        settings.Write();
        EXPECT_TRUE(m_messages.Messages().empty());
        // Neither machine key can be made: every start is a first start.
        EXPECT_EQ(settings.m_strMachineKey, "Software\\Drovane AG\\Vantrel - Panel Design Tool");
        EXPECT_TRUE(settings.IsFirstStart());
        // The first call could not record its flag, so the second gives the same answer.
        EXPECT_TRUE(settings.IsFirstStart());
    }
    m_folder.MakeWritableAgain(m_folder.Config());
    EXPECT_FALSE(std::filesystem::exists(m_folder.UserFile()));
}

TEST_F(VantrelSettingsTest, TheFirstStartIsRecordedInTheMachineKey)
{
    VantrelSettings settings(m_folder.Config());
    // Chooses the machine key; the constructor leaves it empty.
    settings.Read();
    EXPECT_EQ(settings.m_strMachineKey, "Software\\Drovane AG\\Vantrel - Panel Design Tool - Rev. 3.0");
    // The question has a side effect: a first start is recorded at once, so asking again gives
    // false. Code that needs the answer twice has to keep it.
    EXPECT_TRUE(settings.IsFirstStart());
    EXPECT_TRUE(HasLine(test::SettingsFolder::Text(m_folder.MachineFile()), "Start_Relnotes=1"));
    EXPECT_FALSE(settings.IsFirstStart());

    // A new settings object stands for the next program run and finds the flag in the file, not in
    // memory.
    VantrelSettings nextRun(m_folder.Config());
    nextRun.Read();
    EXPECT_FALSE(nextRun.IsFirstStart());
}

TEST_F(VantrelSettingsTest, AFlagOfZeroMakesTheNextStartAFirstStart)
{
    // A stored zero counts like a missing flag and is replaced by 1 when the question is asked.
    // QSettings keeps values that have no group under "[General]".
    m_folder.WriteText(m_folder.MachineFile(), "[General]\nStart_Relnotes=0\n");
    VantrelSettings settings(m_folder.Config());
    settings.Read();
    EXPECT_TRUE(settings.IsFirstStart());
    EXPECT_TRUE(HasLine(test::SettingsFolder::Text(m_folder.MachineFile()), "Start_Relnotes=1"));
    EXPECT_FALSE(settings.IsFirstStart());
}

TEST_F(VantrelSettingsTest, TheKeyWithTheRevisionIsCreatedWhereThatIsAllowed)
{
    // The flag under the older key is not carried over: the key with the revision is created and
    // starts without one, so this counts as a first start.
    m_folder.WriteText(m_folder.OldMachineFile(), "[General]\nStart_Relnotes=1\n");
    VantrelSettings settings(m_folder.Config());
    settings.Read();
    EXPECT_EQ(settings.m_strMachineKey, "Software\\Drovane AG\\Vantrel - Panel Design Tool - Rev. 3.0");
    EXPECT_TRUE(settings.IsFirstStart());
}

TEST_F(VantrelSettingsTest, TheKeyWithoutTheRevisionServesWhenNoKeyCanBeCreated)
{
    // The older file must be written before its folder becomes read-only.
    m_folder.WriteText(m_folder.OldMachineFile(), "[General]\nStart_Relnotes=1\n");
    m_folder.MakeReadOnly(m_folder.MachineFolder());
    {
        test::WithoutRootRights unprivileged;
        VantrelSettings settings(m_folder.Config());
        settings.Read();
        EXPECT_EQ(settings.m_strMachineKey, "Software\\Drovane AG\\Vantrel - Panel Design Tool");
        // The flag of 1 under the older key is used as it stands, so no release of this key's
        // state is lost and no first start is reported.
        EXPECT_FALSE(settings.IsFirstStart());
    }
    m_folder.MakeWritableAgain(m_folder.MachineFolder());
    EXPECT_FALSE(std::filesystem::exists(m_folder.MachineFile()));
}

TEST_F(VantrelSettingsTest, TheProfileIsTheApplicationKey)
{
    // Read is not called: the profile is usable straight after construction.
    VantrelSettings settings(m_folder.Config());
    EXPECT_EQ(VantrelSettings::ApplicationKey(), "Software\\Drovane AG\\Vantrel - Panel Design Tool - Rev. 3.0");
    const platform::Profile profile = settings.UserProfile();
    EXPECT_EQ(profile.GetProfileInt("TextListCtrl", "font Size", 0), 0);
    EXPECT_TRUE(profile.WriteProfileInt("TextListCtrl", "font Size", 13));
    EXPECT_TRUE(HasLine(UserText(), "font%20Size=13")) << UserText();
    // The new section opens the file. A "[Settings]" section would sort before it, so this also
    // shows that neither the constructor nor the profile stored any settings.
    EXPECT_EQ(UserText().find("[TextListCtrl]\n"), 0u) << UserText();
}

}  // namespace
