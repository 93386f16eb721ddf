#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"

namespace dg::fuzz {

// The game's types, loaders and generators registered, the real resource folder, a private profile and
// a quiet log; done once per process.
void SetUp();
// An engine with an empty scene, kept for the whole run.
Engine& SharedEngine();

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A broken promise of the code under test: libFuzzer reports it as a crash with the input.
[[noreturn]] inline void Violated() {
    __builtin_trap();
}

}  // namespace dg::fuzz

// Each target defines this, as libFuzzer expects.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
