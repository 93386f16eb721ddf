// Checks every #include "..." of src/ and tests/engine/ against the layer table (src/layers.txt), prints the
// folder-to-folder include listing and fails on an include the table does not allow or on a cycle. Given the
// build's subsystem-links.txt, also fails where a subsystem's target links a folder its files never include,
// or includes one it does not link.
//   layer_check TABLE ROOT [LINKS]
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Table = std::map<std::string, std::vector<std::string>>;

// Reads rows of the form "folder: name name ...", and serves both the layer table and the links
// file. A folder with no names after its colon still gets an empty row, which tells "known, may
// include nothing else" from "unknown". Rows for the same folder add up.
Table ReadTable(const fs::path& path) {
    Table table;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::istringstream rest(line.substr(colon + 1));
        auto& row = table[line.substr(0, colon)];
        for (std::string name; rest >> name;)
            row.push_back(name);
    }
    return table;
}

std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    std::istringstream in(path);
    for (std::string part; std::getline(in, part, '/');)
        parts.push_back(part);
    return parts;
}

// The folder an include names: "engine/ui/UiRoot.h" -> "engine/ui", "engine/RegisterEngineTypes.h" ->
// "engine", "scenarios/ProvingGround.h" -> "scenarios"; empty for an include of no layer (a folder's own
// "Foo.h").
std::string IncludedFolder(const std::string& include) {
    const auto parts = Split(include);
    if (parts.size() < 2) return {};
    if (parts[0] == "engine" || parts[0] == "game")
        return parts.size() > 2 ? parts[0] + "/" + parts[1] : parts[0];
    if (parts[0] == "app" || parts[0] == "scenarios") return parts[0];
    return {};
}

// The folder a file belongs to, from its path under the root: "src/engine/ui/UiRoot.cpp" -> "engine/ui".
std::string FileFolder(const std::string& relative) {
    const auto parts = Split(relative);
    // The scan takes only tests/engine from the tests, so there is always a second part here.
    if (parts[0] == "tests") return "tests/" + parts[1];
    // Dropping the four characters of "src/" leaves a path of the same shape as an include, so
    // files and includes are mapped to folders by one rule.
    return IncludedFolder(std::string(relative).substr(4));
}

std::string LayerOf(const std::string& folder) {
    // Without a slash, find gives npos and the whole name is returned: "app" stays "app", while
    // "engine/ui" becomes "engine".
    return folder.substr(0, folder.find('/'));
}

bool Allowed(const std::vector<std::string>& row, const std::string& to) {
    for (const auto& name : row) {
        if (name == to) return true;
        if (name.size() > 2 && name.ends_with("/*")) {
            const std::string layer = name.substr(0, name.size() - 2);
            if (to == layer || to.starts_with(layer + "/")) return true;
        }
    }
    return false;
}

// A higher rank may include a lower one. The rank only picks the wording of a fault in Rule;
// whether an include is allowed is decided by the table alone.
int Rank(const std::string& layer) {
    if (layer == "engine") return 0;
    if (layer == "scenarios") return 1;
    if (layer == "game") return 2;
    if (layer == "app") return 3;
    return 4;  // tests
}

std::string Rule(const std::string& from, const std::string& to, const Table& table) {
    const std::string a = LayerOf(from), b = LayerOf(to);
    if (a != "tests" && Rank(b) > Rank(a))
        return "includes run one way, app -> game -> engine -> third-party: nothing in " + a + "/ includes " +
               b + "/";
    std::string list;
    for (const auto& name : table.at(from))
        list += (list.empty() ? "" : ", ") + name;
    return from + " may include only " + (list.empty() ? "itself" : list) + " (src/layers.txt)";
}

using Graph = std::map<std::string, std::map<std::string, int>>;

