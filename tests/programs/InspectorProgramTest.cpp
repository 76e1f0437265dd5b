#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <string>

#include "inspector/screen/MaskRecord.h"
#include "platform/FileBytes.h"
#include "platform/Files.h"
#include "platform/InstanceLookup.h"
#include "platform/RegistryKey.h"
#include "platform/RegistryRoot.h"
#include "programs/CompiledExample.h"
#include "programs/InspectorPort.h"
#include "programs/MaskPictures.h"
#include "sim/DravPlcSimulator.h"
#include "support/PtyPeer.h"
#include "support/TempDir.h"
#include "support/XServer.h"

namespace {

namespace fs = std::filesystem;

const fs::path Inspector = fs::path(VANTREL_PROGRAM_DIR) / "runtime" / "tkv";

// The real inspector, started offscreen as the designer starts it: in the tree's runtime
// folder, with the project file as its argument.
class InspectorProgram : public testing::Test {
protected:
    void SetUp() override
    {
        example = test::CopyOfCompiledExample(folder.Path());
        ASSERT_TRUE(example.ok()) << example.error;
        projectPath = (example.projectFolder / example.projectFile).string();
        // The settings the inspector and its drivers write stay in the test's own folder.
        extraEnvironment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(config.Path().string()));
        ASSERT_TRUE(test::GiveInspectorAPort(config.Path(), port.Slave()));
    }
    void TearDown() override
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
        if (HasFailure())
            std::cerr << process.readAllStandardError().toStdString();
    }
    // Starts the program in the folder on a display of its own, so that the fatal error box
    // the user must read can be found; answers it and gives what the program wrote to stderr
    // once it ended, which it must have done with a failure.
    void StartAndAnswerTheFatalBox(const fs::path& workingDir, std::string* errors)
    {
        test::XServer x;
        ASSERT_FALSE(x.Display().isEmpty()) << "Xvfb did not start";
        extraEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        extraEnvironment.insert(QStringLiteral("DISPLAY"), x.Display());
        Start(workingDir);
        const QString box = test::WaitForWindow(QStringLiteral("TKV"), x.Display(), 10000);
        ASSERT_FALSE(box.isEmpty()) << "the start ended without telling the user why";
        test::RunTool(QStringLiteral("xdotool"),
                      {QStringLiteral("windowfocus"), QStringLiteral("--sync"), box, QStringLiteral("key"),
                       QStringLiteral("Return")},
                      x.Display());
        ASSERT_TRUE(process.waitForFinished(10000));
        EXPECT_NE(process.exitCode(), 0);
        *errors = process.readAllStandardError().toStdString();
    }
    void Start(const fs::path& workingDir)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(extraEnvironment);
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(QString::fromStdString(workingDir.string()));
        process.start(QString::fromStdString(Inspector.string()), {QString::fromStdString(projectPath)});
        ASSERT_TRUE(process.waitForStarted(10000)) << process.errorString().toStdString();
    }
    std::optional<platform::RunningInstance> WaitForListener(const platform::InstanceLookup& lookup)
    {
        const QDeadlineTimer deadline(15000);
        while (!deadline.hasExpired() && process.state() == QProcess::Running) {
            for (const platform::RunningInstance& running : lookup.Find())
                if (running.processId == process.processId())
                    return running;
            QThread::msleep(20);
        }
        return std::nullopt;
    }

    test::TempDir folder;
    test::TempDir config;
    test::PtyPeer port;
    test::CompiledExample example;
    std::string projectPath;
    QProcessEnvironment extraEnvironment;
    QProcess process;
};

// The inspector on the example with only its word blocks on the PLC connection, the DRAV
// driver's "Connection" in a machine root of its own naming a simulated controller's line.
class InspectorOnPlcLine : public InspectorProgram {
protected:
    void SetUp() override
    {
        example = test::CopyOfCompiledWordExample(folder.Path());
        ASSERT_TRUE(example.ok()) << example.error;
        projectPath = (example.projectFolder / example.projectFile).string();
        CRegistryKey key(platform::RegistryRoot::LocalMachineIn(config.Path()));
        ASSERT_EQ(key.CreateKey("SOFTWARE\\Zembrix AG\\Vantrel Project Inspector\\Interface\\DRAV 1.10 (COM) "), 1);
        ASSERT_EQ(key.WriteString("Connection", plc.Slave()), 1);
        ASSERT_EQ(key.Close(), 1);
        extraEnvironment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(config.Path().string()));
        ASSERT_TRUE(test::GiveInspectorAPort(config.Path(), port.Slave()));
    }
    size_t ReadsOf(const std::string& range) const
    {
        size_t reads = 0;
        for (const sim::DravLine& line : plc.Lines())
            reads += line.kind == sim::DravLineKind::Read && line.text == range ? 1 : 0;
        return reads;
    }
    bool WaitForReads(const std::string& range, size_t count) const
    {
        const QDeadlineTimer deadline(15000);
        while (!deadline.hasExpired() && ReadsOf(range) < count)
            QThread::msleep(20);
        return ReadsOf(range) >= count;
    }

    sim::DravPlcSimulator plc;
};

