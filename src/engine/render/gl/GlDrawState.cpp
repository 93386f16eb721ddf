/*
 * Turns a program choice, a material and an object's matrix into GL state, then issues the draw
 * call. Passes pick a program through Use or UseSurface, and both end in UseSlot, which builds the
 * variant if needed, makes it current and uploads the values in g_ once per pass. SetMaterial and
 * SetObject come after that, because glUniform calls write to whichever program is current.
 * GatherLights has to run before UseSurface and SetObject: its count helps pick the variant and
 * its arrays are what SetObject uploads. Some of the built-in textures made here serve as
 * fallbacks when a material has no image.
 */
#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlPassUtil.h"
#include "engine/render/gl/GlShaderSources.h"

namespace dg {
namespace {

// `rgba` must hold w * h * 4 bytes, since GL reads that many through the bare pointer. The caller
// owns the returned name, and the texture stays bound to the active unit.
GLuint MakeTexture(int w, int h, const std::vector<uint8_t>& rgba, bool mipmaps) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    // GL's default minifying filter expects a full mip chain. A texture with level 0 alone would
    // count as incomplete under it, so the plain linear filter is set in that case.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps linear filtering at one border from blending in texels of the opposite one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

// A radial image: `shape(r)` gives the alpha at distance r (0 centre ... 1 edge).
template <class F>
GLuint RadialTexture(int size, F shape, bool noisy = false) {
    std::vector<uint8_t> px(static_cast<size_t>(size * size) * 4);
    // The seed is fixed, so the noise is the same on every run.
    uint32_t seed = 1234567u;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples at pixel centres, mapped to -1 ... 1: with size 64, x = 0 gives -0.984 and x
            // = 63 gives 0.984. The corners lie about 1.4 from the centre, so `shape` must also
            // cope with r above 1.
            const float fx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float fy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            float a = shape(std::sqrt(fx * fx + fy * fy));
            if (noisy) {
                // Unsigned overflow wraps by definition, which this generator relies on. The shift
                // drops the low 8 bits, the least random ones, and the remaining 24 divided by
                // 2^24 give n from 0 up to but not including 1.
                seed = seed * 1664525u + 1013904223u;
                const float n = static_cast<float>(seed >> 8) / 16777216.0f;
                const float swirl =
                    0.75f + 0.25f * std::sin(fx * 7.0f + fy * 5.0f) * std::cos(fy * 6.0f - fx * 3.0f);
                // The swirl lies in 0.5 ... 1 and the noise factor in 0.85 ... 1, so together they
                // can only dim the shape, to no less than 0.425 of its alpha.
                a *= swirl * (0.85f + 0.15f * n);
            }
            const size_t i =
                (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4;
            // Colour is white even where alpha is zero, so filtering and mipmaps bring no dark
            // fringe into the soft edge.
            px[i] = px[i + 1] = px[i + 2] = 255;
            // The clamp must come before the cast, as converting a float outside the byte's range
            // is undefined. The cast truncates: 0.5 becomes 127.
            px[i + 3] = static_cast<uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f);
        }
    return MakeTexture(size, size, px, true);
}

// Eases from 0 at `a` to 1 at `b` with a flat slope at both ends. `a` and `b` must differ, or the
// division has no meaning. Smoothstep(0.35, 1, 0.675) has t = 0.5 and gives 0.5.
float Smoothstep(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The sources and defines of one base program. Each line in `defines` ends in a newline because
// Bind appends further lines straight after it.
struct ProgramDesc {
    const char* vs;
    const char* fs;
    const char* defines;
    bool surface;  // takes the shadow, light and fog variants
};
// The table is indexed directly by program number, so its rows must stand in the order of the Prog
// values, and a new program needs its row at the matching place.
const ProgramDesc& ProgramOf(int prog) {
    static const ProgramDesc specs[] = {
        {glsl::kSurfaceVertex, glsl::kSurfaceFragment, "", true},
        {glsl::kSurfaceVertex, glsl::kSurfaceFragment, "#define CARPAINT\n", true},
        {glsl::kSurfaceVertex, glsl::kSurfaceFragment, "#define BRAKELIGHT\n", true},
        {glsl::kSurfaceVertex, glsl::kSurfaceFragment, "#define DIFFUSE\n", true},
        {glsl::kSurfaceVertex, glsl::kSurfaceFragment, "#define SELFILLUM\n", true},
        {glsl::kSurfaceVertex, glsl::kSurfaceFragment, "#define UNLIT\n", true},
        {glsl::kSurfaceVertex, glsl::kSurfaceFragment, "#define GLASS\n", true},
        {glsl::kSurfaceVertex, glsl::kSurfaceFragment, "#define PROJECTOR\n", false},
        {glsl::kSurfaceVertex, glsl::kSurfaceFragment, "#define PROJECTOR\n#define PROJECTOR_LIGHT\n", false},
        {glsl::kSurfaceVertex, glsl::kSurfaceFragment, "#define SKIDMARK\n", true},
        {glsl::kDepthVertex, glsl::kDepthFragment, "", false},
        {glsl::kSkyVertex, glsl::kSkyFragment, "", false},
        {glsl::kSkyVertex, glsl::kSkyFragment, "#define STARS\n", false},
        {glsl::kSpriteVertex, glsl::kParticleFragment, "", false},
        {glsl::kSpriteVertex, glsl::kFlareFragment, "", false},
        {glsl::kUiVertex, glsl::kUiFragment, "", false},
        {glsl::kFullscreenVertex, glsl::kBlitFragment, "", false},
        {glsl::kFullscreenVertex, glsl::kBlurFragment, "", false},
        {glsl::kFullscreenVertex, glsl::kAoFragment, "", false},
        {glsl::kFullscreenVertex, glsl::kCompositeFragment, "", false},
        {glsl::kSpriteVertex, glsl::kOccluderFragment, "", false},
    };
    return specs[prog];
}

}  // namespace

// Each program owns kVariants consecutive slots in programs_, the plain variant first. An
// exception from Bind passes through to the caller.
void GlRenderer::BuildPrograms() {
    // The plain variant of every program now (a broken shader shows at once); other variants on demand.
    for (int p = 0; p < kProgCount; ++p)
        Bind(programs_[static_cast<size_t>(p * kVariants)], p * kVariants);
    // Unbinding and resetting current_ belong together: otherwise UseSlot would take the program
    // as still bound and skip glUseProgram.
    glUseProgram(0);
    current_ = -1;
}

// Builds the program on first use and returns it; making it current is left to UseSlot. The slot
// number alone tells which sources and defines to use, so `prog` must be the entry of programs_ at
// `slot`. A failed build throws with the compiler's message.
const GlProgram& GlRenderer::Bind(GlProgram& prog, int slot) {
    if (!prog.id) {
        // Undoes the sum made in UseSurface. Variant 7, for instance, is 7 / 4 = 1 for SHADOWS,
        // with bit 2 set for POINT_LIGHTS and bit 1 set for FOG.
        const int base = slot / kVariants, variant = slot % kVariants % kInstancedVariant;
        const ProgramDesc& desc = ProgramOf(base);
        std::string defines = desc.defines;
        if (slot % kVariants >= kInstancedVariant) defines += "#define INSTANCED\n";
        if (desc.surface) {
            defines += "#define SHADOWS " + std::to_string(variant / 4) + "\n";
            if (variant & 2) defines += "#define POINT_LIGHTS\n";
            if (variant & 1) defines += "#define FOG\n";
        } else {
            // The projector programs share the surface sources without taking their variants, so
            // SHADOWS still needs a value here.
            defines += "#define SHADOWS 0\n";
        }
        std::string error;
        if (!prog.Build(desc.vs, desc.fs, defines, error))
            throw std::runtime_error("The renderer's shader " + std::to_string(base) +
                                     " does not build: " + error);
        // Forgets the cached program after a build, so that UseSlot calls glUseProgram whatever
        // the build left bound.
        current_ = -1;
    }
    return prog;
}

// Every radial shape below reaches zero at r = 1 and stays there, so the corners of the square
// image are fully clear.
void GlRenderer::MakeBuiltinTextures() {
    whiteTex_ = MakeTexture(1, 1, {255, 255, 255, 255}, false);
    blackTex_ = MakeTexture(1, 1, {0, 0, 0, 255}, false);
    puffTex_ = RadialTexture(
        64, [](float r) { return std::pow(std::max(0.0f, 1.0f - r), 1.6f); }, true);
    sparkTex_ = RadialTexture(32, [](float r) { return std::pow(std::max(0.0f, 1.0f - r), 2.5f); });
    // A narrow core plus a wider, weaker halo. The centre sums to 1.6 and is held to 1; at r = 0.5
    // the core gives 0.016 and the halo 0.106.
    glowTex_ = RadialTexture(128, [](float r) {
        const float core = std::pow(std::max(0.0f, 1.0f - r), 6.0f);
        const float halo = std::pow(std::max(0.0f, 1.0f - r), 2.5f) * 0.6f;
        return std::min(1.0f, core + halo);
    });
    // Rises from 0.55 to 0.8, holds until 0.85 and falls to nothing at 1, over a faint fill that
    // is 0.15 at the centre. At r = 0.8 the alpha is 0.8 + 0.03 = 0.83.
    ringTex_ = RadialTexture(64, [](float r) {
        return Smoothstep(0.55f, 0.8f, r) * (1.0f - Smoothstep(0.85f, 1.0f, r)) * 0.8f +
               0.15f * std::max(0.0f, 1.0f - r);
    });
    blobTex_ = RadialTexture(64, [](float r) { return 1.0f - Smoothstep(0.35f, 1.0f, r); });
}

// Picks the variant without shadows, point lights or fog, whatever g_ says.
const GlProgram& GlRenderer::Use(Prog p, bool instanced) {
    return UseSlot(p * kVariants + (instanced ? kInstancedVariant : 0));
}

// `lights` should come from a GatherLights call for the same object. Shadow mode 1 with lights and
// no fog gives variant 4 + 2 = 6. Programs that take no variants go through Use, since Bind would
// otherwise build the same program again under several slots.
const GlProgram& GlRenderer::UseSurface(Prog p, bool lights, bool instanced) {
    if (!ProgramOf(p).surface) return Use(p, instanced);
    const int variant = g_.shadowMode * 4 + (lights ? 2 : 0) + (g_.fog.x > 0.5f ? 1 : 0) +
                        (instanced ? kInstancedVariant : 0);
    return UseSlot(p * kVariants + variant);
}

// current_ mirrors GL's bound program to save repeated glUseProgram calls, so code that binds a
// program by other means must set current_ to -1.
const GlProgram& GlRenderer::UseSlot(int slot) {
    const GlProgram& prog = Bind(programs_[static_cast<size_t>(slot)], slot);
    if (current_ != slot) {
        glUseProgram(prog.id);
        current_ = slot;
    }
    // Uniform values stay with their program, so one upload per pass is enough. This holds only if
    // passStamp_ changes whenever g_ does; otherwise programs already stamped keep the old values.
    if (programStamp_[static_cast<size_t>(slot)] == passStamp_) return prog;
    programStamp_[static_cast<size_t>(slot)] = passStamp_;
    // The pass's shared values, once per program per pass.
    if (prog.viewProj >= 0) glUniformMatrix4fv(prog.viewProj, 1, GL_FALSE, &g_.viewProj[0][0]);
    // A location of -1 means the linked program has no such active uniform, which differs from
    // variant to variant.
    if (prog.cameraPos >= 0) glUniform3fv(prog.cameraPos, 1, &g_.cameraPos[0]);
    if (prog.sunDir >= 0) glUniform3fv(prog.sunDir, 1, &g_.sunDir[0]);
    if (prog.sunColor >= 0) glUniform3fv(prog.sunColor, 1, &g_.sunColor[0]);
    if (prog.ambient >= 0) glUniform3fv(prog.ambient, 1, &g_.ambient[0]);
    if (prog.skyTop >= 0) glUniform3fv(prog.skyTop, 1, &g_.skyTop[0]);
    if (prog.skyHorizon >= 0) glUniform3fv(prog.skyHorizon, 1, &g_.skyHorizon[0]);
    if (prog.skyGround >= 0) glUniform3fv(prog.skyGround, 1, &g_.skyGround[0]);
    if (prog.reflection >= 0) glUniform1f(prog.reflection, g_.reflection);
    if (prog.fog >= 0) glUniform4fv(prog.fog, 1, &g_.fog[0]);
    if (prog.fogColor >= 0) glUniform3fv(prog.fogColor, 1, &g_.fogColor[0]);
    if (prog.shadowMatrix >= 0) glUniformMatrix4fv(prog.shadowMatrix, 1, GL_FALSE, &g_.shadowMatrix[0][0]);
    if (prog.shadowStrength >= 0) glUniform1f(prog.shadowStrength, g_.shadowStrength);
    if (prog.shadowSoft >= 0) glUniform1f(prog.shadowSoft, g_.shadowSoft);
    if (prog.shadowTexel >= 0) {
        // One texel in texture coordinates: a map of 2048 gives 1 / 2048. With no shadow map the
        // size may be 0, and the check avoids dividing by it.
        const float t = shadowSize_ > 0 ? 1.0f / static_cast<float>(shadowSize_) : 0.0f;
        glUniform2f(prog.shadowTexel, t, t);
    }
    if (prog.stars >= 0) glUniform1f(prog.stars, g_.stars);
    // The matrix is inverted only for programs that read the result.
    if (prog.invViewProj >= 0) {
        const Mat4 inv = glm::inverse(g_.viewProj);
        glUniformMatrix4fv(prog.invViewProj, 1, GL_FALSE, &inv[0][0]);
    }
    return prog;
}

// The switch has no default, so a compiler can warn when a new ShaderKind lacks a case; the return
// after it catches such values at run time.
GlRenderer::Prog GlRenderer::ProgramFor(const Material& m) const {
    switch (m.shader().kind()) {
        case ShaderKind::Lit:
            return kStandard;
        case ShaderKind::CarPaint:
            return kCarPaint;
        case ShaderKind::BrakeLight:
            return kBrakeLight;
        case ShaderKind::Diffuse:
            return kDiffuse;
        case ShaderKind::SelfIllumDiffuse:
            return kSelfIllum;
        case ShaderKind::Glass:
            return kGlass;
        case ShaderKind::ProjectorShadow:
            return kProjShadow;
        case ShaderKind::ProjectorLight:
            return kProjLight;
        case ShaderKind::Skidmark:
            return kSkid;
        case ShaderKind::Unlit:
        case ShaderKind::UI:
        case ShaderKind::ParticleAlpha:
        case ShaderKind::ParticleAdditive:
            return kUnlit;
    }
    return kStandard;
}

// Leaves `unit` active, so a later bare glBindTexture acts on that unit.
void GlRenderer::BindTexture(int unit, GLuint name) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, name);
}

