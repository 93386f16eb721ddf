/*
 * Holds the list of enabled roots and the window size, both shared by all roots, and derives the
 * scale and the conversions between world and screen from that size. Enabling a root puts it in
 * the list, and disabling or destroying it takes it out. The conversions go through the root's
 * transform, so they fit the window only after ApplyScale has run for the current size.
 */
#include "engine/ui/UiRoot.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiEventSystem.h"

namespace dg {
namespace {

struct RootState {
    std::vector<UiRoot*> roots;
    Vec2 screen{1280.0f, 720.0f};
};

RootState& State() {
    static RootState s;
    return s;
}

}  // namespace

UiRoot::~UiRoot() {
    std::erase(State().roots, this);
}

void UiRoot::OnEnable() {
    auto& roots = State().roots;
    if (std::find(roots.begin(), roots.end(), this) == roots.end()) {
        // Ordinary roots go in before the first overlay: enabling B in the list A, overlay gives
        // A, B, overlay.
        const auto firstOverlay =
            overlay ? roots.end()
                    : std::find_if(roots.begin(), roots.end(), [](UiRoot* r) { return r->overlay; });
        roots.insert(firstOverlay, this);
    }
    EnsureEventSystem();
    ApplyScale();
}

void UiRoot::OnDisable() {
    std::erase(State().roots, this);
}

void UiRoot::Update() {
    EnsureEventSystem();
}

void UiRoot::EnsureEventSystem() {
    // The event system lives in the active scene, also for a root kept across scene loads.
    if (Engine* e = Engine::TryCurrent()) e->activeScene().System<UiEventSystem>();
}

void UiRoot::SetScreenSize(int width, int height) {
    // A minimum of one pixel keeps the divisions by screen size and scale from meeting zero, for
    // example in a minimised window.
    State().screen = {static_cast<float>(std::max(1, width)), static_cast<float>(std::max(1, height))};
}

Vec2 UiRoot::screenSize() {
    return State().screen;
}

const std::vector<UiRoot*>& UiRoot::All() {
    return State().roots;
}

// On a 1024x768 window with a virtual 1280x720, the ratios are 0.8 by width and about 1.07 by
// height. A match of 1 picks 1.07, but keepWidth lowers it to 0.8, so the virtual size becomes
// 1280x960.
float UiRoot::pixelsPerUnit() const {
    const Vec2 s = screenSize();
    const float byWidth = virtualWidth > 0.0f ? s.x / virtualWidth : 1.0f;
    const float byHeight = virtualHeight > 0.0f ? s.y / virtualHeight : 1.0f;
    const float m = std::clamp(match, 0.0f, 1.0f);
    const float matched = byWidth + (byHeight - byWidth) * m;
    return keepWidth ? std::min(matched, byWidth) : matched;
}

Vec2 UiRoot::virtualSize() const {
    return screenSize() / pixelsPerUnit();
}

void UiRoot::ApplyScale() {
    const float k = 2.0f / virtualSize().y;
    const Vec3 want(k, k, k);
    if (transform().localScale() != want) transform().SetLocalScale(want);
}

Mat4 UiRoot::worldToScreenMatrix() const {
    const Vec2 s = screenSize();
    const float ppu = pixelsPerUnit();
    // World -> root space (virtual pixels around the screen centre) -> screen pixels.
    Mat4 m = glm::translate(Mat4(1.0f), Vec3(s.x * 0.5f, s.y * 0.5f, 0.0f));
    m = glm::scale(m, Vec3(ppu, ppu, 1.0f));
    return m * transform().worldToLocalMatrix();
}

Vec2 UiRoot::WorldToScreen(const Vec3& world) const {
    const Vec4 p = worldToScreenMatrix() * Vec4(world, 1.0f);
    return {p.x, p.y};
}

// Undoes WorldToScreen for points in the root's own plane, since the local z is taken as 0.
Vec3 UiRoot::ScreenToWorld(Vec2 screen) const {
    const Vec2 s = screenSize();
    const Vec2 local = (screen - s * 0.5f) / pixelsPerUnit();
    return transform().TransformPoint({local.x, local.y, 0.0f});
}

}  // namespace dg
