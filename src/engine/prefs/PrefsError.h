#pragma once

#include <stdexcept>
#include <string>

namespace dg {

// A set (or a scope's commit) that could not be stored. Nothing of it took effect, in memory or on disk.
class PrefsWriteError : public std::runtime_error {
  public:
    PrefsWriteError() : std::runtime_error("Could not store preference value") {}
};

// The profile file could be neither used nor set aside (a folder that cannot be created, a file held
// by another running game, an I/O failure). The store stays closed.
class PrefsOpenError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace dg