// An object of the compiled start mask: its rectangle on screen.
struct ObjectPlace {
    QRect rect;
    QPoint Centre() const { return rect.center(); }
};

// The first object of the type on the compiled mask; nullopt without one.
std::optional<ObjectPlace> FindObject(const fs::path& tree, unsigned mask, uint16_t type)
{
    const std::string folder = platform::ResolvePath((tree / "APPL" / "MVF").string());
    const std::string file = platform::ResolvePath(folder + "/" + std::to_string(mask) + ".MVF");
    if (file.empty())
        return std::nullopt;
    const platform::FileReadResult read = platform::ReadFileBytes(file);
    CMaskRecord record;
    if (!read.ok || !record.Parse(read.bytes, 4096))
        return std::nullopt;
    for (size_t i = 0; i < record.ObjectCount(); ++i) {
        const SObjectHead& object = record.Object(i);
        if (object.type == type)
            return ObjectPlace{QRect(QPoint(object.x1, object.y1), QPoint(object.x2 - 1, object.y2 - 1))};
    }
    return std::nullopt;
}

// The columns of the area in which some pixel differs from the area's first one: how wide
// what is drawn on its background is.
int DrawnColumns(const QImage& picture, const QRect& area)
{
    const QRgb background = picture.pixel(area.topLeft());
    int columns = 0;
    for (int x = area.left(); x <= area.right(); ++x) {
        bool drawn = false;
        for (int y = area.top(); y <= area.bottom() && !drawn; ++y)
            drawn = picture.pixel(x, y) != background;
        columns += drawn ? 1 : 0;
    }
    return columns;
}

// Every file and folder below the folder, with the size of each file: what a run wrote.
std::set<std::string> Listing(const fs::path& folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        names.insert(entry.is_regular_file() ? name + " " + std::to_string(entry.file_size()) : name + "/");
    }
    return names;
}

// The numbers of the system messages in the program's log: "<NN> text" lines.
std::set<int> SystemMessageNumbers(const std::string& log)
{
    std::set<int> numbers;
    const std::regex message("<([0-9]+)> ");
    for (std::sregex_iterator it(log.begin(), log.end(), message), end; it != end; ++it)
        numbers.insert(std::stoi((*it)[1].str()));
    return numbers;
}

// The inspector on the whole example, every block on its DRAV connection whose
// "Connection" names a simulated controller's line, for 30 s of its stepped clock: a touch
// on the pump button after 3 s, and a picture of the window at the end.
class InspectorSteppedOnDrav : public InspectorProgram {
protected:
    static constexpr int kRunMs = 30000;
    static constexpr int kTouchMs = 3000;

    void SetUp() override
    {
        InspectorProgram::SetUp();
        if (HasFatalFailure())
            return;
        CRegistryKey key(platform::RegistryRoot::LocalMachineIn(config.Path()));
        ASSERT_EQ(key.CreateKey("SOFTWARE\\Zembrix AG\\Vantrel Project Inspector\\Interface\\DRAV 1.10 (COM) "), 1);
        ASSERT_EQ(key.WriteString("Connection", plc.Slave()), 1);
        ASSERT_EQ(key.Close(), 1);
        pictures = folder.Path() / "pictures";
        fs::create_directories(pictures);
        extraEnvironment.insert(QStringLiteral("TKV_STEPPED_RUN"), QString::number(kRunMs));
        extraEnvironment.insert(QStringLiteral("TKV_MASK_PICTURES"), QString::fromStdString(pictures.string()));
        extraEnvironment.insert(QStringLiteral("TKV_STEPPED_PICTURE"),
                                QString::fromStdString((pictures / "end.png").string()));
    }
    // The number of the first mask pictured, once its picture is there.
    std::optional<unsigned> WaitForFirstMask() const { return test::WaitForFirstMaskPicture(pictures, process); }
    bool WaitForLine(sim::DravLineKind kind, const std::string& text) const
    {
        const QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired()) {
            for (const sim::DravLine& line : plc.Lines())
                if (line.kind == kind && line.text == text)
                    return true;
            QThread::msleep(5);
        }
        return false;
    }
    bool Read(const std::string& range) const
    {
        for (const sim::DravLine& line : plc.Lines())
            if (line.kind == sim::DravLineKind::Read && line.text == range)
                return true;
        return false;
    }

    sim::DravPlcSimulator plc;
    fs::path pictures;
};

