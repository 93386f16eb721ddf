#include "engine/render/QualitySettings.h"

#include <algorithm>

namespace dg {
namespace {
int gLevel = 1;
}

int QualitySettings::level() {
    return gLevel;
}
void QualitySettings::SetLevel(int level) {
    gLevel = std::clamp(level, 0, 2);
}
int QualitySettings::shadowMapSize() {
    return gLevel == 0 ? 512 : (gLevel == 1 ? 1024 : 2048);
}
bool QualitySettings::softShadowsAllowed() {
    return gLevel >= 2;
}
bool QualitySettings::ambientOcclusionAllowed() {
    return gLevel >= 2;
}
// Drawing smaller and scaling up costs more than it saves on the software renderer: always full size.
float QualitySettings::renderScale() {
    return 1.0f;
}
float QualitySettings::shadowDistance() {
    return gLevel == 0 ? 40.0f : (gLevel == 1 ? 60.0f : 90.0f);
}
bool QualitySettings::pointLightsAllowed() {
    return gLevel >= 1;
}

}  // namespace dg