// `flipped` is optional and is written on every path, so the caller gets false, not a stale value,
// when the fallback is used.
GLuint GlRenderer::TextureOf(const Texture* t, GLuint fallback, bool* flipped) {
    if (flipped) *flipped = false;
    if (!t) return fallback;
    if (flipped) *flipped = t->isRenderTarget();
    return uploader_.TextureName(*t);
}

// `p` must be current. Unit 0 takes the main image and unit 1 the overlay, which is bound only for
// programs that sample it.
void GlRenderer::SetMaterial(const GlProgram& p, const Material& m) {
    const Color c = m.color();
    if (p.color >= 0) glUniform4f(p.color, c.r, c.g, c.b, c.a);
    bool flipped = false;
    const ShaderKind kind = m.shader().kind();
    // Projector materials keep their image under another property and fall back to the round blob
    // instead of plain white.
    const bool projector = kind == ShaderKind::ProjectorShadow || kind == ShaderKind::ProjectorLight;
    const Texture* main = m.PeekTexture(projector ? kPropShadowTex : kPropMainTex);
    BindTexture(0, TextureOf(main, projector ? blobTex_ : whiteTex_, &flipped));
    if (p.mainFlip >= 0) glUniform1f(p.mainFlip, flipped ? 1.0f : 0.0f);
    if (p.mainST >= 0) {
        const Vec4 st = m.GetVector(kPropMainTexScale);
        glUniform4f(p.mainST, st.x, st.y, st.z, st.w);
    }
    if (p.overlayTex >= 0) {
        BindTexture(1, TextureOf(m.PeekTexture(kPropOverlayMainTex), blackTex_));
        const Color o = m.GetColor(kPropOverlayColor);
        // Without a vinyl image the overlay stays off whatever its tint.
        const float a = m.PeekTexture(kPropOverlayMainTex) ? o.a : 0.0f;
        glUniform4f(p.overlayColor, o.r, o.g, o.b, a);
    }
    if (p.gloss >= 0) glUniform1f(p.gloss, m.GetFloat(kPropGlossiness));
    if (p.reflGloss >= 0) glUniform1f(p.reflGloss, m.GetFloat(kPropReflectionGlossiness));
    if (p.metallic >= 0) glUniform1f(p.metallic, m.GetFloat(kPropMetallic));
    if (p.intensity >= 0) glUniform1f(p.intensity, m.GetFloat(kPropIntensity));
    if (p.alpha >= 0) glUniform1f(p.alpha, m.GetFloat(kPropAlpha));
    // A shader without an emission property sends black, which also replaces what the previous
    // material left in the uniform.
    if (p.emission >= 0) {
        const Color e =
            m.shader().FindProperty(kPropEmissionColor) ? m.GetColor(kPropEmissionColor) : Color::Black();
        glUniform3f(p.emission, e.r, e.g, e.b);
    }
}

