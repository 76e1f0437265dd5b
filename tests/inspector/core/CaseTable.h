#pragma once

#include <gtest/gtest.h>

#include <string>

namespace test {

// A table case's own name as the name of its parameterised test.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

}  // namespace test
