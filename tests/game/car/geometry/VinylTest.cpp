/*
 * Checks the vinyl textures from two sides: the sets loaded from the Vinyls resource folders, and
 * textures built in memory from a spec. The folder tests walk the names from VinylFamilyNames,
 * load each family and sample its pixels. The spec tests fill a VinylDesc directly or through
 * ParseVinylSpec and pass it to MakeVinylTexture. The two folder tests share a fixture that
 * registers the car generators first; the spec tests run without it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/ContentError.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "game/car/geometry/RegisterCarGenerators.h"
#include "game/car/geometry/VinylPatterns.h"

namespace dg {
namespace {

// The flags start true and Measure can only clear them, so a texture with no painted pixel still
// reports allWhite; read it together with painted.
struct Coverage {
    double painted = 0.0;  // share of pixels with any alpha
    bool allWhite = true;  // every painted pixel is white
    bool opaque = true;    // every pixel fully painted
};

Coverage Measure(const Texture& t) {
    Coverage c;
    size_t painted = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            const Color p = t.GetPixel(x, y);
            if (p.a > 0.0f) {
                ++painted;
                // Colour is judged just on pixels with some alpha, so whatever colour a
                // transparent pixel stores cannot clear the flag.
                if (p.r < 0.99f || p.g < 0.99f || p.b < 0.99f) c.allWhite = false;
            }
            if (p.a < 0.999f) c.opaque = false;
        }
    c.painted = static_cast<double>(painted) / (t.width() * t.height());
    return c;
}

class VinylFilesTest : public testing::Test {
  protected:
    void SetUp() override { RegisterCarGenerators(); }
};

TEST_F(VinylFilesTest, EveryFamilyHasEightOrMoreNumberedVinyls) {
    for (const std::string& family : VinylFamilyNames()) {
        const auto all = Resources::LoadAll<Texture>("Vinyls/" + family);
        EXPECT_GE(all.size(), 8u) << family;
        for (size_t k = 0; k < all.size(); ++k) {
            std::string name = std::to_string(k);
            // Pads to three digits, so 7 becomes "007". The min keeps the unsigned subtraction
            // from wrapping if a name is longer than three characters.
            name.insert(0, 3 - std::min<size_t>(3, name.size()), '0');
            EXPECT_EQ(all[k]->name(), name) << family;
            EXPECT_EQ(all[k]->width(), 512);
            EXPECT_EQ(all[k]->height(), 256);
            const Coverage c = Measure(*all[k]);
            // The blank entry has to skip the checks below, since it would fail the lower bound on
            // painted pixels.
            if (family == "Plain" && k == 0) {
                EXPECT_EQ(c.painted, 0.0) << "Plain/000 is the car without vinyl";
                continue;
            }
            EXPECT_GT(c.painted, 0.01) << family << "/" << name;
            if (family == "Plain") {
                EXPECT_TRUE(c.allWhite) << "Plain/" << name << " is tinted by the material";
            }
            if (family == "Camouflage") {
                EXPECT_TRUE(c.opaque) << "Camouflage/" << name << " covers the whole car";
            }
        }
    }
}

TEST_F(VinylFilesTest, PatternsDifferWithinAFamily) {
    for (const std::string& family : VinylFamilyNames()) {
        const auto all = Resources::LoadAll<Texture>("Vinyls/" + family);
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = i + 1; j < all.size(); ++j) {
                size_t diff = 0;
                for (int y = 0; y < 256; y += 4)
                    for (int x = 0; x < 512; x += 4) {
                        const Color a = all[i]->GetPixel(x, y), b = all[j]->GetPixel(x, y);
                        // The sum is compared with 0.1 first and the resulting 0 or 1 is added, so
                        // diff counts pixels, not amounts of colour.
                        diff += std::fabs(a.a - b.a) + std::fabs(a.r - b.r) + std::fabs(a.g - b.g) > 0.1f;
                    }
                // Sampling every fourth pixel gives 128 by 64 points; 8192 / 500 is 16 in integer
                // arithmetic, so at least 17 samples must differ.
                EXPECT_GT(diff, 128u * 64u / 500u) << family << " " << i << " vs " << j;
            }
    }
}

TEST(VinylTest, SameSpecSamePixelsOtherSeedOtherPixels) {
    for (const char* pattern : {"woodland", "splatter", "shards", "tiger"}) {
        VinylDesc s;
        s.pattern = pattern;
        s.seed = 42;
        const auto a = MakeVinylTexture(s), b = MakeVinylTexture(s);
        s.seed = 43;
        const auto c = MakeVinylTexture(s);
        bool same = true, differs = false;
        for (int y = 0; y < 256; y += 3)
            for (int x = 0; x < 512; x += 3) {
                same = same && a->GetPixel(x, y) == b->GetPixel(x, y);
                // One differing sample is enough here, whereas same needs every sample to match.
                differs = differs || !(a->GetPixel(x, y) == c->GetPixel(x, y));
            }
        EXPECT_TRUE(same) << pattern;
        EXPECT_TRUE(differs) << pattern;
    }
}

TEST(VinylTest, SpecsAreChecked) {
    const VinylDesc s =
        ParseVinylSpec({{"pattern", "dots"}, {"seed", 3}, {"size", {128, 64}}, {"colors", {{1, 0, 0}}}});
    EXPECT_EQ(s.width, 128);
    const auto t = MakeVinylTexture(s);
    EXPECT_EQ(t->width(), 128);
    EXPECT_EQ(t->height(), 64);
    bool red = false;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x)
            red = red || (t->GetPixel(x, y).a > 0.5f && t->GetPixel(x, y) == Color(1, 0, 0, 1));
    EXPECT_TRUE(red);
    EXPECT_THROW(ParseVinylSpec({{"pattern", "paisley"}}), ContentError);
    // A misspelt key has to be refused, not ignored; otherwise the seed would silently keep its
    // default.
    EXPECT_THROW(ParseVinylSpec({{"pattern", "dots"}, {"sead", 3}}), ContentError);
    EXPECT_THROW(ParseVinylSpec({{"pattern", "dots"}, {"size", {4096, 64}}}), ContentError);
    EXPECT_THROW(ParseVinylSpec({{"pattern", "dots"}, {"colors", {{2, 0, 0}}}}), ContentError);
    EXPECT_THROW(ParseVinylSpec(nlohmann::json::array()), ContentError);
}

}  // namespace
}  // namespace dg
