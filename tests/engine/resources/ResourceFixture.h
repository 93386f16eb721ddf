#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resources/Resources.h"
#include "support/TestEngine.h"

namespace dg::test {

// A resource folder of its own in a temporary directory, filled by the test.
class ResourceFixture : public ::testing::Test {
  protected:
    ResourceFixture() { Resources::SetRoot(dir.path() / "assets"); }
    ~ResourceFixture() override { Resources::SetRoot(DG_ASSETS_DIR); }

    std::filesystem::path Write(const std::string& relative, const std::string& content) {
        const auto file = dir.path() / "assets" / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

    TempDir dir;
    TestEngine t;
};

}  // namespace dg::test
