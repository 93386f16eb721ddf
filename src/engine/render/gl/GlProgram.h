#pragma once

#include <GLES3/gl3.h>

#include <string>

namespace dg {

// A linked GL program and the locations of the uniforms the renderer sets (-1 when the program does not
// use one). Locations are looked up once, when the program is linked.
struct GlProgram {
    GLuint id = 0;
    // Surfaces.
    GLint model = -1, viewProj = -1, normalMatrix = -1, shadowMatrix = -1, mainST = -1, mainFlip = -1;
    GLint projMatrix = -1, projForward = -1;
    GLint mainTex = -1, overlayTex = -1, shadowMap = -1;
    GLint color = -1, overlayColor = -1, emission = -1, gloss = -1, reflGloss = -1, metallic = -1,
          intensity = -1, alpha = -1;
    GLint cameraPos = -1, sunDir = -1, sunColor = -1, ambient = -1, skyTop = -1, skyHorizon = -1,
          skyGround = -1;
    GLint reflection = -1, shadowStrength = -1, shadowSoft = -1, shadowTexel = -1;
    GLint lightPos = -1, lightColor = -1, lightDir = -1, lightCount = -1, fog = -1, fogColor = -1;
    // Others.
    GLint mvp = -1, invViewProj = -1, sunVisible = -1, stars = -1, tint = -1, additive = -1;
    GLint screen = -1, flip = -1, source = -1, step = -1, depth = -1, texel = -1, clip = -1, radius = -1;
    GLint worldRadius = -1, ao = -1, useAo = -1, projInfo = -1;

    // Compiles and links; on failure returns false with the compiler's message in `error`.
    bool Build(const char* vertex, const char* fragment, const std::string& defines, std::string& error);
    void Destroy();
};

}  // namespace dg
