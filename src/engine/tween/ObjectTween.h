#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/tween/Easing.h"

namespace dg {

class GameObject;

enum class TweenSpace { World, Local };
enum class TweenLoop { None, Loop, PingPong };

// Optional settings of a move or a turn. Axes left out keep their value during the tween
// ("move to world y 1.0 only" is {.x = false, .z = false}).
struct TweenOptions {
    Ease ease = kDefaultEase;
    TweenSpace space = TweenSpace::World;
    float delay = 0.0f;
    TweenLoop loop = TweenLoop::None;
    bool ignoreTimeScale = false;  // true: runs in real time, also while the game is paused
    bool x = true;
    bool y = true;
    bool z = true;
};

// The object tween helper: moves and turns scene objects to a target over a time with an easing curve.
// Each object runs at most one move and one turn; a new one replaces the running one of its kind. Tweens
// pause while their object is inactive and end with it. Targets are reached exactly.
class Tween {
  public:
    static void MoveTo(GameObject* object, const Vec3& target, float seconds,
                       const TweenOptions& options = {});
    // Euler angles in degrees; each axis turns the short way round.
    static void RotateTo(GameObject* object, const Vec3& eulerTarget, float seconds,
                         const TweenOptions& options = {});
    // The same with the curve by name; an unknown name is logged and the default curve used.
    static void MoveTo(GameObject* object, const Vec3& target, float seconds, std::string_view ease,
                       TweenSpace space = TweenSpace::World);
    static void RotateTo(GameObject* object, const Vec3& eulerTarget, float seconds, std::string_view ease,
                         TweenSpace space = TweenSpace::World);
    // Ends every tween of the object where it stands.
    static void Stop(GameObject* object);
    static bool IsMoving(const GameObject* object);
    static bool IsRotating(const GameObject* object);
    // A curve by name for the calls above: unknown names are logged and give the default curve.
    static Ease EaseOrDefault(std::string_view name);
};

// Runs the tweens of one object (added by Tween on first use).
class ObjectTweener final : public Component {
  public:
    struct Track {
        bool active = false;
        bool started = false;
        Vec3 from{0.0f};
        Vec3 to{0.0f};
        Vec3 target{0.0f};
        float duration = 0.0f;
        float elapsed = 0.0f;
        float delayLeft = 0.0f;
        bool forward = true;
        TweenOptions options;
    };

    void Update() override;

    Track move;
    Track turn;

  private:
    void Advance(Track& track, bool isTurn, float dt);
    void Apply(const Track& track, bool isTurn, float progress);
    Vec3 Current(const Track& track, bool isTurn) const;
};

}  // namespace dg
