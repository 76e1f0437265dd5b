/*
 * Turns the vt_library and vt_program calls of a CMake file into a graph of targets and checks
 * links and includes against it. The text is stripped of comments, matched call by call and split
 * into words, and links to names outside the graph are dropped last. The other functions only read
 * that graph: some follow links from target to target, while the include check matches each source
 * file and each quoted header to a target by its folder. FindLinkCycle needs every link to be a
 * key of the graph, which ReadLayerGraph ensures.
 */
#include "programs/IncludeLayers.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace test {

namespace {

// Cuts from each # up to the line break but keeps the break, so words on neighbouring lines stay
// apart.
std::string WithoutComments(const std::string& text)
{
    return std::regex_replace(text, std::regex("#[^\n]*"), "");
}

// Line breaks count as white space here, so a call spread over several lines gives the same words
// as one on a single line.
std::vector<std::string> Words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The words after LIBS of one call.
std::vector<std::string> LinksOf(const std::vector<std::string>& words)
{
    std::vector<std::string> links;
    bool inLinks = false;
    for (const std::string& word : words) {
        if (inLinks)
            links.push_back(word);
        // Set after the test above, so LIBS itself is not taken as a link; words before it, such
        // as ${OUT}, are passed over.
        inLinks = inLinks || word == "LIBS";
    }
    return links;
}

// Runs once the graph is complete, because a target may link one that is declared further down.
void DropForeignLinks(LayerGraph& graph)
{
    for (auto& [name, target] : graph)
        std::erase_if(target.links, [&graph](const std::string& link) { return !graph.contains(link); });
}

// The target a source file belongs to: the program of that main file, else the library
// of its folder; empty when none.
std::string OwnerOf(const LayerGraph& graph, const std::string& file)
{
    const std::string folder = fs::path(file).parent_path().generic_string();
    std::string library;
    for (const auto& [name, target] : graph) {
        // A main file wins over the library of its folder, so a library match is only remembered
        // while the search goes on: app/main.cpp belongs to its program even where a library is
        // built from app.
        if (target.program && target.source == file)
            return name;
        if (!target.program && target.source == folder)
            library = name;
    }
    return library;
}

std::string LibraryOfFolder(const LayerGraph& graph, const std::string& folder)
{
    for (const auto& [name, target] : graph)
        if (!target.program && target.source == folder)
            return name;
    return {};
}

// The rank of a folder in the order; -1 when it is not ranked.
int RankOf(const LayerOrder& order, const std::string& folder)
{
    const bool ui = folder == "ui" || folder.ends_with("/ui");
    // A ui folder takes the rank of its parent plus the number of layers. With three layers and
    // app at rank 2, app/ui gets 5 and base/ui gets 3, still above app.
    const std::string core = ui ? fs::path(folder).parent_path().generic_string() : folder;
    for (size_t layer = 0; layer < order.size(); ++layer)
        if (std::find(order[layer].begin(), order[layer].end(), core) != order[layer].end())
            return static_cast<int>(ui ? layer + order.size() : layer);
    return -1;
}

bool PointsUp(const LayerOrder& order, const std::string& from, const std::string& to)
{
    const int fromRank = RankOf(order, from);
    const int toRank = RankOf(order, to);
    // An unranked folder on either side gives false, since -1 is never greater than a rank; so do
    // two folders of one layer. Such includes are left to the link check.
    return fromRank >= 0 && toRank > fromRank;
}

// Adds at most one message per include; a file without an owner gets a single message and its
// includes are not read.
void CheckFile(const fs::path& sourceDir, const std::string& file, const LayerGraph& graph, const LayerOrder& order,
               std::vector<std::string>& found)
{
    const std::string owner = OwnerOf(graph, file);
    if (owner.empty()) {
        found.push_back(file + ":1: no library or program is built from this file");
        return;
    }
    // Matches quoted includes only, with optional blanks around the #; headers in angle brackets
    // are skipped.
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::ifstream in(sourceDir / file);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        std::smatch match;
        if (!std::regex_search(line, match, include))
            continue;
        const std::string header = match[1];
        const std::string folder = fs::path(header).parent_path().generic_string();
        const std::string where = file + ":" + std::to_string(lineNumber) + ": ";
        const std::string library = LibraryOfFolder(graph, folder);
        const std::string ownFolder = fs::path(file).parent_path().generic_string();
        // The layer test comes first, so an upward include is reported even where the link exists.
        // Programs skip this test but still have to build on the header's library.
        if (!graph.at(owner).program && PointsUp(order, ownFolder, folder))
            found.push_back(where + "includes " + header + " of a layer above " + ownFolder);
        else if (library.empty())
            found.push_back(where + "includes " + header + ", but no library is built from " + folder);
        else if (library != owner && !BuildsOn(graph, owner, library))
            found.push_back(where + "includes " + header + ", but " + owner + " does not build on " + library);
    }
}

}  // namespace

