#pragma once

namespace dg {

// The graphics level: 0 low, 1 medium, 2 high. It scales the shadow map, the soft-shadow filter, ambient
// occlusion and the picture's resolution; the game sets it from the player's settings.
class QualitySettings {
public:
    static int level();
    // Clamped to 0 ... 2.
    static void SetLevel(int level);

    // What the level means for the renderer.
    static int shadowMapSize();
    static bool softShadowsAllowed();
    static bool ambientOcclusionAllowed();
    // Share of the window's resolution the 3D view is drawn at.
    static float renderScale();
};

}  // namespace dg
