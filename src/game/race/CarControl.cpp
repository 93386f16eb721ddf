/*
 * Passes the input axes to a CarEngine every physics step, using the one on its own object if none
 * was assigned and doing nothing without one.
 */
#include "game/race/CarControl.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/race/CarEngine.h"

namespace dg {

void CarControl::Awake() {
    if (!car) car = GetComponent<CarEngine>();
}

void CarControl::FixedUpdate() {
    CarEngine* c = car.Get();
    if (!c) return;
    const float h = Input::GetAxis(InputAxis::Horizontal);
    const float v = Input::GetAxis(InputAxis::Vertical);
    const float jump = Input::GetAxis(InputAxis::Jump);
    c->GetInput(h, v, v, jump);
}

}  // namespace dg
