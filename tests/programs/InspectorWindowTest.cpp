/*
 * Drives the inspector program through its real window and judges it by the pictures it writes and
 * by how it exits. The fixture copies a compiled project into a temporary folder and starts the
 * program there on an X display the test supplies. What to click is read from the compiled mask
 * file, so the test holds no coordinates of its own. Control then runs in a fixed order: wait for
 * the first picture, cancel the dialog, click, wait for the next mask's picture, press q. Each
 * wait polls against a deadline, since the program reports its progress through files and windows
 * alone.
 */
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "inspector/screen/MaskRecord.h"
#include "platform/FileBytes.h"
#include "platform/Files.h"
#include "programs/CompiledExample.h"
#include "programs/InspectorPort.h"
#include "programs/MaskPictures.h"
#include "support/PtyPeer.h"
#include "support/TempDir.h"
#include "support/XServer.h"

namespace {

namespace fs = std::filesystem;

const fs::path Inspector = fs::path(VANTREL_PROGRAM_DIR) / "runtime" / "tkv";

// A mask change object on a mask: where to touch it and the mask it leads to.
struct MaskChangeTarget {
    // The middle of the object's rectangle in mask coordinates, which the click passes on as
    // window coordinates.
    int x = 0;
    int y = 0;
    unsigned mask = 0;
};

// The real inspector in a window of a private X server, on a copy of the compiled example,
// writing a picture of each mask it shows.
class InspectorWindow : public testing::Test {
protected:
    // Leaves the program unstarted, because Start needs a display that the test body creates
    // first.
    void SetUp() override
    {
        example = test::CopyOfCompiledExample(folder.Path());
        ASSERT_TRUE(example.ok()) << example.error;
        pictures = folder.Path() / "pictures";
        fs::create_directories(pictures);
    }
    // Stops a program that a failed assertion left running. Its stderr is read after that, so a
    // failing test prints what was written up to the end.
    void TearDown() override
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
        if (HasFailure())
            std::cerr << process.readAllStandardError().toStdString();
    }
    void Start(const QString& display)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // These entries replace inherited ones of the same name, so the desktop or platform
        // setting of whoever runs the tests does not reach the program.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DISPLAY"), display);
        environment.insert(QStringLiteral("TKV_MASK_PICTURES"), QString::fromStdString(pictures.string()));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString((folder.Path() / "config").string()));
        // Has to name the same folder as XDG_CONFIG_HOME above and to come before the start, or
        // the program would start without finding this port.
        ASSERT_TRUE(test::GiveInspectorAPort(folder.Path() / "config", port.Slave()));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(QString::fromStdString((example.tree / "runtime").string()));
        const fs::path project = example.projectFolder / example.projectFile;
        process.start(QString::fromStdString(Inspector.string()), {QString::fromStdString(project.string())});
        ASSERT_TRUE(process.waitForStarted(10000)) << process.errorString().toStdString();
    }
    // The number of the first mask pictured, once its picture is there.
    std::optional<unsigned> WaitForFirstMask() const { return test::WaitForFirstMaskPicture(pictures, process); }
    // Gives up early when the program ends, so a crash does not cost the full 20 s.
    bool WaitForPicture(unsigned mask) const
    {
        const QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired() && process.state() == QProcess::Running) {
            if (fs::exists(PictureOf(mask)))
                return true;
            QThread::msleep(50);
        }
        // One last look: the picture may have appeared between the final check in the loop and the
        // deadline or the program's end.
        return fs::exists(PictureOf(mask));
    }
    fs::path PictureOf(unsigned mask) const { return pictures / ("mask-" + std::to_string(mask) + ".png"); }
    // The window of the started program.
    QString WindowOf(const QString& display) const
    {
        // The search matches any visible window of the process and the first id wins, so an open
        // dialog could be taken for the main window. Call this after CancelCommunicationDialog.
        // The result is empty when 20 s pass without a window.
        const QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            const QString ids = test::RunTool(QStringLiteral("xdotool"),
                                              {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                               QStringLiteral("--pid"), QString::number(process.processId())},
                                              display);
            // xdotool prints one id per line: "41\n57" gives "41".
            if (!ids.isEmpty())
                return ids.section(QLatin1Char('\n'), 0, 0);
            QThread::msleep(100);
        }
        return {};
    }
    // The communication dialog a first start opens, since the PLC driver has no port yet, is
    // cancelled as a user would; false when it never showed.
    bool CancelCommunicationDialog(const QString& display) const
    {
        // Without --all, xdotool accepts a window that meets just one of the conditions, such as
        // another program's window of that title. The anchors in the name pattern keep out longer
        // titles that merely contain the word.
        const auto dialog = [&] {
            return test::RunTool(QStringLiteral("xdotool"),
                                 {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                                  QStringLiteral("--pid"),
                                  QString::number(process.processId()), QStringLiteral("--name"),
                                  QStringLiteral("^Communication$")},
                                 display)
                .section(QLatin1Char('\n'), 0, 0);
        };
        const QDeadlineTimer deadline(20000);
        // Tells the two meanings of an empty search apart: before the dialog was seen it has not
        // opened yet, afterwards it has closed.
        bool shown = false;
        while (!deadline.hasExpired()) {
            const QString id = dialog();
            if (id.isEmpty() && shown)
                return true;
            if (!id.isEmpty()) {
                shown = true;
                // Repeated every round while the dialog is still visible, so an Escape that came
                // too early to be handled does no harm. The --sync makes xdotool wait for the
                // focus before it sends the key.
                test::RunTool(QStringLiteral("xdotool"),
                              {QStringLiteral("windowfocus"), QStringLiteral("--sync"), id, QStringLiteral("key"),
                               QStringLiteral("Escape")},
                              display);
            }
            QThread::msleep(100);
        }
        return false;
    }
    // The first unconditional mask change object of the compiled mask that leads to
    // another mask of the tree.
    std::optional<MaskChangeTarget> FindMaskChange(unsigned mask) const
    {
        const std::string folderPath = platform::ResolvePath((example.tree / "APPL" / "MVF").string());
        const std::string file = platform::ResolvePath(folderPath + "/" + std::to_string(mask) + ".MVF");
        if (file.empty())
            return std::nullopt;
        const platform::FileReadResult read = platform::ReadFileBytes(file);
        CMaskRecord record;
        if (!read.ok || !record.Parse(read.bytes, 4096))
            return std::nullopt;
        for (size_t i = 0; i < record.ObjectCount(); ++i) {
            const SObjectHead& object = record.Object(i);
            // A conditional object might not react to the click. The size check covers the two
            // bytes read at offsets 28 and 29 below.
            if (object.type != ObjectType::MaskChange || object.conditionBits != 0 || record.ObjectSize(i) < 30)
                continue;
            // The target mask is the word after the common head.
            const uint8_t* data = record.ObjectBytes(i);
            // Low byte first: 0x05 followed by 0x01 gives 5 + 256 = 261.
            const unsigned target = data[28] | (data[29] << 8);
            // A button to the same mask would prove nothing, as that mask's picture already
            // exists. A target without a compiled file could not be shown.
            if (target == mask || platform::ResolvePath(folderPath + "/" + std::to_string(target) + ".MVF").empty())
                continue;
            // With x1 = 100 and x2 = 180 the click goes to x = 140.
            return MaskChangeTarget{(object.x1 + object.x2) / 2, (object.y1 + object.y2) / 2, target};
        }
        return std::nullopt;
    }

    // Members are destroyed in reverse order, so the process goes before the port and the folder
    // it works with.
    test::TempDir folder;
    test::PtyPeer port;
    test::CompiledExample example;
    fs::path pictures;
    QProcess process;
};

