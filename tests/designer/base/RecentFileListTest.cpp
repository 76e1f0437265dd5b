/*
 * Checks the recent file list and the profile it is stored in, using a settings file in a folder
 * that each test has to itself. The fixture takes a profile from a temporary settings object and
 * hands it to a new list. Storage tests call ReadList and WriteList themselves around the changes
 * they make in memory, then compare the settings file as plain text. The last test uses the
 * profile directly, without a list.
 */
#include "designer/base/RecentFileList.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "designer/base/SettingsFolder.h"
#include "designer/base/VantrelSettings.h"
#include "support/ScriptedMessageSink.h"

namespace {

using platform::RecentFileList;
using Paths = std::vector<std::string>;

class RecentFileListTest : public ::testing::Test {
protected:
    platform::Profile MakeProfile() const { return platform::VantrelSettings(m_folder.Config()).UserProfile(); }
    RecentFileList MakeList() const { return RecentFileList(MakeProfile()); }
    std::string UserText() const { return test::SettingsFolder::Text(m_folder.UserFile()); }

    test::SettingsFolder m_folder;
    test::ScriptedMessageSink m_messages;
};

TEST_F(RecentFileListTest, AddPutsTheNewestInFrontAndKeepsEight)
{
    RecentFileList list = MakeList();
    EXPECT_EQ(list.GetSize(), 8);
    // Nine paths go into a list of eight, so "/p/1.prj", the oldest, drops off the end.
    for (int i = 1; i <= 9; ++i)
        list.Add("/p/" + std::to_string(i) + ".prj");
    EXPECT_EQ(list.Entries(),
              (Paths{"/p/9.prj", "/p/8.prj", "/p/7.prj", "/p/6.prj", "/p/5.prj", "/p/4.prj", "/p/3.prj", "/p/2.prj"}));
    EXPECT_EQ(list.Entry(0), "/p/9.prj");
    // Valid positions here are 0 to 7; one past the end and a negative one both give an empty
    // string.
    EXPECT_EQ(list.Entry(8), "");
    EXPECT_EQ(list.Entry(-1), "");
}

TEST_F(RecentFileListTest, AnEntryAddedAgainMovesToTheFront)
{
    RecentFileList list = MakeList();
    list.Add("/home/ann/Anlage.prj");
    list.Add("/home/ann/other.prj");
    list.Add("/home/ann/third.prj");
    // Differs from the first path in case only and still counts as the same entry: the list stays
    // at three, and the newest spelling replaces the old one.
    list.Add("/HOME/ANN/anlage.PRJ");
    EXPECT_EQ(list.Entries(), (Paths{"/HOME/ANN/anlage.PRJ", "/home/ann/third.prj", "/home/ann/other.prj"}));
    list.Add("");
    EXPECT_EQ(list.Count(), 3);
    // Takes out "/home/ann/third.prj"; position 5 on the next line does not exist and changes
    // nothing.
    list.Remove(1);
    list.Remove(5);
    EXPECT_EQ(list.Entries(), (Paths{"/HOME/ANN/anlage.PRJ", "/home/ann/other.prj"}));
}

TEST_F(RecentFileListTest, TheListIsStoredAsFileEntriesOfItsSection)
{
    {
        RecentFileList list = MakeList();
        list.Add("/home/ann/b.prj");
        list.Add("/home/ann/a, b.prj");
        ASSERT_TRUE(list.WriteList());
    }
    // The path added last becomes File1. The comma makes the INI format quote that path, and the
    // spaces of the section name are stored as %20.
    EXPECT_EQ(UserText(), "[Recent%20File%20List]\nFile1=\"/home/ann/a, b.prj\"\nFile2=/home/ann/b.prj\n");
    RecentFileList again = MakeList();
    again.ReadList();
    EXPECT_EQ(again.Entries(), (Paths{"/home/ann/a, b.prj", "/home/ann/b.prj"}));
    EXPECT_TRUE(m_messages.Messages().empty());
}

TEST_F(RecentFileListTest, ReadingSkipsEmptyEntriesAndThoseBeyondTheSize)
{
    // File2 is empty, File9 lies beyond the eight places and Other is no File entry, so two paths
    // remain and close up without a gap.
    m_folder.WriteText(m_folder.UserFile(),
                       "[Recent%20File%20List]\nFile1=/a.prj\nFile2=\nFile3=/b.prj\nFile9=/c.prj\nOther=/d.prj\n");
    RecentFileList list = MakeList();
    list.ReadList();
    EXPECT_EQ(list.Entries(), (Paths{"/a.prj", "/b.prj"}));
}

TEST_F(RecentFileListTest, WritingRemovesStaleEntries)
{
    m_folder.WriteText(m_folder.UserFile(), "[Recent%20File%20List]\nFile1=/1.prj\nFile2=/2.prj\nFile3=/3.prj\n"
                                            "File4=/4.prj\nFile5=/5.prj\n");
    RecentFileList list = MakeList();
    list.ReadList();
    list.Remove(0);
    // The entries moved up after the first removal, so this one takes "/2.prj".
    list.Remove(0);
    ASSERT_TRUE(list.WriteList());
    // Five stored entries shrink to three. Had File4 and File5 stayed, the next ReadList would
    // bring removed paths back.
    EXPECT_EQ(UserText(), "[Recent%20File%20List]\nFile1=/3.prj\nFile2=/4.prj\nFile3=/5.prj\n");
}

TEST_F(RecentFileListTest, AFailedWriteIsReported)
{
    m_folder.WriteText(m_folder.UserFile(), "[Recent%20File%20List]\nFile1=/1.prj\n");
    m_folder.MakeReadOnly(m_folder.UserFile().parent_path());
    {
        // Root ignores permission bits, so the write could succeed unless those rights are dropped
        // for this block.
        test::WithoutRootRights unprivileged;
        RecentFileList list = MakeList();
        list.ReadList();
        list.Add("/2.prj");
        EXPECT_FALSE(list.WriteList());
        // One message for the whole section, although the list holds two entries.
        EXPECT_EQ(m_messages.Texts(), Paths{test::SettingsFolder::Message33091("Recent File List")});
    }
    m_folder.MakeWritableAgain(m_folder.UserFile().parent_path());
    EXPECT_EQ(UserText(), "[Recent%20File%20List]\nFile1=/1.prj\n");
}

TEST_F(RecentFileListTest, ProfileValuesOfASection)
{
    const platform::Profile profile = MakeProfile();
    EXPECT_EQ(profile.ApplicationKey(), "Software\\Drovane AG\\Vantrel - Panel Design Tool - Rev. 3.0");
    EXPECT_EQ(profile.GetProfileInt("TextListCtrl", "font Size", 0), 0);
    EXPECT_EQ(profile.GetProfileString("Bars", "Layout", "none"), "none");
    // Asking creates nothing.
    EXPECT_FALSE(std::filesystem::exists(m_folder.UserFile()));

    EXPECT_TRUE(profile.WriteProfileInt("TextListCtrl", "font Size", 13));
    EXPECT_TRUE(profile.WriteProfileString("Bars", "Layout", "left"));
    EXPECT_TRUE(profile.WriteProfileString("Bars", "Other", "x"));
    EXPECT_EQ(profile.GetProfileInt("TextListCtrl", "font Size", 0), 13);
    EXPECT_EQ(profile.GetProfileString("Bars", "Layout"), "left");
    // Sections come out sorted by name, not in the order of writing: TextListCtrl was written
    // first but stands second.
    EXPECT_EQ(UserText(), "[Bars]\nLayout=left\nOther=x\n\n[TextListCtrl]\nfont%20Size=13\n");

    EXPECT_TRUE(profile.DeleteProfileEntry("Bars", "Other"));
    // Deleting an entry that is already gone reports false, whereas deleting a section that never
    // existed, two lines below, reports true.
    EXPECT_FALSE(profile.DeleteProfileEntry("Bars", "Other"));
    EXPECT_TRUE(profile.DeleteProfileSection("TextListCtrl"));
    EXPECT_TRUE(profile.DeleteProfileSection("Missing"));
    EXPECT_EQ(UserText(), "[Bars]\nLayout=left\n");
}

}  // namespace
