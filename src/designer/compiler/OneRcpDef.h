#pragma once

#include <string>
#include <vector>

// A recipe definition collected by the recipe object compile: its name and the tag names
// of its elements, in the order the recipe stores them.
struct COneRcpDef {
    std::string m_name;
    std::vector<std::string> m_elements;
};