// False as well when either picture is missing or unreadable, so a broken picture fails the test
// instead of counting as a difference.
bool PicturesDiffer(const fs::path& a, const fs::path& b)
{
    const QImage first(QString::fromStdString(a.string()));
    const QImage second(QString::fromStdString(b.string()));
    return !first.isNull() && !second.isNull() && first != second;
}

TEST_F(InspectorWindow, AClickOnAMaskChangeButtonShowsItsMaskAndTheQKeyEndsTheRuntime)
{
    test::XServer x;
    ASSERT_FALSE(x.Display().isEmpty()) << "Xvfb did not start";
    Start(x.Display());
    const std::optional<unsigned> entry = WaitForFirstMask();
    ASSERT_TRUE(entry) << "the inspector never showed a mask";
    fs::create_directories(test::ArtifactFolder());
    const fs::path artifact = test::ArtifactFolder() / "inspector-entry-mask.png";
    // Without overwrite_existing the copy would fail on the picture left by an earlier run.
    fs::copy_file(PictureOf(*entry), artifact, fs::copy_options::overwrite_existing);

    const std::optional<MaskChangeTarget> change = FindMaskChange(*entry);
    ASSERT_TRUE(change) << "the entry mask has no mask change button to another mask";
    // Must come before WindowOf, which could otherwise return the dialog's id.
    ASSERT_TRUE(CancelCommunicationDialog(x.Display())) << "the start without a PLC port did not ask for one";
    const QString window = WindowOf(x.Display());
    ASSERT_FALSE(window.isEmpty()) << "the inspector's window did not show";
    // With --window the position counts from the window's top left corner. Mask coordinates fit
    // unchanged as long as the mask is drawn there at its own size.
    test::RunTool(QStringLiteral("xdotool"),
                  {QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(change->x),
                   QString::number(change->y), QStringLiteral("click"), QStringLiteral("1")},
                  x.Display());
    // The target differs from the entry mask, so its picture appearing shows that the click
    // changed the mask.
    ASSERT_TRUE(WaitForPicture(change->mask)) << "mask " << change->mask << " did not show after the click";
    EXPECT_TRUE(PicturesDiffer(PictureOf(*entry), PictureOf(change->mask)));

    // The key goes to whichever window has the focus, hence the windowfocus in front of it.
    test::RunTool(QStringLiteral("xdotool"),
                  {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window, QStringLiteral("key"), QStringLiteral("q")},
                  x.Display());
    ASSERT_TRUE(process.waitForFinished(10000)) << "the q key did not end the runtime";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
}

}  // namespace