LayerGraph ReadLayerGraph(const fs::path& cmakeFile)
{
    // Must outlive the loop, as the regex iterator points into this string.
    const std::string text = WithoutComments(ReadFile(cmakeFile));
    static const std::regex call(R"(\b(vt_library|vt_program)\s*\(([^)]*)\))");
    LayerGraph graph;
    for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
        const std::vector<std::string> words = Words((*it)[2]);
        if (words.size() < 2)
            continue;
        // A second call with the same name overwrites all fields of the first.
        LayerTarget& target = graph[words[0]];
        target.program = (*it)[1] == "vt_program";
        target.source = words[1];
        target.links = LinksOf(words);
    }
    DropForeignLinks(graph);
    return graph;
}

bool IsUiTarget(const LayerGraph& graph, const std::string& target)
{
    const auto it = graph.find(target);
    if (it == graph.end() || it->second.program)
        return false;
    const std::string& folder = it->second.source;
    return folder == "ui" || folder.ends_with("/ui");
}

// Follows links with a stack of open names. The start is not marked as seen, so a target builds on
// itself only when it lies on a cycle.
bool BuildsOn(const LayerGraph& graph, const std::string& target, const std::string& other)
{
    std::set<std::string> seen;
    std::vector<std::string> open{target};
    while (!open.empty()) {
        const std::string name = open.back();
        open.pop_back();
        const auto it = graph.find(name);
        if (it == graph.end())
            continue;
        for (const std::string& link : it->second.links) {
            if (link == other)
                return true;
            // Each name is opened once at most, which ends the walk on cyclic graphs.
            if (seen.insert(link).second)
                open.push_back(link);
        }
    }
    return false;
}

// Searches depth first: path holds the chain being followed, done the targets from which no cycle
// can be reached.
std::string FindLinkCycle(const LayerGraph& graph)
{
    std::set<std::string> done;
    std::vector<std::string> path;
    std::function<std::string(const std::string&)> visit = [&](const std::string& name) -> std::string {
        const auto onPath = std::find(path.begin(), path.end(), name);
        if (onPath != path.end()) {
            std::string cycle;
            // Starts at the first place of the name, so a chain d, a, b that returns to a gives "a
            // -> b -> a" without d.
            for (auto it = onPath; it != path.end(); ++it)
                cycle += *it + " -> ";
            return cycle + name;
        }
        if (done.contains(name))
            return {};
        path.push_back(name);
        for (const std::string& link : graph.at(name).links)
            if (std::string cycle = visit(link); !cycle.empty())
                return cycle;
        path.pop_back();
        done.insert(name);
        return {};
    };
    for (const auto& [name, target] : graph)
        if (std::string cycle = visit(name); !cycle.empty())
            return cycle;
    return {};
}

std::vector<std::string> FindIncludesAgainstLayers(const fs::path& sourceDir, const LayerGraph& graph,
                                                   const LayerOrder& order)
{
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(sourceDir)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp"))
            files.push_back(fs::relative(entry.path(), sourceDir).generic_string());
    }
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    std::vector<std::string> found;
    for (const std::string& file : files)
        CheckFile(sourceDir, file, graph, order, found);
    return found;
}

}  // namespace test
