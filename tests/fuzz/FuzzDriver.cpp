// Runs a fuzz target once over every file of its seed folders: the regression test of a target, built
// with the normal compiler. Usage: fuzz_X_seeds [--ext .a,.b] FOLDER_OR_FILE...
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "FuzzSupport.h"

namespace fs = std::filesystem;

// Returns 2 when a path does not exist or no file was found, so that a wrong folder cannot pass as
// a run without failures.
int main(int argc, char** argv) {
    std::set<std::string> extensions;
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The filter affects only folders named after it, and repeated lists add up. A file named
        // directly runs whatever its extension.
        if (arg == "--ext" && i + 1 < argc) {
            std::string list = argv[++i];
            // For ".a,.b" the first pass takes ".a" and moves start to 3; the second finds no
            // comma, takes ".b" up to the end and moves start to 6, past the size of 5.
            for (size_t start = 0; start <= list.size();) {
                const size_t comma = std::min(list.find(',', start), list.size());
                extensions.insert(list.substr(start, comma - start));
                start = comma + 1;
            }
            continue;
        }
        const fs::path p(arg);
        if (fs::is_regular_file(p)) {
            files.push_back(p);
        } else if (fs::is_directory(p)) {
            for (const auto& e : fs::recursive_directory_iterator(p))
                if (e.is_regular_file() &&
                    (extensions.empty() || extensions.count(e.path().extension().string())))
                    files.push_back(e.path());
        } else {
            std::cerr << "no such seed folder or file: " << arg << "\n";
            return 2;
        }
    }
    if (files.empty()) {
        std::cerr << "no seeds found\n";
        return 2;
    }
    // Directory iteration has no fixed order; sorting makes runs repeatable.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::cout << "ran " << files.size() << " seed(s)\n";
    return 0;
}
