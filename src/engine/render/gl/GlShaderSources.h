#pragma once

namespace dg::glsl {

// GLSL ES 3.00 sources of the GL renderer's programs. Surface programs are built from one vertex and one
// fragment source with a few #defines per shader kind.
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kSpriteVertex;  // particles, flares, UI: position, uv, colour
extern const char* const kParticleFragment;
extern const char* const kFlareFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
extern const char* const kFullscreenVertex;
extern const char* const kBlitFragment;
extern const char* const kBlurFragment;
extern const char* const kAoFragment;
extern const char* const kCompositeFragment;
extern const char* const kOccluderFragment;

}  // namespace dg::glsl
