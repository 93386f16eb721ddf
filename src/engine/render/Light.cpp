/*
 * Keeps a light in RenderWorld's list from its enabling until it is disabled or destroyed.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderWorld.h"

namespace dg {

void Light::OnEnable() {
    RenderWorld::Get().lights.Add(this);
}
void Light::OnDisable() {
    RenderWorld::Get().lights.Remove(this);
}
Light::~Light() {
    RenderWorld::Get().lights.Remove(this);
}

}  // namespace dg
