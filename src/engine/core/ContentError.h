#pragma once

#include <stdexcept>
#include <string>

namespace dg {

// Bad content in a file (unknown name, wrong value): the load that met it fails, the game goes on.
class ContentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace dg
