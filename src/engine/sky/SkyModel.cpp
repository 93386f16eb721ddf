#include "engine/sky/SkyModel.h"

#include <algorithm>
#include <cmath>

namespace dg {
namespace {

Color Mix(const Color& a, const Color& b, float t) {
    return Color::Lerp(a, b, std::clamp(t, 0.0f, 1.0f));
}

float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

float WrapHour(float hour) {
    if (!std::isfinite(hour)) return 0.0f;
    float h = std::fmod(hour, 24.0f);
    if (h < 0.0f) h += 24.0f;
    return h >= 24.0f ? 0.0f : h;
}

SkyState EvaluateSky(float hour, float northYaw, float maxElevation) {
    SkyState s;
    const float h = WrapHour(hour);
    // The sun goes round once a day: rising at 6 in the east, highest at 12, setting at 18 in the west.
    const float angle = (h - 6.0f) / 12.0f * kPi;  // 0 at sunrise, pi at sunset
    const float tilt = std::clamp(maxElevation, 5.0f, 90.0f) * kDeg2Rad;
    // Towards the sun: east (+X) at dawn, up and south (-Z) at noon, west at dusk.
    Vec3 toSun(std::cos(angle), std::sin(angle) * std::sin(tilt), -std::sin(angle) * std::cos(tilt));
    const float yaw = northYaw * kDeg2Rad;
    toSun = Vec3(toSun.x * std::cos(yaw) + toSun.z * std::sin(yaw), toSun.y,
                 -toSun.x * std::sin(yaw) + toSun.z * std::cos(yaw));
    toSun = glm::normalize(toSun);
    s.sunElevation = std::asin(std::clamp(toSun.y, -1.0f, 1.0f)) * kRad2Deg;
    const float e = s.sunElevation;

    // Evening runs in stages as the sun sinks: golden light while it is low, sunset colours on the
    // horizon as it sets, a blue afterglow that fades until it stands 18 degrees below (when the sky is
    // as dark as it gets), and the moon and stars coming through the afterglow.
    const float day = Smooth(-6.0f, 16.0f, e);
    const float twilight = Smooth(-18.0f, -4.0f, e);
    const float golden = Smooth(-7.0f, 1.0f, e) * (1.0f - Smooth(5.0f, 22.0f, e));
    const float night = 1.0f - Smooth(-16.0f, -6.0f, e);

    if (e > -4.0f) {
        s.sunDirection = -toSun;
    } else {
        // At night the light is the moon's: high, from the opposite side of the sky.
        Vec3 moon = glm::normalize(Vec3(-toSun.x, std::max(0.5f, -toSun.y), -toSun.z));
        s.sunDirection = -moon;
    }
    const Color noonSun(1.0f, 0.97f, 0.90f, 1.0f);
    const Color lowSun(1.0f, 0.55f, 0.28f, 1.0f);
    const Color moon(0.55f, 0.65f, 0.9f, 1.0f);
    const Color sunC = Mix(noonSun, lowSun, golden);
    s.sunColor = Mix(moon, sunC, Smooth(-4.0f, 0.5f, e));
    s.sunIntensity = e > -4.0f ? 1.15f * Smooth(-4.0f, 12.0f, e) + 0.02f : 0.18f * night;

    const Color dayTop(0.20f, 0.42f, 0.80f, 1.0f), dayHorizon(0.68f, 0.80f, 0.93f, 1.0f);
    const Color duskTop(0.24f, 0.26f, 0.50f, 1.0f), duskHorizon(0.98f, 0.52f, 0.26f, 1.0f);
    const Color glowTop(0.07f, 0.10f, 0.27f, 1.0f), glowHorizon(0.34f, 0.25f, 0.38f, 1.0f);
    const Color nightTop(0.01f, 0.015f, 0.04f, 1.0f), nightHorizon(0.05f, 0.07f, 0.13f, 1.0f);
    Color top = Mix(Mix(nightTop, glowTop, twilight), dayTop, day);
    Color horizon = Mix(Mix(nightHorizon, glowHorizon, twilight), dayHorizon, day);
    top = Mix(top, duskTop, golden * 0.55f);
    horizon = Mix(horizon, duskHorizon, golden * 0.85f);
    s.skyTop = top;
    s.skyHorizon = horizon;
    s.fog = Mix(horizon, top, 0.25f);

    const Color dayAmbient(0.46f, 0.50f, 0.56f, 1.0f), glowAmbient(0.20f, 0.20f, 0.30f, 1.0f),
        nightAmbient(0.07f, 0.08f, 0.13f, 1.0f);
    s.ambient = Mix(Mix(nightAmbient, glowAmbient, twilight), dayAmbient, day);
    s.ambient = Mix(s.ambient, Color(0.52f, 0.38f, 0.34f, 1.0f), golden * 0.4f);
    s.stars = night;
    return s;
}

}  // namespace dg
