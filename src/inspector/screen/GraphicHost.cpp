#include "inspector/screen/GraphicHost.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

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

void CGraphicHost::ShowFatalErrorBox(const std::string& text, const std::string& caption, bool)
{
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

CGraphicHost& DefaultGraphicHost()
{
    static CGraphicHost host;
    return host;
}
