/*
 * Gives the parking screens their widgets on top of the shared UI kit. Button puts together a
 * background box, a click binding and a caption. Star shows a texture that StarTexture paints
 * pixel by pixel, asking InStar which points lie inside the shape, and that all living stars
 * share.
 */
#include "game/parking/ParkingUi.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiTexture.h"

namespace dg::parking::ui {
namespace {

// Inside the star polygon of radius 1 (outer) and 0.45 (inner), point up.
bool InStar(float x, float y) {
    const float r = std::sqrt(x * x + y * y);
    if (r > 1.0f) return false;
    const float kPi = 3.14159265f;
    // With x first, the angle runs clockwise from straight up, which puts a point of the star at
    // the top.
    float a = std::atan2(x, y);
    // Negative angles are wrapped because fmod keeps the sign and would give a negative sector
    // position.
    if (a < 0) a += 2 * kPi;
    const float sector = 2 * kPi / 5;
    float t = std::fmod(a, sector) / sector;  // 0 at a point, 0.5 between points
    t = std::abs(t - 0.5f) * 2.0f;            // 1 at a point, 0 between
    // The edge between a point (radius 1) and a valley (0.45), roughly straight.
    const float edge = 0.45f + (1.0f - 0.45f) * t * t;
    // Midway between valley and point, t is 0.5 and the edge lies at 0.45 + 0.55 * 0.25, about
    // 0.59.
    return r <= edge;
}

std::shared_ptr<Texture> StarTexture() {
    // The weak pointer does not keep the texture alive: once its last user is gone, the next star
    // paints it again.
    static std::weak_ptr<Texture> cache;
    if (auto t = cache.lock()) return t;
    constexpr int kSize = 64;
    auto t = std::make_shared<Texture>(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            int inside = 0;
            // Four samples per pixel, a quarter and three quarters of the way across and down,
            // give alpha steps of 0.25 that soften the edge.
            for (int s = 0; s < 4; ++s) {
                const float fx =
                    (static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(s & 1)) / kSize * 2 - 1;
                // Flipped so that row 0 is the top, where InStar expects the upper point.
                const float fy =
                    1 - (static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(s >> 1)) / kSize * 2;
                inside += InStar(fx, fy) ? 1 : 0;
            }
            // White pixels let one texture serve both gold and grey stars through the widget's
            // colour.
            t->SetPixel(x, y, Color(1, 1, 1, static_cast<float>(inside) / 4.0f));
        }
    t->Apply();
    cache = t;
    return t;
}

}  // namespace

UiSprite* Box(Transform* parent, std::string name, const Place& at, const Color& color, int depth) {
    return uikit::Box(parent, std::move(name), at, color, {}, {}, depth);
}

UiLabel* Text(Transform* parent, std::string name, std::string text, const Place& at, float fontSize,
              const Color& color, int depth) {
    return uikit::Text(parent, std::move(name), std::move(text), at,
                       {fontSize, color, UiTextAlign::Center, true, depth});
}

GameObject* Button(Transform* parent, std::string name, std::string caption, const Place& at,
                   GameObject* controller, std::string_view component, std::string_view operation,
                   const Color& color, int argument, float fontSize) {
    UiSprite* bg = Box(parent, name, at, color, 2);
    GameObject* o = &bg->gameObject();
    UiButton* b = uikit::MakeButton(*bg, color);
    OperationBinding bind = uikit::Bind(controller, component, operation, "parking");
    // Zero is a real argument, the first level or page, so a negative value stands for none.
    if (argument >= 0) bind.arguments = {argument};
    b->onClick.push_back(std::move(bind));
    // The caption reuses the button's anchor and centre, with a box smaller by 12 by 6; its depth
    // of 6 is higher than the background's 2 and the stars' 4.
    Place lp = at;
    lp.size = at.size - Vec2(12.0f, 6.0f);
    Text(&o->transform(), "Caption", std::move(caption), lp, fontSize, kText, 6);
    return o;
}

GameObject* Star(Transform* parent, std::string name, const Place& at, const Color& color) {
    GameObject* o = GameObject::Create(std::move(name), parent);
    auto* t = o->AddComponent<UiTexture>();
    t->mainTexture = StarTexture();
    t->color = color;
    t->depth = 4;
    uikit::Anchor(*t, at);
    return o;
}

}  // namespace dg::parking::ui
