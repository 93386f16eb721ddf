/*
 * Builds a draw list from a small widget tree and inspects the quads and commands that come out.
 * Quads hold screen corners, image coordinates and colour, while commands hold the texture, its
 * kind and the clip rectangle. The expected numbers follow from a 1280 × 720 screen with widget
 * positions measured from its centre, y pointing up.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiTexture.h"

namespace dg::test {
namespace {

// Its 64 × 32 size differs from the widget's 200 × 100, so the quad's corners show that the
// widget's size decides.
struct Picture final : Asset, ImageSource {
    int textureWidth() const override { return 64; }
    int textureHeight() const override { return 32; }
};

using UiDrawListTest = UiFixture;

TEST_F(UiDrawListTest, WidgetsBecomeScreenQuadsBackToFront) {
    auto pic = std::make_shared<Picture>();
    auto* back = Add<UiTexture>("Back", {0, 0}, {200, 100}, false);
    back->SetTexture(pic);
    back->depth = 1;
    auto* front = Add<UiSprite>("Front", {0, 0}, {50, 50}, false);
    front->depth = 2;
    front->color = Color(1, 0, 0, 0.5f);
    Add("Invisible", {0, 0}, {50, 50}, true);  // a bare touch area draws nothing
    UiDrawList list;
    list.Build();
    ASSERT_EQ(list.quads().size(), 2u);
    ASSERT_EQ(list.commands().size(), 2u);
    EXPECT_EQ(list.commands()[0].texture, pic.get());
    EXPECT_EQ(list.commands()[0].kind, UiTextureKind::Texture);
    EXPECT_EQ(list.commands()[1].kind, UiTextureKind::Sprite);
    const UiDrawQuad& q = list.quads()[0];
    // The centre is (640, 360) and the half size (100, 50), so the bottom-left corner is (540,
    // 310) and the top-right one (740, 410).
    EXPECT_EQ(q.v[0].position, Vec2(540, 310));
    EXPECT_EQ(q.v[2].position, Vec2(740, 410));
    EXPECT_EQ(q.v[0].uv, Vec2(0, 1));  // bottom-left shows the image's last row
    EXPECT_EQ(q.v[2].uv, Vec2(1, 0));
    EXPECT_EQ(list.quads()[1].color, Color(1, 0, 0, 0.5f));
}

TEST_F(UiDrawListTest, ClippingAndFadedWidgets) {
    GameObject* p = GameObject::Create("Clip", &rootObject->transform());
    auto* panel = p->AddComponent<UiPanel>();
    panel->clipping = true;
    panel->clipSize = {100, 100};
    Add<UiSprite>("In", {0, 0}, {50, 50}, false, p);
    // Spans x from 475 to 525, wholly outside the panel's ±50, so it yields no quad at all.
    Add<UiSprite>("Out", {500, 0}, {50, 50}, false, p);
    Add<UiSprite>("Faded", {0, 0}, {50, 50}, false)->color.a = 0.0f;
    UiDrawList list;
    list.Build();
    ASSERT_EQ(list.quads().size(), 1u);
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_TRUE(list.commands()[0].clipped);
    // The clip is stored as left, bottom, right, top: the centre (640, 360) minus and plus 50.
    EXPECT_EQ(list.commands()[0].clip, Vec4(590, 310, 690, 410));
}

TEST_F(UiDrawListTest, LabelsDrawTheirGlyphsFromTheFontAtlas) {
    auto* label = Add<UiLabel>("Cash", {0, 0}, {300, 50}, false);
    label->text = "12,500";
    UiDrawList list;
    list.Build();
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].kind, UiTextureKind::Font);
    EXPECT_EQ(list.commands()[0].texture, label->usedFont());
    // One quad per character, the comma included, all sharing a single command.
    EXPECT_EQ(list.quads().size(), 6u);
    // A warm list reuses its storage.
    const UiDrawQuad* data = list.quads().data();
    list.Build();
    EXPECT_EQ(list.quads().data(), data);
}

}  // namespace
}  // namespace dg::test
