#pragma once

#include <filesystem>
#include <functional>

namespace test {

// A named pipe in a folder, for readers that must refuse it instead of waiting for a writer.
std::filesystem::path MakeFifo(const std::filesystem::path& folder, const char* name);

// Runs the call on a thread and tells whether it came back within two seconds. A call that
// waits on the pipe is then released by opening and closing its writing end, so a failing
// test ends instead of hanging.
bool ReturnsWithoutWaiting(const std::filesystem::path& fifo, const std::function<void()>& call);

}  // namespace test
