/*
 * Makes a named pipe and finds out whether a call blocks on it, by running the call on its own
 * thread and unblocking it when it is late.
 */
#include "support/Fifo.h"

#include <chrono>
#include <future>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace test {

std::filesystem::path MakeFifo(const std::filesystem::path& folder, const char* name)
{
    const std::filesystem::path path = folder / name;
    if (::mkfifo(path.c_str(), 0600) != 0)
        throw std::runtime_error("cannot make a named pipe at " + path.string());
    return path;
}

bool ReturnsWithoutWaiting(const std::filesystem::path& fifo, const std::function<void()>& call)
{
    std::future<void> done = std::async(std::launch::async, call);
    if (done.wait_for(std::chrono::seconds(2)) == std::future_status::ready) {
        // Rethrows here whatever the call threw on its thread.
        done.get();
        return true;
    }
    // A reader blocked in open() or read() gets its writer and then the end of the data.
    while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        // Without O_NONBLOCK this open would itself wait for a reader; with it, the open fails at
        // once when there is none, and the loop tries again.
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0)
            ::close(writer);
    }
    done.get();
    return false;
}

}  // namespace test
