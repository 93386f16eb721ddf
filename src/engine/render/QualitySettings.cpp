#include "engine/render/QualitySettings.h"

#include <algorithm>

namespace dg {
namespace {
int gLevel = 1;
}

int QualitySettings::level() { return gLevel; }
void QualitySettings::SetLevel(int level) { gLevel = std::clamp(level, 0, 2); }
int QualitySettings::shadowMapSize() { return gLevel == 0 ? 1024 : (gLevel == 1 ? 1024 : 2048); }
bool QualitySettings::softShadowsAllowed() { return gLevel >= 2; }
bool QualitySettings::ambientOcclusionAllowed() { return gLevel >= 2; }
float QualitySettings::renderScale() { return gLevel == 0 ? 0.75f : 1.0f; }

}  // namespace dg