TEST_F(InspectorSteppedOnDrav, SynchronisesEveryBlockShowsAPokedValueAndSendsAButtonPress)
{
    // Where the pump button and the speed entry of the start mask are comes from the
    // compiled tree; the start mask is the first one pictured.
    std::optional<ObjectPlace> button;
    std::optional<ObjectPlace> entry;
    for (unsigned mask = 0; mask < 8 && !button; ++mask) {
        button = FindObject(example.tree, mask, ObjectType::Button);
        entry = FindObject(example.tree, mask, ObjectType::ValueEntry);
    }
    ASSERT_TRUE(button && entry) << "the example has no pump button and speed entry";
    extraEnvironment.insert(QStringLiteral("TKV_STEPPED_TOUCHES"),
                            QStringLiteral("%1:%2,%3").arg(kTouchMs).arg(button->Centre().x()).arg(button->Centre().y()));
    Start(example.tree / "runtime");
    const std::optional<unsigned> first = WaitForFirstMask();
    ASSERT_TRUE(first) << "the inspector never showed a mask";

    // The press toggles the pump bit, bit 0 of the drives' variable P310.
    EXPECT_TRUE(WaitForLine(sim::DravLineKind::Write, "P310=1")) << "the button press never reached the controller";
    // The speed the controller now holds comes in with the cyclic reads.
    plc.SetValue(sim::DravArea::P, 100, 1500);
    ASSERT_TRUE(process.waitForFinished(60000)) << "the stepped run did not end";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);

    const std::string log = process.readAllStandardError().toStdString();
    EXPECT_NE(log.find("<29> Board and driver DRV 2.1 / "), std::string::npos) << log;
    // Only the start's own messages: the system language, the version, the touch warning,
    // the driver and the wait for the synchronisation; no "Problem while synchronising"
    // (31) or "Communication disturbed" (48).
    EXPECT_EQ(SystemMessageNumbers(log), (std::set<int>{0, 3, 29, 30, 35})) << log;
    // Every block the controller holds was read: the words, the double words, the mode
    // bytes, the drive bits, the alarms and the PLC text.
    for (const char* range : {"P100..106", "P200..201", "P300..300", "P310..310", "P400..400", "P500..507"})
        EXPECT_TRUE(Read(range)) << range << " was never read";

    const QImage start(QString::fromStdString((pictures / ("mask-" + std::to_string(*first) + ".png")).string()));
    const QImage end(QString::fromStdString((pictures / "end.png").string()));
    ASSERT_FALSE(start.isNull());
    ASSERT_FALSE(end.isNull()) << "no picture at the end of the run";
    fs::create_directories(test::ArtifactFolder());
    fs::copy_file(pictures / "end.png", test::ArtifactFolder() / "inspector-stepped-end.png",
                  fs::copy_options::overwrite_existing);
    const QRect area = entry->rect.adjusted(5, 5, -5, -5);
    // "0" at the start, "1500" at the end.
    EXPECT_GT(DrawnColumns(end, area), 3 * DrawnColumns(start, area)) << "the poked speed is not on the screen";
}

