#include "inspector/screen/GraphicHost.h"

#include <chrono>
#include <thread>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "platform/MessageSink.h"

int64_t CGraphicHost::MonotonicMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool CGraphicHost::ProcessMessages(int longestWaitMs)
{
    const int wait = longestWaitMs > 0 ? longestWaitMs : 0;
    if (!QCoreApplication::instance()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(wait));
        return true;
    }
    // A local loop serves paint requests while it waits, without spinning.
    QEventLoop loop;
    QTimer::singleShot(wait, &loop, &QEventLoop::quit);
    loop.exec();
    return !QCoreApplication::closingDown();
}

void CGraphicHost::ShowFatalErrorBox(const std::string& text, const std::string&, bool)
{
    // The program's message box like every other: before the window exists (the project
    // file is looked for first) the user still reads why the start ends, and a test's
    // sink answers it.
    platform::ShowMessage(text, platform::MessageStyle::Ok | platform::MessageStyle::IconError);
}

CGraphicHost& DefaultGraphicHost()
{
    static CGraphicHost host;
    return host;
}
