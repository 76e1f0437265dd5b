#include <QApplication>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "inspector/core/RuntimeCycle.h"
#include "inspector/core/RuntimeObjectSet.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/RuntimeTexts.h"
#include "inspector/core/TkvCommandLine.h"
#include "inspector/core/ui/HostRuntimeParts.h"
#include "inspector/core/ui/InspectorFrame.h"
#include "inspector/core/ui/MaskPictureWriter.h"
#include "inspector/core/ui/SerialPortProbe.h"
#include "inspector/core/ui/SteppedRun.h"
#include "inspector/core/ui/SystemCommands.h"
#include "inspector/screen/MaskManager.h"
#include "inspector/screen/ScreenTexts.h"
#include "inspector/screen/ui/WindowGraphicHost.h"
#include "platform/Files.h"
#include "platform/InstanceLookup.h"
#include "platform/InstanceServer.h"
#include "platform/ui/QtMessageSink.h"

namespace {

// The language libraries lie beside the designer, in the parent of the runtime folder.
std::string LibraryFolder()
{
    return platform::ProgramFolder() + "../";
}

std::vector<std::string> Parameters(int argc, char* argv[])
{
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

}  // namespace

int main(int argc, char* argv[])
{
    // The usage text needs no window system and starts nothing.
    if (TkvCommandLine::AsksForUsage(Parameters(argc, argv))) {
        LoadRuntimeTexts(LibraryFolder(), 0);
        std::fputs((RuntimeText(rtext::Usage) + "\n").c_str(), stdout);
        return 0;
    }
    QApplication application(argc, argv);
    // The window system's own options are gone from the parameters now.
    const TkvCommandLine commandLine = TkvCommandLine::Parse(Parameters(argc, argv));
    // A test's stepped run puts its clock in place before anything reads the time.
    const std::unique_ptr<CSteppedRun> steppedRun = CSteppedRun::FromEnvironment();
    platform::QtMessageSink messages(QStringLiteral("TKV"));
    platform::InstallMessageSink(&messages);
    const std::string className = commandLine.argument;

    CHostRuntimeParts parts;
    InstallRuntimeParts(&parts);
    InstallCoreObjectMakers();
    InstallWindowObjectMakers();
    LoadRuntimeTexts(LibraryFolder(), 0);
    // The graphics' own texts come from the same library as the runtime's.
    InstallScreenTextSource([](unsigned number) { return RuntimeText(number); });
    // A parameter that is not the project file ends the start before anything is written.
    if (commandLine.kind == TkvCommandLine::Kind::Refused) {
        RefuseStartParameter(commandLine.argument);
        DestroyRuntimeObjects();
        return 1;
    }
    // The designer starts the inspector in the tree's runtime folder.
    if (!RuntimePreInit(std::filesystem::current_path().string())) {
        DestroyRuntimeObjects();
        return 1;
    }

    CInspectorFrame frame(className, parts.PanelWidth(), parts.PanelHeight());
    parts.SetFrame(&frame);
    const auto showTitle = [&frame, &parts] {
        frame.setWindowTitle(QString::fromStdString(RuntimeWindowTitle(IsOnline(), parts.ProjectTitle())));
    };
    showTitle();
    CWindowGraphicHost graphicHost(&frame, &frame.CycleTimer(), [] { return IsQuitRequested(); });
    if (!parts.InitRuntimeGraphics(&graphicHost)) {
        parts.SetFrame(nullptr);
        DestroyRuntimeObjects();
        return 1;
    }
    // A project that talks to PLCs on a machine without a serial port may end here.
    if (!ProbeSerialPorts(IsOnline())) {
        RequestQuit();
        parts.SetFrame(nullptr);
        DestroyRuntimeObjects();
        return 0;
    }
    // The title follows the system language the runtime restores or the operator selects.
    SetRuntimeTextsListener(showTitle);
    frame.SetPagePainter([&parts](QPainter& painter) { parts.PaintDisplayPage(painter); });
    frame.SetFunctionKeyLocator(LocateFunctionKey);
    frame.SetSystemCommandHandler(
        [&parts, &frame](int command) { RunSystemCommand(command, parts.ProjectTitle(), IsOnline(), &frame); });
    if (steppedRun) {
        steppedRun->Attach(frame);
        graphicHost.SetClock(&steppedRun->Clock());
    }

    // The designer finds this inspector by the project file it was started with, and
    // closes it before starting a fresh one.
    platform::InstanceServer instance;
    if (!className.empty()) {
        instance.SetCaptionProvider([&frame] { return frame.windowTitle().toStdString(); });
        // The window closes in two steps: the request sets the quit character, and the next
        // cycle ends the runtime.
        instance.SetCloseHandler([&frame] {
            frame.RequestClose();
            return true;
        });
        if (!instance.Listen(platform::InstanceClassOfPath(className)))
            qWarning("%s", instance.ErrorText().c_str());
    }

    CMaskPictureWriter::FromEnvironment(frame, frame.CycleTimer(), [&frame] {
        if (!frame.IsRuntimeStarted() || g_maskManager == nullptr || g_maskManager->IsRedrawPending())
            return -1;
        return static_cast<int>(g_maskManager->CurrentMaskNumber());
    });
    frame.show();
    frame.StartCycleTimer();
    const int result = application.exec();
    SetRuntimeTextsListener(nullptr);
    instance.Stop();
    parts.SetFrame(nullptr);
    DestroyRuntimeObjects();
    return result;
}
