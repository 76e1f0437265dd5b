#include <QApplication>
#include <QStandardPaths>
#include <filesystem>
#include <gtest/gtest.h>

#include "platform/SerialDevices.h"
#include "support/TempDir.h"

// Every test program runs with a QApplication on the offscreen platform, and with the
// settings folders pointed at a private temporary folder, so no test touches the
// user's own settings.
int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static test::TempDir home;
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((home.Path() / "config").string()));
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((home.Path() / "data").string()));
    // Programs find each other through sockets in the runtime folder: each test program
    // (and what it starts) gets its own, so tests running side by side never meet.
    std::filesystem::path runtime = home.Path() / "runtime";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.string()));
    // The machine's own serial ports never stand for a port name in a test: a test maps
    // its names to pseudo-terminals or gives its own device tree.
    platform::InstallSerialDeviceSource([] { return std::vector<std::string>(); });
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