// Keeps the first four lights in pointLights_ order that reach the box, so that order decides
// which are dropped when more do. The result stays in lightCount_ and the light arrays until the
// next call.
int GlRenderer::GatherLights(const Bounds& worldBounds) {
    lightCount_ = 0;
    for (const Light* l : pointLights_) {
        if (lightCount_ == 4) break;
        const Vec3 lp = l->transform().position();
        // Clamping the light's position to the box gives the box's nearest point. A light at x = 5
        // beside a box spanning 0 ... 2 gets x = 2, a distance of 3; a light inside gets its own
        // position and distance 0.
        const Vec3 closest = glm::clamp(lp, worldBounds.min, worldBounds.max);
        if (glm::length(closest - lp) > l->range) continue;
        // A spot (a headlight) lights nothing outside its cone: a box wholly outside, seen as its bounding
        // sphere, does without the light and takes the cheaper program.
        if (l->type == LightType::Spot) {
            const Vec3 d = worldBounds.center() - lp;
            const float dist = glm::length(d);
            const float radius = glm::length(worldBounds.extents());
            // From inside the sphere it can be seen in any direction, so the light is kept. The
            // test also rules out dividing by a zero distance.
            if (dist > radius) {
                // Rounding can push the dot product just past 1, where acos would return NaN; the
                // clamp prevents that.
                const float axis =
                    std::acos(std::clamp(glm::dot(d / dist, l->transform().forward()), -1.0f, 1.0f));
                // The angle the sphere covers to each side of its centre. Radius 1 at distance 2
                // covers 30 degrees, so a spot of 60 degrees skips the box once its centre is more
                // than 30 + 30 = 60 degrees off the axis.
                const float spread = std::asin(std::min(1.0f, radius / dist));
                if (axis - spread > l->spotAngle * 0.5f * kDeg2Rad) continue;
            }
        }
        lightPos_[lightCount_] = Vec4(lp, std::max(0.01f, l->range));
        // A spot stores the cosine of its half angle, 0.866 for 60 degrees. Other lights store -2,
        // below any cosine, so no direction can fall outside their cutoff.
        const float cutoff = l->type == LightType::Spot ? std::cos(l->spotAngle * 0.5f * kDeg2Rad) : -2.0f;
        lightColor_[lightCount_] = Vec4(Rgb(l->color) * l->intensity, cutoff);
        lightDir_[lightCount_] = Vec4(l->transform().forward(), 0.0f);
        ++lightCount_;
    }
    return lightCount_;
}

