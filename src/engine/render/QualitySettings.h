#pragma once

namespace dg {

// The graphics level: 0 low, 1 medium, 2 high. It scales the shadow map and its reach, the soft-shadow
// filter, point lights and ambient occlusion; the game sets it from the player's settings.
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
    // How far from the camera the sun's shadows reach (metres).
    static float shadowDistance();
    // Whether point and spot lights light surfaces (the sun and ambient light always do).
    static bool pointLightsAllowed();
};

}  // namespace dg
