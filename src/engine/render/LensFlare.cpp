#include "engine/render/LensFlare.h"

#include "engine/render/RenderWorld.h"

namespace dg {

void LensFlare::OnEnable() {
    RenderWorld::Get().lensFlares.Add(this);
}
void LensFlare::OnDisable() {
    RenderWorld::Get().lensFlares.Remove(this);
    visibility_ = 0.0f;
}
LensFlare::~LensFlare() {
    RenderWorld::Get().lensFlares.Remove(this);
}

}  // namespace dg
