/*
 * Writes a generator's files under one root folder and counts them. RunGenerator sets the shared
 * root and count before it calls the generator, and Write and WriteBytes both go through Prepare,
 * which reads them; so writing belongs inside the generate callback.
 */
#include "GeneratorOutput.h"

#include <cstdio>
#include <fstream>

namespace fs = std::filesystem;

namespace dg::gen {
namespace {

struct Output {
    fs::path root;
    int written = 0;
};

Output& Current() {
    static Output output;
    return output;
}

fs::path Prepare(const std::string& relative) {
    // An absolute path here would replace the root instead of extending it.
    const fs::path file = Current().root / relative;
    fs::create_directories(file.parent_path());
    // Counted before the stream opens, so this is the number of files attempted.
    ++Current().written;
    return file;
}

}  // namespace

void Write(const std::string& relative, const nlohmann::json& file) {
    std::ofstream(Prepare(relative)) << file.dump(1) << "\n";
}

void WriteBytes(const std::string& relative, std::span<const uint8_t> bytes) {
    std::ofstream(Prepare(relative), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

const fs::path& OutputRoot() {
    return Current().root;
}

int RunGenerator(int argc, char** argv, const char* name, const std::function<int()>& generate) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ASSETS_DIR\n", name);
        return 2;
    }
    Current() = {argv[1], 0};
    const int status = generate();
    if (status == 0)
        std::printf("wrote %d files under %s\n", Current().written, Current().root.string().c_str());
    return status;
}

}  // namespace dg::gen
