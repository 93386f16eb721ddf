#include <gtest/gtest.h>

#include "MeshChecks.h"
#include "game/car/geometry/CarBodyMesh.h"
#include "game/car/geometry/CarBodyParams.h"

namespace dg {
namespace {

std::vector<test::Range> ShellRanges(const CarBodyMesh& body) {
    std::vector<test::Range> r;
    for (size_t z = 0; z < kCarBodyZoneCount; ++z) r.push_back({z, static_cast<int64_t>(body.shellIndexCount[z])});
    return r;
}

class CarBodyPresetTest : public testing::TestWithParam<std::string> {};

TEST_P(CarBodyPresetTest, ShellIsClosedAndFacesOut) {
    const CarBodyMesh body = BuildCarBody(CarBodyParams::Preset(GetParam()));
    const test::TriangleSoup shell = test::Collect(*body.mesh, ShellRanges(body));
    const test::Closure c = test::CheckClosure(shell);
    EXPECT_EQ(c.boundaryEdges, 0u) << "first open edge at " << c.firstBoundary.x << ", " << c.firstBoundary.y << ", "
                                   << c.firstBoundary.z;
    EXPECT_EQ(c.nonManifoldEdges, 0u);
    EXPECT_EQ(c.flippedEdges, 0u);
    EXPECT_GT(test::SignedVolume(shell), 0.0);
    Vec3 bad(0.0f);
    EXPECT_EQ(test::NormalsAgainstFaces(shell, 1e-7f, &bad), 0u) << "first at " << bad.x << ", " << bad.y << ", " << bad.z;
}

INSTANTIATE_TEST_SUITE_P(Presets, CarBodyPresetTest, testing::ValuesIn(CarBodyParams::PresetNames()));

}  // namespace
}  // namespace dg
