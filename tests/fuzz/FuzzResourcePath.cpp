// Resource paths: a path the check lets through resolves only to a file inside the resource folder.
#include <filesystem>

#include "FuzzSupport.h"
#include "engine/resources/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dg::fuzz::SetUp();
    const std::string path = dg::fuzz::Text(data, size);
    const std::string refused = dg::Resources::CheckPath(path);
    const std::filesystem::path file = dg::Resources::Resolve(path);
    if (!file.empty()) {
        if (!refused.empty()) dg::fuzz::Violated();
        const auto root = std::filesystem::weakly_canonical(dg::Resources::Root());
        const auto real = std::filesystem::weakly_canonical(file);
        const auto [r, f] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
        if (r != root.end()) dg::fuzz::Violated();  // outside the folder
    }
    return 0;
}
