#include "app/script/DriveCommands.h"

#include <charconv>
#include <cmath>
#include <ostream>
#include <string>

#include "app/script/ScriptCommands.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/math/Math.h"
#include "engine/ui/UiScripting.h"
#include "engine/vehicle/VehicleController.h"
#include "game/core/TheManager.h"

namespace dg {
namespace {

using Args = ScriptCommands::Args;

float Number(const std::string& s) {
    float v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) throw ScriptError("'" + s + "' is not a number");
    return v;
}

void Keys(bool gas, bool brake, bool left, bool right) {
    Input::SetKey(Key::W, gas);
    Input::SetKey(Key::S, brake);
    Input::SetKey(Key::A, left);
    Input::SetKey(Key::D, right);
}

// Signed angle in degrees from the car's heading to the target, on the ground; positive to the right.
float AngleTo(const Transform& car, const Vec3& target) {
    const Vec3 f = car.forward();
    const Vec3 d = target - car.position();
    const float heading = std::atan2(f.x, f.z);
    const float wanted = std::atan2(d.x, d.z);
    float a = (wanted - heading) * kRad2Deg;
    while (a > 180.0f)
        a -= 360.0f;
    while (a < -180.0f)
        a += 360.0f;
    return a;
}

// drive toward OBJECT SECONDS [KMH]: the player's keys, pressed every frame as a steady driver would, steer
// the car at the object (wherever it moves) and hold about KMH, slowing for sharp turns. Ends after SECONDS,
// or as soon as the object is switched off or gone; lets go of the keys it pressed.
void DriveCommand(ScriptContext& ctx, const Args& a) {
    if ((a.size() != 3 && a.size() != 4) || a[0] != "toward")
        throw ScriptError("usage: drive toward OBJECT SECONDS [KMH]");
    std::string error;
    Ref<GameObject> target = UiScripting::FindWidget(a[1], error);
    if (!target) throw ScriptError(error);
    const float seconds = Number(a[2]);
    if (!(seconds >= 0.0f) || seconds > 3600.0f) throw ScriptError("a drive lasts 0 to 3600 seconds");
    const float cruise = a.size() == 4 ? Number(a[3]) : 50.0f;
    if (!(cruise > 0.0f)) throw ScriptError("a speed must be above 0");
    const int frames = static_cast<int>(std::ceil(seconds / ctx.frameTime));
    int driven = 0;
    for (; driven < frames; ++driven) {
        const GameObject* t = target.Get();
        const GameObject* car = TheManager::carObject.Get();
        if (!t || !t->activeInHierarchy() || !car) break;
        const VehicleController* vc = TheManager::drivo_controller.Get();
        const float kmh = vc ? vc->speed : 0.0f;
        const float angle = AngleTo(car->transform(), t->transform().position());
        const float sharp = std::fabs(angle);
        // Slow for a turn in proportion to how far the target lies off the nose.
        const float wanted = sharp > 60.0f ? 15.0f : sharp > 25.0f ? std::min(cruise, 25.0f) : cruise;
        const float dead = 3.0f;
        Keys(kmh<wanted, kmh> wanted + 8.0f && kmh > 12.0f, angle<-dead, angle> dead);
        ctx.Frames(1);
    }
    Keys(false, false, false, false);
    ctx.out << "drove " << driven * ctx.frameTime << " s toward " << a[1] << "\n";
}

}  // namespace

void RegisterDriveCommands() {
    ScriptCommands::Register("drive", DriveCommand);
}

}  // namespace dg
