/*
 * Gives a test a profile that is open before its body runs and closed after it, along with helpers
 * that read and write whole files as raw bytes.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/prefs/Prefs.h"
#include "support/TestEngine.h"

namespace dg::test {

// A fresh profile in a private folder, open for the test.
class PrefsTest : public ::testing::Test {
  protected:
    void SetUp() override { Prefs::Open(profile()); }
    void TearDown() override { Prefs::Close(); }

    std::filesystem::path profile() const { return dir_.path() / "profile.db"; }
    // Lets a test check what reached the file: values read afterwards come from a new open, not
    // from the earlier session.
    void Reopen() {
        Prefs::Close();
        Prefs::Open(profile());
    }

    TempDir dir_;
};

inline std::string ReadFileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFileBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace dg::test