// A cycle of the graph as "a -> b -> a", or empty.
std::string FindCycle(const Graph& graph) {
    std::map<std::string, int> state;  // 1: on the path, 2: done
    std::vector<std::string> path;
    std::string found;
    // Depth-first search; the lambda receives itself as an argument because it has no name to call
    // itself by.
    auto visit = [&](auto&& self, const std::string& node) -> void {
        state[node] = 1;
        path.push_back(node);
        if (auto it = graph.find(node); it != graph.end())
            for (const auto& [next, count] : it->second) {
                if (!found.empty()) break;
                // Meeting a node that is still on the path closes a cycle. The text starts at that
                // node, not at the root of the search: with the path a, b, c and an edge from c to
                // b it is "b -> c -> b".
                if (state[next] == 1) {
                    auto start = std::find(path.begin(), path.end(), next);
                    for (auto p = start; p != path.end(); ++p)
                        found += *p + " -> ";
                    found += next;
                } else if (state[next] == 0) {
                    self(self, next);
                }
            }
        path.pop_back();
        // A finished node is not searched again: had it led to a cycle, found would already be
        // set.
        state[node] = 2;
    };
    // One start may not reach every folder, so each unvisited node is tried in turn. The map's
    // sorted order makes the same graph report the same cycle.
    for (const auto& [node, edges] : graph)
        if (found.empty() && state[node] == 0) visit(visit, node);
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: layer_check TABLE ROOT [LINKS]\n";
        // Exit code 2 means wrong usage, which keeps it apart from 1, the code for layer faults.
        return 2;
    }
    const Table table = ReadTable(argv[1]);
    const fs::path root = argv[2];
    // Matches quoted includes only, so angle-bracket ones are not checked. The match is tied to
    // the start of the line, which leaves out an include behind "//".
    const std::regex includeLine(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> files;
    for (const char* top : {"src", "tests/engine"}) {
        if (!fs::exists(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const auto ext = entry.path().extension();
            if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
                files.push_back(fs::relative(entry.path(), root).generic_string());
        }
    }
    // Directory iteration has no fixed order; sorting keeps the messages in the same order from
    // run to run.
    std::sort(files.begin(), files.end());

    Graph graph;
    int faults = 0;
    for (const auto& file : files) {
        const std::string from = FileFolder(file);
        if (from.empty()) continue;  // a file of src/ outside every layer (none today)
        if (!table.count(from)) {
            std::cerr << file << ": its folder " << from << " has no row in src/layers.txt\n";
            ++faults;
            continue;
        }
        std::ifstream in(root / file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch m;
            if (!std::regex_search(line, m, includeLine)) continue;
            const std::string to = IncludedFolder(m[1]);
            // Includes within the same folder, or of no layer, are neither counted nor checked.
            if (to.empty() || to == from) continue;
            // Counted before the rule check, so a forbidden include also appears in the listing
            // and in the cycle search.
            ++graph[from][to];
            if (!Allowed(table.at(from), to)) {
                std::cerr << file << ":" << number << ": #include \"" << m[1]
                          << "\" breaks a layer rule: " << Rule(from, to, table) << "\n";
                ++faults;
            }
        }
    }

    std::cout << "Folder-to-folder includes (count of include lines):\n";
    for (const auto& [from, edges] : graph) {
        std::cout << "  " << from << " ->";
        for (const auto& [to, count] : edges)
            std::cout << " " << to << " (" << count << ")";
        std::cout << "\n";
    }
    // At most one cycle is reported, and it counts as one fault.
    if (const std::string cycle = FindCycle(graph); !cycle.empty()) {
        std::cerr << "include cycle between folders: " << cycle << "\n";
        ++faults;
    } else {
        std::cout << "No cycle between folders.\n";
    }
    if (argc == 4) {
        for (const auto& [folder, links] : ReadTable(argv[3])) {
            // A folder without outgoing includes gets an empty entry here, so all of its links are
            // reported as unused. The listing and the cycle search are done by now, so the new
            // entry does not show up in them.
            const auto& includes = graph[folder];
            for (const auto& to : links)
                if (!includes.count(to)) {
                    std::cerr << folder << ": its target links " << to << " but none of its files include it"
                              << " (drop it from DEPS)\n";
                    ++faults;
                }
            for (const auto& [to, count] : includes)
                if (std::find(links.begin(), links.end(), to) == links.end()) {
                    std::cerr << folder << ": its files include " << to << " but its target does not link it"
                              << " (add it to DEPS)\n";
                    ++faults;
                }
        }
    }
    if (faults) std::cerr << faults << " layer fault(s)\n";
    return faults ? 1 : 0;
}
