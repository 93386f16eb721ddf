/*
 * Shows a window of the world picture centred on the car, with coloured dots over it for the
 * contact markers. Start loads the picture and its bounds and settles hasMap; LateUpdate then
 * works out the window, the arrow and the dots afresh from the car's position. The dots are a
 * fixed pool filled from the front, and shownDots carries the last frame's count over so that
 * leftovers can be hidden. Arrow and dots do not depend on hasMap.
 */
#include "game/play/Minimap.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Texture.h"
#include "engine/resources/Asset.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiTexture.h"
#include "engine/ui/UiWidget.h"
#include "game/core/TheManager.h"
#include "game/play/ContactMarker.h"

namespace dg {
namespace {
Color IconColor(MinimapIcon icon) {
    switch (icon) {
        case MinimapIcon::Starter:
            return {1.0f, 0.75f, 0.1f, 1.0f};
        case MinimapIcon::Shop:
            return {0.3f, 0.8f, 1.0f, 1.0f};
        case MinimapIcon::Checkpoint:
            return {0.0f, 1.0f, 1.0f, 1.0f};
        default:
            return {0.4f, 1.0f, 0.4f, 1.0f};
    }
}
}  // namespace

void Minimap::Start() {
    UiTexture* image = mapImage.Get();
    auto picture = Resources::Load<Texture>("Misc/WorldMap");
    auto bounds = Resources::Load<TextAsset>("Misc/WorldMapBounds");
    hasMap = false;
    if (picture && bounds) {
        try {
            const auto j = nlohmann::json::parse(bounds->text());
            min_ = Vec2(j.at("min").at(0).get<float>(), j.at("min").at(1).get<float>());
            max_ = Vec2(j.at("max").at(0).get<float>(), j.at("max").at(1).get<float>());
            // Strictly greater on both axes, because LateUpdate divides by the span. Bounds that
            // fail to parse leave hasMap false as well.
            hasMap = max_.x > min_.x && max_.y > min_.y;
        } catch (const std::exception& e) {
            Log::Warning(std::string("Misc/WorldMapBounds: ") + e.what());
        }
    }
    if (image) {
        if (hasMap) image->SetTexture(picture);
        image->gameObject().SetActive(hasMap);
    }
}

void Minimap::LateUpdate() {
    GameObject* car = TheManager::carObject.Get();
    if (!car) return;
    const Vec3 p = car->transform().position();
    const Vec3 fwd = car->transform().forward();
    // The heading is measured from +z towards +x, while a positive turn about z runs the other
    // way, hence the minus: a car facing +x gives atan2(1, 0) = 90, so the arrow turns by -90.
    if (Transform* arrow = playerArrow.Get())
        arrow->SetLocalEulerAngles(Vec3(0.0f, 0.0f, -std::atan2(fwd.x, fwd.z) * kRad2Deg));
    if (UiTexture* image = mapImage.Get(); image && hasMap) {
        const Vec2 span = max_ - min_;
        const float w = viewMetres / span.x, h = viewMetres / span.y;
        // v counts down from the north edge. With bounds of -1000 to 1000 and a 400 m view, w and
        // h are 0.2; a car at x 0, z 500 gives u 0.5 and v 0.25, so the window starts at 0.4,
        // 0.15.
        const float u = (p.x - min_.x) / span.x, v = (max_.y - p.z) / span.y;
        image->uvRect = Vec4(u - w * 0.5f, v - h * 0.5f, w, h);
    }
    // Dots for what is near, in the minimap's pixels, north up.
    const float scale = sizePixels / viewMetres;
    const float half = sizePixels * 0.5f - 6.0f;
    int used = 0;
    for (ContactMarker* m : ContactMarker::All()) {
        // When the pool is full the remaining markers get no dot: list order decides, not
        // distance.
        if (used >= static_cast<int>(dots.size())) break;
        const MinimapIcon icon = m->minimapIcon();
        if (icon == MinimapIcon::None) continue;
        const Vec3 d = m->transform().position() - p;
        float x = d.x * scale, y = d.z * scale;
        if (std::fabs(x) > half || std::fabs(y) > half) {
            // The run's checkpoint stays on the rim in its direction; anything else far away is left out.
            if (icon != MinimapIcon::Checkpoint) continue;
            // One factor for both axes keeps the direction. At 200 pixels for 400 m, a checkpoint
            // 400 m east and 100 m north lies at 200, 50; half is 94, so k is 0.47 and the dot
            // lands at 94, 23.5.
            const float k = half / std::max(std::fabs(x), std::fabs(y));
            x *= k;
            y *= k;
        }
        UiWidget* dot = dots[static_cast<size_t>(used++)].Get();
        if (!dot) continue;
        dot->transform().SetLocalPosition(Vec3(x, y, 0.0f));
        dot->color = IconColor(icon);
        if (!dot->gameObject().activeSelf()) dot->gameObject().SetActive(true);
    }
    // Slots from shownDots on are already hidden, so only those used last frame and not in this
    // one are switched off.
    for (int i = used; i < shownDots; ++i)
        if (UiWidget* dot = dots[static_cast<size_t>(i)].Get()) dot->gameObject().SetActive(false);
    shownDots = used;
}

void Minimap::Reflect() {
    TypeBuilder<Minimap>("Minimap")
        .Field("mapImage", &Minimap::mapImage)
        .Field("playerArrow", &Minimap::playerArrow)
        .Field("dots", &Minimap::dots)
        .Field("viewMetres", &Minimap::viewMetres)
        .Field("sizePixels", &Minimap::sizePixels)
        .Field("hasMap", &Minimap::hasMap)
        .Field("shownDots", &Minimap::shownDots);
}

}  // namespace dg
