#pragma once

#include <string>
#include <string_view>

// The display pattern of an address syntax's format: each "%d", from left to right,
// becomes two copies of a letter ("aa" for the first field, "bb" for the second ...),
// then each "%%" becomes one "%"; the rest of the text is kept ("DB%d.DBW%d" gives
// "DBaa.DBWbb").
std::string ConvertSyntaxFormat(std::string_view format);
