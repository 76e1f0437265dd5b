#pragma once

#include <ostream>
#include <string_view>

namespace test {

// Failures show a case of a test table by its name rather than as its bytes. A file's
// case structs pick it up with "using test::PrintTo;" in their own namespace.
template <class Case>
    requires requires(const Case& c) { std::string_view(c.name); }
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

}  // namespace test