// `p` must be current. The inverse transpose keeps normals perpendicular to their surface under
// uneven scale; it needs a matrix that can be inverted, so no axis may be scaled to zero.
void GlRenderer::SetObject(const GlProgram& p, const Mat4& model) {
    glUniformMatrix4fv(p.model, 1, GL_FALSE, &model[0][0]);
    if (p.normalMatrix >= 0) {
        const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(model)));
        glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, &n[0][0]);
    }
    if (p.lightCount < 0) return;
    // The count is sent even when it is zero, or the program would go on using the lights of the
    // object before.
    glUniform1i(p.lightCount, lightCount_);
    if (lightCount_ > 0) {
        glUniform4fv(p.lightPos, lightCount_, &lightPos_[0][0]);
        glUniform4fv(p.lightColor, lightCount_, &lightColor_[0][0]);
        glUniform4fv(p.lightDir, lightCount_, &lightDir_[0][0]);
    }
}

// Indices are 32-bit, so the byte offset is firstIndex * 4: index 300 starts at byte 1200. The
// widening comes before the multiplication so that large offsets don't overflow where pointers
// have 64 bits.
void GlRenderer::DrawMesh(const Mesh& mesh, const SubMesh& sub, GLenum mode) {
    GlMesh* gm = uploader_.MeshFor(mesh);
    glBindVertexArray(gm->vao);
    glDrawElements(mode, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(sub.firstIndex) * 4u));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(sub.indexCount / 3);
}

// Draws one triangle with no vertex buffers, so the vertex shader has only the vertex index to
// work from. An empty vertex array is still bound because core profile GL refuses to draw without
// one. Framebuffer, blend and depth state are the caller's to set.
void GlRenderer::Fullscreen(Prog p, GLuint sourceTexture) {
    const GlProgram& prog = Use(p);
    (void)prog;
    BindTexture(0, sourceTexture);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
}

}  // namespace dg
