#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <span>
#include <string>

namespace dg::gen {

// Where the running generator writes: file paths relative to the resource folder it was given, each file
// counted so that the generator can say how many it wrote. One generator a process.
void Write(const std::string& relative, const nlohmann::json& file);
void WriteBytes(const std::string& relative, std::span<const uint8_t> bytes);
const std::filesystem::path& OutputRoot();

// A generator's main: takes the one argument (the resource folder to write into), runs `generate` and, when
// it returns 0, prints how many files it wrote. Returns the exit status.
int RunGenerator(int argc, char** argv, const char* name, const std::function<int()>& generate);

}  // namespace dg::gen
