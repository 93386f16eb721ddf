#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dg {

class ContactMarker;

// The player's car's contact layer, on the car's body object: it gathers the trigger enters and exits of
// all the car's colliders per marker object during the physics steps and, once they are over, calls each
// marker once per entry and once per exit. A hit of the car's body against something solid (not the ground
// under it) goes to MenuController::CarHit.
class CarContactLayer : public Component {
  public:
    // Hits softer than this closing speed (m/s) along the contact are scrapes, not crashes.
    float hitSpeed = 2.0f;
    int hits = 0;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;
    void Update() override;
    static void Reflect();

    // How many of the car's colliders touch the marker now (0 when it is not being touched).
    int TouchCount(const ContactMarker* marker) const;

  private:
    struct Touch {
        Ref<ContactMarker> marker;
        int colliders = 0;
    };
    struct Pending {
        Ref<ContactMarker> marker;
        bool enter = true;
    };
    static constexpr int kMaxTouches = 32;
    static constexpr int kMaxPending = 32;
    Touch* Find(const ContactMarker* marker);
    void Queue(ContactMarker* marker, bool enter);

    std::array<Touch, kMaxTouches> touches_{};
    std::array<Pending, kMaxPending> pending_{};
    int pendingCount_ = 0;
    bool hitPending_ = false;
};

}  // namespace dg
