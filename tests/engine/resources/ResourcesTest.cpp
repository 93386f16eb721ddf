/*
 * Exercises loading by path against a temporary folder: which paths are refused, how a folder is
 * listed and how long assets stay cached. Refused or ambiguous requests give null and log an
 * error, while a path with nothing behind it gives null in silence. Tests write files first and
 * then go through the static Resources calls, whose cache is shared state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ResourceFixture.h"
#include "engine/core/Log.h"
#include "engine/resources/Asset.h"

namespace dg {
namespace {

using ResourcesTest = test::ResourceFixture;

// The file outside the root really exists, so a null for the paths leading to it comes from
// refusal and not from absence.
TEST_F(ResourcesTest, HostilePathsAreRefusedAndLogged) {
    Write("Misc/Note.txt", "inside");
    std::filesystem::create_directories(dir.path() / "outside");
    std::ofstream(dir.path() / "outside" / "Secret.txt") << "secret";
    // These links lie inside the root but lead out of it, so checking the path's text alone would
    // not catch them.
    std::filesystem::create_symlink(dir.path() / "outside" / "Secret.txt",
                                    dir.path() / "assets" / "Misc" / "Link.txt");
    std::filesystem::create_directory_symlink(dir.path() / "outside", dir.path() / "assets" / "Out");
    // The length is passed explicitly because construction from the literal alone would stop at
    // the zero character, leaving "Misc/No".
    const std::string nul("Misc/No\0te", 10);
    const std::string cases[] = {"",
                                 "../outside/Secret",
                                 "Misc/../../outside/Secret",
                                 "/etc/passwd",
                                 "Misc\\Note",
                                 nul,
                                 "Misc//Note",
                                 "./Misc/Note",
                                 "Misc/Link",
                                 "Out/Secret",
                                 "C:/Windows/win",
                                 "Misc/Note/"};
    for (const auto& path : cases) {
        LogCapture log;
        EXPECT_EQ(Resources::Load(path), nullptr) << path;
        EXPECT_FALSE(log.Lines(LogLevel::Error).empty()) << "no error logged for " << path;
    }
    // The plain spelling still loads, so "Misc//Note" and "./Misc/Note" were refused for their
    // form.
    auto ok = Resources::Load<TextAsset>("Misc/Note");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->text(), "inside");
}

TEST_F(ResourcesTest, MissingPathLoadsNothingQuietly) {
    LogCapture log;
    EXPECT_EQ(Resources::Load("Misc/Nothing"), nullptr);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ResourcesTest, LoadAllReturnsTheFolderSortedByName) {
    // Written out of order, so the sorted result cannot simply be the order of creation.
    for (const char* n : {"030", "010", "100", "020"})
        Write(std::string("Cars/") + n + ".txt", n);
    Write("Cars/Deeper/005.txt", "not direct");
    Write("Cars/.hidden.txt", "hidden");
    auto all = Resources::LoadAll<TextAsset>("Cars/");
    std::vector<std::string> names;
    for (auto& a : all)
        names.push_back(a->name());
    EXPECT_EQ(names, (std::vector<std::string>{"010", "020", "030", "100"}));
}

TEST_F(ResourcesTest, AssetsAreSharedUntilUnused) {
    Write("Misc/Shared.txt", "x");
    auto a = Resources::Load("Misc/Shared");
    auto b = Resources::Load("Misc/Shared");
    EXPECT_EQ(a, b);
    // Used for comparison only. While b keeps the asset alive its address cannot be reused, so
    // equal addresses mean the same object.
    Asset* before = a.get();
    a.reset();
    Resources::UnloadUnusedAssets();
    EXPECT_EQ(Resources::Load("Misc/Shared").get(), before) << "still held by b";
    b.reset();
    Resources::UnloadUnusedAssets();
    EXPECT_EQ(Resources::cachedCount(), 0u);
}

TEST_F(ResourcesTest, AmbiguousAndOversizedFilesAreErrors) {
    Write("Misc/Twice.txt", "a");
    // Load paths carry no extension, so both files answer to "Misc/Twice" and neither is
    // preferred.
    Write("Misc/Twice.json", "{}");
    LogCapture log;
    EXPECT_EQ(Resources::Load("Misc/Twice"), nullptr);
    EXPECT_TRUE(log.Contains("more than one file"));
    Write("Misc/Huge.txt", std::string(Resources::kMaxFileBytes + 1, 'x'));
    EXPECT_EQ(Resources::Load("Misc/Huge"), nullptr);
    EXPECT_TRUE(log.Contains("larger than the limit"));
}

TEST_F(ResourcesTest, PublishedAssetsLoadByPathAndSurviveUnloading) {
    Resources::Add("Generated/Clip", std::make_shared<TextAsset>("made in code"));
    // Nothing else holds the published asset at this point, yet it must stay: there is no file to
    // load it from again.
    Resources::UnloadUnusedAssets();
    auto a = Resources::Load<TextAsset>("Generated/Clip");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->text(), "made in code");
    EXPECT_EQ(Resources::LoadAll("Generated").size(), 1u);
}

}  // namespace
}  // namespace dg