TEST_F(InspectorProgram, RunsOnTheCompiledTreeAndClosesInTwoStepsWhenTheDesignerAsks)
{
    Start(example.tree / "runtime");
    const platform::InstanceLookup lookup(platform::InstanceClassOfPath(projectPath));
    const auto running = WaitForListener(lookup);
    ASSERT_TRUE(running) << "the inspector never listened";
    // The first tick has checked the retentive memory against the project.
    const std::string stored = (example.tree / "DATA" / "SRAM.DAT").string();
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired() && platform::ResolvePath(stored).empty())
        QThread::msleep(20);
    const fs::path sram = platform::ResolvePath(stored);
    ASSERT_TRUE(fs::is_regular_file(sram));
    EXPECT_EQ(fs::file_size(sram), 133088u);
    EXPECT_EQ(lookup.AskToClose(*running), platform::CloseAnswer::Closed);
    ASSERT_TRUE(process.waitForFinished(5000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_FALSE(fs::exists(running->socketPath));
}

TEST_F(InspectorProgram, AStoredLanguageWithoutErrorTextsStartsInLanguageZeroAndStoresIt)
{
    const platform::InstanceLookup lookup(platform::InstanceClassOfPath(projectPath));
    const auto runOnce = [&] {
        Start(example.tree / "runtime");
        const auto running = WaitForListener(lookup);
        ASSERT_TRUE(running) << "the inspector never listened";
        EXPECT_EQ(lookup.AskToClose(*running), platform::CloseAnswer::Closed);
        ASSERT_TRUE(process.waitForFinished(5000));
    };
    runOnce();
    const std::string sram = platform::ResolvePath((example.tree / "DATA" / "SRAM.DAT").string());
    ASSERT_FALSE(sram.empty());
    constexpr std::streamoff kProjectLanguage = 131040 + 770;
    {
        std::fstream file(sram, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(kProjectLanguage);
        file.put(7);
    }
    runOnce();
    std::ifstream file(sram, std::ios::binary);
    file.seekg(kProjectLanguage);
    EXPECT_EQ(file.get(), 0);
}

TEST_F(InspectorProgram, AStartBesideNoProjectFileShowsMessageTwelveInABoxAndEndsWithNoWindow)
{
    fs::create_directories(folder.Path() / "empty" / "runtime");
    std::string errors;
    ASSERT_NO_FATAL_FAILURE(StartAndAnswerTheFatalBox(folder.Path() / "empty" / "runtime", &errors));
    EXPECT_NE(errors.find("<12> No project file found (*.VFX) !"), std::string::npos) << errors;
    EXPECT_TRUE(platform::InstanceLookup(platform::InstanceClassOfPath(projectPath)).Find().empty());
    // Nothing was made beside the folder it was started in.
    EXPECT_EQ(Listing(folder.Path() / "empty"), (std::set<std::string>{"runtime/"}));
}

// A user asking the program how it is started gets the usage text, even on a terminal
// without a display, and nothing is written anywhere.
TEST_F(InspectorProgram, HelpPrintsTheUsageAndWritesNothing)
{
    const fs::path scratch = folder.Path() / "scratch";
    fs::create_directories(scratch / "work");
    const std::set<std::string> settings = Listing(config.Path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(extraEnvironment);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QString::fromStdString((scratch / "work").string()));
    process.start(QString::fromStdString(Inspector.string()), {QStringLiteral("--help")});
    ASSERT_TRUE(process.waitForFinished(10000)) << "the usage text did not end the program";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    const std::string usage = process.readAllStandardOutput().toStdString();
    EXPECT_EQ(usage.rfind("Usage: tkv [PROJECT-FILE]\n", 0), 0u) << usage;
    EXPECT_NE(usage.find("--help"), std::string::npos) << usage;
    EXPECT_EQ(Listing(scratch), (std::set<std::string>{"work/"}));
    EXPECT_EQ(Listing(config.Path()), settings);
}

// A parameter that cannot be the project file is refused with message 17 in the fatal
// error box, before the runtime starts: even in the tree's runtime folder no retentive
// memory or other file appears.
TEST_F(InspectorProgram, AParameterThatIsNotTheProjectFileIsRefusedInABoxAndWritesNothing)
{
    const std::set<std::string> tree = Listing(example.projectFolder);
    ASSERT_EQ(platform::ResolvePath((example.tree / "DATA" / "SRAM.DAT").string()), "");
    projectPath = "--version";
    std::string errors;
    ASSERT_NO_FATAL_FAILURE(StartAndAnswerTheFatalBox(example.tree / "runtime", &errors));
    EXPECT_NE(errors.find("<17> Can't find or read from file --version !"), std::string::npos) << errors;
    EXPECT_EQ(Listing(example.projectFolder), tree);
}

TEST_F(InspectorOnPlcLine, SynchronisesThePlcWordsAtTheStartAndReadsThemWhileTheMaskShowsThem)
{
    plc.SetValue(sim::DravArea::P, 100, 1234);
    Start(example.tree / "runtime");
    const platform::InstanceLookup lookup(platform::InstanceClassOfPath(projectPath));
    const auto running = WaitForListener(lookup);
    ASSERT_TRUE(running) << "the inspector never listened";
    // The seven words of the "Values" block from P100: once for the synchronisation, then
    // cyclically for the entry mask's displays.
    EXPECT_TRUE(WaitForReads("P100..106", 3));
    EXPECT_GE(plc.Handshakes(), 1);
    EXPECT_EQ(lookup.AskToClose(*running), platform::CloseAnswer::Closed);
    ASSERT_TRUE(process.waitForFinished(5000));
    EXPECT_EQ(process.exitCode(), 0);
    const std::string errors = process.readAllStandardError().toStdString();
    EXPECT_NE(errors.find("<29> Board and driver DRV 2.1 / "), std::string::npos) << errors;
    EXPECT_EQ(errors.find("<31>"), std::string::npos) << errors;
}

}  // namespace
