#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace test {

// One library or program of src/CMakeLists.txt: the folder it is built from (a program:
// its main file) and the libraries it links.
struct LayerTarget {
    std::string source;
    bool program = false;
    std::vector<std::string> links;
};

// The libraries and programs of a CMakeLists.txt written with vt_library and vt_program,
// by target name; links to anything else (Qt) are left out.
using LayerGraph = std::map<std::string, LayerTarget>;
LayerGraph ReadLayerGraph(const std::filesystem::path& cmakeFile);

// A library of a ui folder (one ending in "ui").
bool IsUiTarget(const LayerGraph& graph, const std::string& target);
// Whether the target links the other one, directly or through others.
bool BuildsOn(const LayerGraph& graph, const std::string& target, const std::string& other);
// A cycle of links as "a -> b -> a"; empty when there is none.
std::string FindLinkCycle(const LayerGraph& graph);

// The core folders from the bottom layer up. Every ui folder is above every core folder;
// among themselves ui folders rank like their cores. Folders left out are not ranked.
using LayerOrder = std::vector<std::vector<std::string>>;

// Every #include "..." of the .h and .cpp files under the source folder that names a
// header of a folder of a higher layer, or of a folder the including file's library or
// program does not build on, as "file:line: message"; also files and included folders no
// library is built from. A program's main file may include any layer.
std::vector<std::string> FindIncludesAgainstLayers(const std::filesystem::path& sourceDir, const LayerGraph& graph,
                                                   const LayerOrder& order);

}  // namespace test
