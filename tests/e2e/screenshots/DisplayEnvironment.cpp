#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "VirtualDisplay.h"

namespace dg::test {
namespace {

// A display of the process's own for the tests that open windows themselves.
class DisplayEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        std::string error;
        if (!display_.Start(error)) GTEST_FAIL() << "no display: " << error;
    }
    void TearDown() override { display_.Stop(); }

  private:
    VirtualDisplay display_;
};

[[maybe_unused]] ::testing::Environment* const kDisplay =
    ::testing::AddGlobalTestEnvironment(new DisplayEnvironment);

}  // namespace
}  // namespace dg::test
