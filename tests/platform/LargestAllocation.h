#pragma once

#include <cstddef>
#include <functional>

namespace test {

// The largest single block the call asked operator new for, so a test can tell a reader
// that allocates by a count it has not checked from one that allocates as it reads.
std::size_t LargestAllocationDuring(const std::function<void()>& call);

}  // namespace test
