/*
 * Keeps a scene's light and sky in step with an hour of the day. Update moves the hour on and
 * calls Apply, which takes one SkyState from EvaluateSky and writes it to the sun light and the
 * active RenderSettings. Controllers enter a shared list in OnEnable and leave it in OnDisable or
 * on destruction, and current searches that list.
 */
#include "engine/sky/SkyController.h"
#include "engine/sky/SkyTypes.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace dg {
namespace {
std::vector<SkyController*>& Active() {
    static std::vector<SkyController*> v;
    return v;
}
// Half-open range that may run past midnight. Night from 18.75 to 5.25 has from > to, so 23 passes
// the first test, 3 the second, and 12 neither.
bool InRange(float h, float from, float to) {
    return from <= to ? (h >= from && h < to) : (h >= from || h < to);
}
}  // namespace

void SkyController::SetHour(float h) {
    hour = WrapHour(h);
    // A disabled controller just stores the hour; OnEnable applies it later.
    if (isActiveAndEnabled()) Apply();
}

bool SkyController::IsDay() const {
    return InRange(WrapHour(hour), dayStart, duskStart);
}
bool SkyController::IsNight() const {
    return InRange(WrapHour(hour), nightStart, dawnStart);
}
bool SkyController::IsDawn() const {
    return InRange(WrapHour(hour), dawnStart, dayStart);
}
bool SkyController::IsDusk() const {
    return InRange(WrapHour(hour), duskStart, nightStart);
}

SkyState SkyController::state() const {
    return EvaluateSky(hour, northYaw, maxElevation);
}

void SkyController::Apply() {
    const SkyState s = state();
    if (Light* l = sun.Get()) {
        const Vec3 d = glm::normalize(s.sunDirection);
        // A look rotation needs an up vector that is not parallel to the direction, so a nearly
        // vertical light uses +z instead.
        l->transform().SetRotation(
            glm::quatLookAtLH(d, std::abs(d.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0)));
        l->color = s.sunColor;
        l->intensity = s.sunIntensity;
    }
    // Without a current engine the light is still updated, but the render settings are left alone.
    if (!Engine::TryCurrent()) return;
    RenderSettings& r = RenderSettings::Active();
    r.ambientLight = s.ambient;
    r.skyTopColor = s.skyTop;
    r.skyHorizonColor = s.skyHorizon;
    r.starsIntensity = s.stars;
    if (driveFog) r.fogColor = s.fog;
    if (Light* l = sun.Get()) r.sun = l;
}

SkyController* SkyController::current() {
    for (SkyController* s : Active())
        if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

void SkyController::Awake() {
    hour = WrapHour(hour);
    if (!sun) {
        // Adopt a light on the same object, as a sky prefab that carries its sun would.
        if (Light* l = GetComponent<Light>()) sun = l;
    }
}

void SkyController::OnEnable() {
    auto& v = Active();
    // The search keeps a controller from being listed twice.
    if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
    Apply();
}

void SkyController::OnDisable() {
    std::erase(Active(), this);
}
SkyController::~SkyController() {
    // Erasing here as well means the list cannot keep a pointer to a destroyed controller.
    std::erase(Active(), this);
}

void SkyController::Update() {
    // Wrapping carries the clock over midnight: 23.9 plus 0.2 gives 0.1.
    if (hoursPerSecond != 0.0f) hour = WrapHour(hour + hoursPerSecond * Time::deltaTime());
    Apply();
}

void SkyController::Reflect() {
    // Instantiate copies registered fields, so a field missing here would not carry over to
    // copies.
    TypeBuilder<SkyController>("SkyController")
        .Field("hour", &SkyController::hour)
        .Field("hoursPerSecond", &SkyController::hoursPerSecond)
        .Field("sun", &SkyController::sun)
        .Field("northYaw", &SkyController::northYaw)
        .Field("maxElevation", &SkyController::maxElevation)
        .Field("dawnStart", &SkyController::dawnStart)
        .Field("dayStart", &SkyController::dayStart)
        .Field("duskStart", &SkyController::duskStart)
        .Field("nightStart", &SkyController::nightStart)
        .Field("driveFog", &SkyController::driveFog)
        .Operation("SetHour", &SkyController::SetHour)
        .Operation("IsDay", &SkyController::IsDay)
        .Operation("IsNight", &SkyController::IsNight);
}

void RegisterSkyTypes() {
    SkyController::Reflect();
}

}  // namespace dg
