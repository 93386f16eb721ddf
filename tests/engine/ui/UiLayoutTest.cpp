/*
 * Checks where anchored widgets end up and which quads the fill and slice functions produce. The
 * layout tests set anchors, sizes or alphas on widgets, call events() to run the layout, then read
 * corners, positions or colours back. The UiFill tests need no engine: they pass a plain rectangle
 * to AppendFilled or AppendSliced and measure the quads, mostly through the Area helpers. Those
 * functions append to the output vector, so a vector that is used again has to be cleared between
 * calls.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/ui/UiFill.h"
#include "engine/ui/UiPanel.h"

namespace dg::test {
namespace {

using UiLayoutTest = UiFixture;

struct ScreenCase {
    int width, height;
    float match;
    bool keepWidth;
    Vec4 expected;  // screen pixels x0, y0, x1, y1
};

// A 100 x 50 button 10 virtual pixels from the top-right corner stays there whatever the window.
TEST_F(UiLayoutTest, ScreenAnchorsKeepTheirCornerOnEveryWindow) {
    // The expected corners follow from one scale per window. At 800 x 600 with the width kept it
    // is 800 / 1280 = 0.625, so the left edge is 800 - 110 * 0.625 = 731.25 and the bottom edge
    // 600 - 60 * 0.625 = 562.5.
    const ScreenCase cases[] = {
        {1280, 720, 1.0f, true, {1170, 660, 1270, 710}},
        {960, 720, 1.0f, false, {850, 660, 950, 710}},          // 4:3, height kept
        {960, 720, 1.0f, true, {877.5f, 675, 952.5f, 712.5f}},  // 4:3, width kept: three quarters the size
        {800, 600, 1.0f, true, {731.25f, 562.5f, 793.75f, 593.75f}},
        {2560, 1080, 1.0f, true, {2395, 990, 2545, 1065}},  // wide: height kept, 1.5 pixels per virtual pixel
        {640, 360, 1.0f, true, {585, 330, 635, 355}},
        {1280, 1440, 0.0f, true, {1170, 1380, 1270, 1430}},  // width kept: taller virtual screen
    };
    auto* w = Add("Corner", {0, 0}, {1, 1});
    w->anchor.target = UiAnchorTarget::Screen;
    w->anchor.min = w->anchor.max = {1, 1};
    w->anchor.offsetMin = {-110, -60};
    w->anchor.offsetMax = {-10, -10};
    for (const ScreenCase& c : cases) {
        UiRoot::SetScreenSize(c.width, c.height);
        root->match = c.match;
        root->keepWidth = c.keepWidth;
        // Called for its layout refresh alone; the corners read below would otherwise still belong
        // to the previous window.
        events();
        // Corner 0 is the bottom left and corner 2 the top right, with y growing upwards.
        const auto& s = w->screenCorners();
        EXPECT_NEAR(s[0].x, c.expected.x, 1e-2f) << c.width << "x" << c.height;
        EXPECT_NEAR(s[0].y, c.expected.y, 1e-2f) << c.width << "x" << c.height;
        EXPECT_NEAR(s[2].x, c.expected.z, 1e-2f) << c.width << "x" << c.height;
        EXPECT_NEAR(s[2].y, c.expected.w, 1e-2f) << c.width << "x" << c.height;
        // The anchors overwrite the 1 x 1 size given to Add, and the size stays in virtual units:
        // 110 - 10 = 100 at any window scale.
        EXPECT_NEAR(w->width, 100.0f, 1e-3f);
    }
}

struct ParentCase {
    Vec2 min, max, offsetMin, offsetMax, pivot;
    Vec4 expected;  // virtual x0, y0, x1, y1 around the screen centre
};

TEST_F(UiLayoutTest, ParentAnchorsPlaceEdgesOnTheParentsRectangle) {
    // The parent: 400 x 200 centred at (100, 50).
    const ParentCase cases[] = {
        {{0, 0}, {1, 1}, {10, 10}, {-10, -10}, {0.5f, 0.5f}, {-90, -40, 290, 140}},  // stretched with margins
        {{0, 0}, {0, 0}, {5, 5}, {55, 25}, {0, 0}, {-95, -45, -45, -25}},            // bottom-left corner
        {{0.5f, 1}, {0.5f, 1}, {-20, -30}, {20, 0}, {0.5f, 1}, {80, 120, 120, 150}},  // top centre
        {{0, 0.5f}, {1, 0.5f}, {0, -5}, {0, 5}, {0.5f, 0.5f}, {-100, 45, 300, 55}},   // a full-width line
    };
    // Its edges are x -100 to 300 and y -50 to 150, and the anchor fractions pick points between
    // them. For the top-centre case (0.5, 1) is the point (100, 150), so offsets of -20 and 20
    // give x 80 to 120, and -30 and 0 give y 120 to 150.
    auto* parent = Add("Parent", {100, 50}, {400, 200}, false);
    for (const ParentCase& c : cases) {
        auto* w = Add("Child", {0, 0}, {1, 1}, false, &parent->gameObject());
        w->pivot = c.pivot;
        w->anchor.target = UiAnchorTarget::Parent;
        w->anchor.min = c.min;
        w->anchor.max = c.max;
        w->anchor.offsetMin = c.offsetMin;
        w->anchor.offsetMax = c.offsetMax;
        events();
        // The window is 1280 x 720 here, so taking off half of it turns screen pixels back into
        // virtual units around the centre.
        const Vec2 lo = w->screenCorners()[0] - Vec2(640, 360), hi = w->screenCorners()[2] - Vec2(640, 360);
        EXPECT_NEAR(lo.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(lo.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(hi.x, c.expected.z, 1e-3f);
        EXPECT_NEAR(hi.y, c.expected.w, 1e-3f);
        // Removes the child at once, so each case starts with a parent that has no other children.
        GameObject::DestroyImmediate(&w->gameObject());
    }
}

TEST_F(UiLayoutTest, AnchorsPlacedOnceLetTheWidgetMoveUntilTheScreenChanges) {
    auto* w = Add("Badge", {0, 0}, {20, 20}, false);
    w->anchor.target = UiAnchorTarget::Screen;
    w->anchor.min = w->anchor.max = {0, 0};
    w->anchor.offsetMin = {0, 0};
    w->anchor.offsetMax = {20, 20};
    w->anchor.everyFrame = false;
    events();
    // The left edge of the screen is virtual -640 and the widget is 20 wide, so its centre lies at
    // -640 + 10.
    EXPECT_NEAR(w->transform().localPosition().x, -630.0f, 1e-3f);
    w->transform().SetLocalPosition({0, 0, 0});
    events();
    // With everyFrame off, a second refresh on the same screen must leave the moved widget alone.
    EXPECT_EQ(w->transform().localPosition().x, 0.0f);
    UiRoot::SetScreenSize(1920, 720);
    events();
    // The new screen size makes the anchors apply once more: the virtual screen is now 1920 wide,
    // so the centre is -960 + 10.
    EXPECT_NEAR(w->transform().localPosition().x, -950.0f, 1e-3f);
}

TEST_F(UiLayoutTest, AlphaMultipliesDownPanelsAndWidgets) {
    GameObject* p = GameObject::Create("Panel", &rootObject->transform());
    auto* panel = p->AddComponent<UiPanel>();
    panel->alpha = 0.5f;
    auto* parent = Add("Parent", {0, 0}, {10, 10}, false, p);
    parent->color.a = 0.5f;
    auto* child = Add("Child", {0, 0}, {10, 10}, false, &parent->gameObject());
    child->color = Color(1, 0, 0, 0.8f);
    events();
    EXPECT_FLOAT_EQ(parent->finalAlpha(), 0.25f);
    // The panel's 0.5 times the parent's 0.5 times the child's own 0.8. Only alpha is inherited;
    // the child's red stays as it was set.
    EXPECT_FLOAT_EQ(child->finalAlpha(), 0.2f);
    EXPECT_EQ(child->finalColor(), Color(1, 0, 0, 0.2f));
}

// Sums the cross products of neighbouring corners (the shoelace formula). The absolute value makes
// either winding count the same, and a quad with a repeated corner still gives the area of its
// triangle.
float Area(const UiLocalQuad& q) {
    float a = 0.0f;
    for (size_t i = 0; i < 4; ++i) {
        const Vec2 p = q.position[i], n = q.position[(i + 1) % 4];
        a += p.x * n.y - n.x * p.y;
    }
    return std::fabs(a) * 0.5f;
}

float Area(const std::vector<UiLocalQuad>& quads) {
    float a = 0.0f;
    for (const auto& q : quads)
        a += Area(q);
    return a;
}

struct FillCase {
    UiFillDirection direction;
    float amount;
    bool invert;
    float areaFraction;
};

// On a square the radial fill covers the angle's share only at multiples of 45 degrees; in between the
// triangle against an edge is tan(angle) / 8 of the square.
TEST(UiFill, FilledAreasFollowTheAmount) {
    // In a square of side 1 the triangle runs 0.5 from the centre to the edge and 0.5 * tan(angle)
    // along it, which makes tan(angle) / 8. For 22.5 degrees that is about 0.0518, less than the
    // 0.0625 share of the full turn.
    const float t225 = std::tan(22.5f * kDeg2Rad) / 8.0f;
    const FillCase cases[] = {
        {UiFillDirection::Horizontal, 0.3f, false, 0.3f},
        {UiFillDirection::Horizontal, 0.3f, true, 0.3f},
        {UiFillDirection::Vertical, 0.75f, false, 0.75f},
        {UiFillDirection::Horizontal, 0.0f, false, 0.0f},
        {UiFillDirection::Horizontal, 1.5f, false, 1.0f},
        {UiFillDirection::Radial360, 0.125f, false, 0.125f},
        {UiFillDirection::Radial360, 0.25f, false, 0.25f},
        {UiFillDirection::Radial360, 0.0625f, false, t225},
        {UiFillDirection::Radial360, 0.5f, true, 0.5f},
        {UiFillDirection::Radial360, 0.9375f, false, 1.0f - t225},
        {UiFillDirection::Radial360, 1.0f, false, 1.0f},
    };
    for (const FillCase& c : cases) {
        UiImageRect r;
        r.lo = {-50, -50};
        r.hi = {50, 50};
        std::vector<UiLocalQuad> out;
        AppendFilled(r, c.direction, c.amount, c.invert, out);
        // The rectangle is 100 x 100, so dividing by 10000 gives a fraction. The amount 1.5 in the
        // table has to come out as a full square.
        EXPECT_NEAR(Area(out) / 10000.0f, c.areaFraction, 1e-4f)
            << static_cast<int>(c.direction) << " " << c.amount << " " << c.invert;
    }
}

TEST(UiFill, HorizontalFillCutsTheImageWithTheQuad) {
    UiImageRect r;
    r.lo = {0, 0};
    r.hi = {200, 10};
    r.uvBottomLeft = {0.5f, 0.5f};
    r.uvTopRight = {1.0f, 0.25f};
    std::vector<UiLocalQuad> out;
    AppendFilled(r, UiFillDirection::Horizontal, 0.25f, false, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].position[2], Vec2(50, 10));
    // The cut at a quarter of the width moves u by the same share: 0.5 + 0.25 * 0.5 = 0.625.
    EXPECT_EQ(out[0].uv[2], Vec2(0.625f, 0.25f));
    out.clear();
    AppendFilled(r, UiFillDirection::Horizontal, 0.25f, true, out);
    EXPECT_EQ(out[0].position[0], Vec2(150, 0));
    // Inverted, the piece kept is the right-hand quarter, so u starts at 0.5 + 0.75 * 0.5 = 0.875.
    EXPECT_EQ(out[0].uv[0], Vec2(0.875f, 0.5f));
}

// The rectangle is centred on the origin, so the sign of x tells the two halves apart; the small
// tolerance lets points on the centre line be off by rounding.
TEST(UiFill, RadialFillRunsClockwiseFromTwelveAndBackwardsWhenInverted) {
    UiImageRect r;
    r.lo = {-1, -1};
    r.hi = {1, 1};
    std::vector<UiLocalQuad> out;
    AppendFilled(r, UiFillDirection::Radial360, 0.25f, false, out);  // the top-right quarter
    for (const auto& q : out)
        for (const Vec2& p : q.position)
            EXPECT_GE(p.x, -1e-5f);
    out.clear();
    AppendFilled(r, UiFillDirection::Radial360, 0.25f, true, out);  // the top-left quarter
    for (const auto& q : out)
        for (const Vec2& p : q.position)
            EXPECT_LE(p.x, 1e-5f);
}

TEST(UiFill, SlicedCornersKeepTheirSize) {
    UiImageRect r;
    r.lo = {0, 0};
    r.hi = {300, 100};
    std::vector<UiLocalQuad> out;
    AppendSliced(r, {10, 20, 30, 40}, {0.1f, 0.2f, 0.3f, 0.4f}, true, out);
    ASSERT_EQ(out.size(), 9u);
    EXPECT_NEAR(Area(out), 30000.0f, 1e-2f);
    EXPECT_EQ(out[0].position[2], Vec2(10, 20));   // bottom-left corner piece
    EXPECT_EQ(out[8].position[0], Vec2(270, 60));  // top-right corner piece
    // Borders are in the order left, bottom, right, top, so the right column starts at u = 1 -
    // 0.3.
    EXPECT_NEAR(out[8].uv[0].x, 0.7f, 1e-6f);
    out.clear();
    AppendSliced(r, {10, 20, 30, 40}, {0.1f, 0.2f, 0.3f, 0.4f}, false, out);
    // Without the centre piece only the eight border pieces remain.
    EXPECT_EQ(out.size(), 8u);
    // Borders wider than the widget shrink together.
    r.hi = {20, 100};
    out.clear();
    AppendSliced(r, {10, 20, 30, 40}, {0.1f, 0.2f, 0.3f, 0.4f}, true, out);
    // Left and right need 10 + 30 = 40 but only 20 is there, so both are halved and the left
    // border becomes 5.
    EXPECT_NEAR(out[0].position[2].x, 5.0f, 1e-4f);
}

}  // namespace
}  // namespace dg::test
