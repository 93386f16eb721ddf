#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Projector.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SkidTrail.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlShaderSources.h"
#include "engine/resources/ImageSource.h"

namespace dg {
namespace {

Vec3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

bool InMask(int mask, int layer) {
    return layer < 0 || layer > 31 || (mask & (1 << layer)) != 0;
}

GLuint MakeTexture(int w, int h, const std::vector<uint8_t>& rgba, bool mipmaps) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

// A radial image: `shape(r)` gives the alpha at distance r (0 centre ... 1 edge).
template <class F>
GLuint RadialTexture(int size, F shape, bool noisy = false) {
    std::vector<uint8_t> px(static_cast<size_t>(size * size) * 4);
    uint32_t seed = 1234567u;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float fx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float fy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            float a = shape(std::sqrt(fx * fx + fy * fy));
            if (noisy) {
                seed = seed * 1664525u + 1013904223u;
                const float n = static_cast<float>(seed >> 8) / 16777216.0f;
                const float swirl =
                    0.75f + 0.25f * std::sin(fx * 7.0f + fy * 5.0f) * std::cos(fy * 6.0f - fx * 3.0f);
                a *= swirl * (0.85f + 0.15f * n);
            }
            const size_t i =
                (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4;
            px[i] = px[i + 1] = px[i + 2] = 255;
            px[i + 3] = static_cast<uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f);
        }
    return MakeTexture(size, size, px, true);
}

float Smoothstep(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

const Mat4 kShadowBias = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));

}  // namespace

bool GlRenderer::Frustum::Visible(const Bounds& b) const {
    if (b.empty()) return false;
    for (const Vec4& p : planes) {
        const Vec3 n(p);
        const Vec3 v(n.x >= 0 ? b.max.x : b.min.x, n.y >= 0 ? b.max.y : b.min.y,
                     n.z >= 0 ? b.max.z : b.min.z);
        if (glm::dot(n, v) + p.w < 0.0f) return false;
    }
    return true;
}

namespace {
GlRenderer::Frustum MakeFrustum(const Mat4& m);
}

GlRenderer::GlRenderer() : alive_(std::make_shared<bool>(true)), uploader_(alive_) {
    BuildPrograms();
    MakeBuiltinTextures();
    glGenVertexArrays(1, &emptyVao_);
    // Sprites (particles, flares): position, uv, colour.
    glGenVertexArrays(1, &spriteVao_);
    glGenBuffers(1, &spriteVbo_);
    glGenBuffers(1, &quadIbo_);
    {
        std::vector<uint32_t> idx(kMaxQuads * 6);
        for (uint32_t q = 0; q < kMaxQuads; ++q) {
            const uint32_t b = q * 4;
            const uint32_t v[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
            std::copy(v, v + 6, idx.begin() + static_cast<std::ptrdiff_t>(q) * 6);
        }
        glBindVertexArray(spriteVao_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
        const GLsizei stride = 9 * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
        // UI: position (pixels), uv, colour.
        glGenVertexArrays(1, &uiVao_);
        glGenBuffers(1, &uiVbo_);
        glBindVertexArray(uiVao_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
        const GLsizei ustride = 8 * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, ustride, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, ustride, reinterpret_cast<void*>(2 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, ustride, reinterpret_cast<void*>(4 * sizeof(float)));
        glBindVertexArray(0);
    }
    cameras_.reserve(16);
    transparent_.reserve(256);
    pointLights_.reserve(32);
    spriteVerts_.reserve(4096 * 36);
    uiVerts_.reserve(4096 * 32);
}

GlRenderer::~GlRenderer() {
    for (auto& p : programs_)
        p.Destroy();
    const GLuint textures[] = {whiteTex_, blackTex_, puffTex_, sparkTex_,
                               glowTex_,  ringTex_,  blobTex_, shadowTex_};
    glDeleteTextures(static_cast<GLsizei>(std::size(textures)), textures);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &spriteVao_);
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteBuffers(1, &spriteVbo_);
    glDeleteBuffers(1, &uiVbo_);
    glDeleteBuffers(1, &quadIbo_);
    for (auto& t : pool_)
        t->target.Destroy();
    for (auto& h : history_)
        h->target.Destroy();
    for (auto& q : flareQueries_)
        glDeleteQueries(1, &q.query);
    *alive_ = false;
    alive_.reset();
}

namespace {
struct ProgramDesc {
    const char* vs;
    const char* fs;
    const char* defines;
    bool surface;  // takes the shadow, light and fog variants
};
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

void GlRenderer::BuildPrograms() {
    // The plain variant of every program now (a broken shader shows at once); other variants on demand.
    for (int p = 0; p < kProgCount; ++p)
        Bind(programs_[static_cast<size_t>(p * kVariants)], p * kVariants);
    glUseProgram(0);
    current_ = -1;
}

const GlProgram& GlRenderer::Bind(GlProgram& prog, int slot) {
    if (!prog.id) {
        const int base = slot / kVariants, variant = slot % kVariants;
        const ProgramDesc& desc = ProgramOf(base);
        std::string defines = desc.defines;
        if (desc.surface) {
            defines += "#define SHADOWS " + std::to_string(variant / 4) + "\n";
            if (variant & 2) defines += "#define POINT_LIGHTS\n";
            if (variant & 1) defines += "#define FOG\n";
        } else {
            defines += "#define SHADOWS 0\n";
        }
        std::string error;
        if (!prog.Build(desc.vs, desc.fs, defines, error))
            throw std::runtime_error("The renderer's shader " + std::to_string(base) +
                                     " does not build: " + error);
        current_ = -1;
    }
    return prog;
}

void GlRenderer::MakeBuiltinTextures() {
    whiteTex_ = MakeTexture(1, 1, {255, 255, 255, 255}, false);
    blackTex_ = MakeTexture(1, 1, {0, 0, 0, 255}, false);
    puffTex_ = RadialTexture(
        64, [](float r) { return std::pow(std::max(0.0f, 1.0f - r), 1.6f); }, true);
    sparkTex_ = RadialTexture(32, [](float r) { return std::pow(std::max(0.0f, 1.0f - r), 2.5f); });
    glowTex_ = RadialTexture(128, [](float r) {
        const float core = std::pow(std::max(0.0f, 1.0f - r), 6.0f);
        const float halo = std::pow(std::max(0.0f, 1.0f - r), 2.5f) * 0.6f;
        return std::min(1.0f, core + halo);
    });
    ringTex_ = RadialTexture(64, [](float r) {
        return Smoothstep(0.55f, 0.8f, r) * (1.0f - Smoothstep(0.85f, 1.0f, r)) * 0.8f +
               0.15f * std::max(0.0f, 1.0f - r);
    });
    blobTex_ = RadialTexture(64, [](float r) { return 1.0f - Smoothstep(0.35f, 1.0f, r); });
}

const GlProgram& GlRenderer::Use(Prog p) {
    const int slot = p * kVariants;
    return UseSlot(slot);
}

const GlProgram& GlRenderer::UseSurface(Prog p, bool lights) {
    if (!ProgramOf(p).surface) return Use(p);
    const int variant = g_.shadowMode * 4 + (lights ? 2 : 0) + (g_.fog.x > 0.5f ? 1 : 0);
    return UseSlot(p * kVariants + variant);
}

const GlProgram& GlRenderer::UseSlot(int slot) {
    const GlProgram& prog = Bind(programs_[static_cast<size_t>(slot)], slot);
    if (current_ != slot) {
        glUseProgram(prog.id);
        current_ = slot;
    }
    if (programStamp_[static_cast<size_t>(slot)] == passStamp_) return prog;
    programStamp_[static_cast<size_t>(slot)] = passStamp_;
    // The pass's shared values, once per program per pass.
    if (prog.viewProj >= 0) glUniformMatrix4fv(prog.viewProj, 1, GL_FALSE, &g_.viewProj[0][0]);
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
        const float t = shadowSize_ > 0 ? 1.0f / static_cast<float>(shadowSize_) : 0.0f;
        glUniform2f(prog.shadowTexel, t, t);
    }
    if (prog.stars >= 0) glUniform1f(prog.stars, g_.stars);
    if (prog.invViewProj >= 0) {
        const Mat4 inv = glm::inverse(g_.viewProj);
        glUniformMatrix4fv(prog.invViewProj, 1, GL_FALSE, &inv[0][0]);
    }
    return prog;
}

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

void GlRenderer::BindTexture(int unit, GLuint name) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, name);
}

GLuint GlRenderer::TextureOf(const Texture* t, GLuint fallback, bool* flipped) {
    if (flipped) *flipped = false;
    if (!t) return fallback;
    if (flipped) *flipped = t->isRenderTarget();
    return uploader_.TextureName(*t);
}

void GlRenderer::SetMaterial(const GlProgram& p, const Material& m) {
    const Color c = m.color();
    if (p.color >= 0) glUniform4f(p.color, c.r, c.g, c.b, c.a);
    bool flipped = false;
    const ShaderKind kind = m.shader().kind();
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
    if (p.emission >= 0) {
        const Color e =
            m.shader().FindProperty(kPropEmissionColor) ? m.GetColor(kPropEmissionColor) : Color::Black();
        glUniform3f(p.emission, e.r, e.g, e.b);
    }
}

int GlRenderer::GatherLights(const Bounds& worldBounds) {
    lightCount_ = 0;
    for (const Light* l : pointLights_) {
        if (lightCount_ == 4) break;
        const Vec3 lp = l->transform().position();
        const Vec3 closest = glm::clamp(lp, worldBounds.min, worldBounds.max);
        if (glm::length(closest - lp) > l->range) continue;
        lightPos_[lightCount_] = Vec4(lp, std::max(0.01f, l->range));
        const float cutoff = l->type == LightType::Spot ? std::cos(l->spotAngle * 0.5f * kDeg2Rad) : -2.0f;
        lightColor_[lightCount_] = Vec4(Rgb(l->color) * l->intensity, cutoff);
        lightDir_[lightCount_] = Vec4(l->transform().forward(), 0.0f);
        ++lightCount_;
    }
    return lightCount_;
}

void GlRenderer::SetObject(const GlProgram& p, const Mat4& model) {
    glUniformMatrix4fv(p.model, 1, GL_FALSE, &model[0][0]);
    if (p.normalMatrix >= 0) {
        const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(model)));
        glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, &n[0][0]);
    }
    if (p.lightCount < 0) return;
    glUniform1i(p.lightCount, lightCount_);
    if (lightCount_ > 0) {
        glUniform4fv(p.lightPos, lightCount_, &lightPos_[0][0]);
        glUniform4fv(p.lightColor, lightCount_, &lightColor_[0][0]);
        glUniform4fv(p.lightDir, lightCount_, &lightDir_[0][0]);
    }
}

void GlRenderer::DrawMesh(const Mesh& mesh, const SubMesh& sub, GLenum mode) {
    GlMesh* gm = uploader_.MeshFor(mesh);
    glBindVertexArray(gm->vao);
    glDrawElements(mode, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(sub.firstIndex) * 4u));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(sub.indexCount / 3);
}

const Light* GlRenderer::FindSun() const {
    if (Engine::TryCurrent()) {
        const Light* s = RenderSettings::Active().sun.Get();
        if (s && s->isActiveAndEnabled()) return s;
    }
    const Light* best = nullptr;
    for (const Light* l : RenderWorld::Get().lights)
        if (l->type == LightType::Directional && l->isActiveAndEnabled() &&
            (!best || l->intensity > best->intensity))
            best = l;
    return best;
}

GlTarget& GlRenderer::PoolTarget(int w, int h, bool depthTexture, bool noDepth) {
    for (auto& p : pool_) {
        PooledTarget& t = *p;
        if (!t.inUse && t.target.width == w && t.target.height == h && t.depthTexture == depthTexture &&
            t.noDepth == noDepth) {
            t.inUse = true;
            return t.target;
        }
    }
    pool_.push_back(std::make_unique<PooledTarget>());
    PooledTarget& t = *pool_.back();
    t.target.Create(w, h, depthTexture, noDepth);
    t.inUse = true;
    t.depthTexture = depthTexture;
    t.noDepth = noDepth;
    return t.target;
}

GlRenderer::HistoryTarget& GlRenderer::HistoryFor(const Camera& camera, int w, int h) {
    for (auto& hp : history_) {
        HistoryTarget& hist = *hp;
        if (hist.camera == &camera) {
            if (hist.target.width != w || hist.target.height != h || frame_ - hist.lastFrame > 1) {
                if (hist.target.width != w || hist.target.height != h) hist.target.Create(w, h, false, true);
                hist.valid = false;
            }
            hist.lastFrame = frame_;
            return hist;
        }
    }
    history_.push_back(std::make_unique<HistoryTarget>());
    HistoryTarget& hist = *history_.back();
    hist.camera = &camera;
    hist.target.Create(w, h, false, true);
    hist.lastFrame = frame_;
    return hist;
}

void GlRenderer::Fullscreen(Prog p, GLuint sourceTexture) {
    const GlProgram& prog = Use(p);
    (void)prog;
    BindTexture(0, sourceTexture);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
}

void GlRenderer::RenderFrame(int width, int height) {
    ++frame_;
    stats_ = {};
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
    Screen::SetSize(screenWidth_, screenHeight_);
    for (auto& t : pool_)
        t->inUse = false;

    cameras_.clear();
    for (Camera* c : RenderWorld::Get().cameras)
        if (c->isActiveAndEnabled()) cameras_.push_back(c);
    // Cameras that draw into textures go first, so this frame's pictures show wherever they are used.
    std::sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) {
        const bool at = a->targetTexture != nullptr, bt = b->targetTexture != nullptr;
        if (at != bt) return at;
        return a->depth < b->depth;
    });
    pointLights_.clear();
    if (QualitySettings::pointLightsAllowed())
        for (const Light* l : RenderWorld::Get().lights)
            if (l->type != LightType::Directional && l->isActiveAndEnabled() && l->intensity > 0.0f)
                pointLights_.push_back(l);

    windowDrawn_ = false;
    for (Camera* c : cameras_)
        RenderCamera(*c, screenWidth_, screenHeight_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth_, screenHeight_);
    if (!windowDrawn_) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    DrawUi(screenWidth_, screenHeight_);
    uploader_.EndFrame();
    glBindVertexArray(0);
    ServeCapture();
}

void GlRenderer::SetupGlobals(const Camera& camera, int width, int height) {
    g_.width = width;
    g_.height = height;
    g_.view = camera.viewMatrix();
    // The camera's own aspect follows its target; the picture may be drawn at another resolution.
    g_.proj = camera.projectionMatrix();
    g_.viewProj = g_.proj * g_.view;
    g_.cameraPos = camera.transform().position();
    g_.farClip = camera.farClipPlane;
    g_.nearClip = camera.nearClipPlane;
    const Light* sun = FindSun();
    if (sun) {
        g_.sunDir = glm::normalize(sun->transform().forward());
        g_.sunColor = Rgb(sun->color) * sun->intensity;
    } else {
        g_.sunDir = Vec3(0, -1, 0);
        g_.sunColor = Vec3(0.0f);
    }
    if (Engine::TryCurrent()) {
        const RenderSettings& rs = RenderSettings::Active();
        g_.ambient = Rgb(rs.ambientLight) * rs.ambientIntensity;
        g_.skyTop = Rgb(rs.skyTopColor);
        g_.skyHorizon = Rgb(rs.skyHorizonColor);
        g_.skyGround = Rgb(rs.skyGroundColor);
        g_.reflection = rs.reflectionIntensity;
        g_.stars = rs.starsIntensity;
        g_.fog =
            rs.fog ? Vec4(rs.fogMode == FogMode::Linear ? 1.0f
                                                        : (rs.fogMode == FogMode::Exponential ? 2.0f : 3.0f),
                          rs.fogDensity, rs.fogStartDistance, rs.fogEndDistance)
                   : Vec4(0.0f);
        g_.fogColor = Rgb(rs.fogColor);
    }
    g_.shadowStrength = 0.0f;
    g_.shadowMode = 0;
    ++passStamp_;
}

bool GlRenderer::RenderShadowMap(const Camera& camera) {
    const Light* sun = FindSun();
    if (!sun || sun->shadows == LightShadows::None || sun->shadowStrength <= 0.0f || sun->intensity <= 0.01f)
        return false;
    const int size = QualitySettings::shadowMapSize();
    if (size != shadowSize_) {
        if (shadowTex_) glDeleteTextures(1, &shadowTex_);
        if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
        glGenTextures(1, &shadowTex_);
        glBindTexture(GL_TEXTURE_2D, shadowTex_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadowFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        shadowSize_ = size;
    }
    // A square around the near part of the view, fixed to whole texels so shadows do not crawl.
    const float distance = std::min(camera.farClipPlane, QualitySettings::shadowDistance());
    const Vec3 camPos = camera.transform().position();
    const Vec3 fwd = camera.transform().forward();
    const float radius = distance * 0.55f;
    Vec3 centre = camPos + fwd * (distance * 0.42f);
    const Vec3 dir = glm::normalize(sun->transform().forward());
    const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    Mat4 lightView = glm::lookAt(Vec3(0.0f), dir, up);
    Vec3 lc = Vec3(lightView * Vec4(centre, 1.0f));
    const float texel = 2.0f * radius / static_cast<float>(size);
    lc.x = std::floor(lc.x / texel) * texel;
    lc.y = std::floor(lc.y / texel) * texel;
    centre = Vec3(glm::inverse(lightView) * Vec4(lc, 1.0f));
    const float depthRange = 300.0f;
    lightView = glm::lookAt(centre - dir * (depthRange * 0.5f), centre, up);
    const Mat4 lightProj = glm::ortho(-radius, radius, -radius, radius, 1.0f, depthRange);
    const Mat4 lightVP = lightProj * lightView;
    const Frustum lf = MakeFrustum(lightVP);

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, size, size);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    glDisable(GL_CULL_FACE);
    const GlProgram& p = Use(kDepth);
    for (const MeshRenderer* r : RenderWorld::Get().renderers) {
        if (!r->mesh || r->castShadows == ShadowCasting::Off || !r->isActiveAndEnabled()) continue;
        const Bounds wb = r->worldBounds();
        if (!lf.Visible(wb)) continue;
        const Mat4 mvp = lightVP * r->transform().localToWorldMatrix();
        glUniformMatrix4fv(p.mvp, 1, GL_FALSE, &mvp[0][0]);
        for (size_t s = 0; s < r->mesh->submeshCount(); ++s) {
            const Material* m =
                r->materials.empty() ? nullptr : r->materials[std::min(s, r->materials.size() - 1)].get();
            if (m && !m->shader().castsShadows()) continue;
            DrawMesh(*r->mesh, r->mesh->submesh(s));
        }
        ++stats_.shadowCasters;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    g_.shadowMatrix = kShadowBias * lightVP;
    g_.shadowStrength = std::clamp(sun->shadowStrength, 0.0f, 1.0f);
    g_.shadowSoft =
        (sun->shadows == LightShadows::Soft && QualitySettings::softShadowsAllowed()) ? 1.0f : 0.0f;
    g_.shadowMode = g_.shadowStrength > 0.0f ? (g_.shadowSoft > 0.5f ? 2 : 1) : 0;
    ++passStamp_;
    return true;
}

namespace {
GlRenderer::Frustum MakeFrustum(const Mat4& m) {
    GlRenderer::Frustum f;
    const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    f.planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    return f;
}
}  // namespace

void GlRenderer::RenderCamera(Camera& camera, int windowWidth, int windowHeight) {
    ++stats_.cameras;
    const bool toTexture = camera.targetTexture != nullptr;
    GLuint finalFbo = 0;
    int tw = windowWidth, th = windowHeight;
    if (toTexture) {
        GlTarget& t = uploader_.TargetFor(*camera.targetTexture);
        finalFbo = t.fbo;
        tw = t.width;
        th = t.height;
        camera.targetTexture->MarkRendered(Time::frameCount());
    } else {
        windowDrawn_ = true;
    }
    bool blur = false, ao = false, motion = false;
    camera.ForEachImageEffect([&](const ImageEffect& e) {
        switch (e.kind()) {
            case ImageEffect::Kind::Blur:
                blur = blur || static_cast<const BlurEffect&>(e).blurSize > 0.0f;
                break;
            case ImageEffect::Kind::AmbientOcclusion:
                ao = ao || QualitySettings::ambientOcclusionAllowed();
                break;
            case ImageEffect::Kind::MotionBlur:
                motion = motion || static_cast<const MotionBlurEffect&>(e).blurAmount > 0.0f;
                break;
        }
    });
    const float scale = toTexture ? 1.0f : QualitySettings::renderScale();
    const bool offscreen = blur || ao || motion || scale < 0.999f;
    const int sw = std::max(1, static_cast<int>(static_cast<float>(tw) * scale));
    const int sh = std::max(1, static_cast<int>(static_cast<float>(th) * scale));

    SetupGlobals(camera, sw, sh);
    // Small pictures (mirrors, maps) go without shadows.
    if (tw * th >= 256 * 256) RenderShadowMap(camera);

    GlTarget* scene = nullptr;
    if (offscreen) {
        scene = &PoolTarget(sw, sh, ao, false);
        glBindFramebuffer(GL_FRAMEBUFFER, scene->fbo);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, finalFbo);
    }
    // After any target was made, which binds textures of its own.
    BindTexture(2, shadowTex_ ? shadowTex_ : blackTex_);
    glViewport(0, 0, sw, sh);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::SolidColor:
            glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b,
                         camera.backgroundColor.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    const Frustum frustum = MakeFrustum(g_.viewProj);
    DrawOpaque(camera, frustum);
    if (camera.clearFlags == CameraClearFlags::Skybox) DrawSky();
    DrawProjectors(camera, frustum);
    DrawSkidTrails(camera, frustum);
    DrawTransparent();
    DrawParticles(camera);
    DrawFlares(camera, !toTexture);

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    if (offscreen) PostProcess(camera, *scene, finalFbo, tw, th);
}

void GlRenderer::DrawOpaque(const Camera& camera, const Frustum& frustum) {
    transparent_.clear();
    const Vec3 camPos = g_.cameraPos;
    // Huge surfaces (the ground, terrain) go last, so that whatever stands on them has already filled
    // the depth buffer and their hidden pixels are never shaded.
    for (int pass = 0; pass < 2; ++pass) {
        for (const MeshRenderer* r : RenderWorld::Get().renderers) {
            if (!r->mesh || r->castShadows == ShadowCasting::ShadowsOnly || !r->isActiveAndEnabled())
                continue;
            if (!InMask(camera.cullingMask, r->gameObject().layer())) continue;
            const Bounds wb = r->worldBounds();
            const Vec3 size = wb.size();
            const bool huge = std::max(size.x, std::max(size.y, size.z)) > 60.0f;
            if (huge != (pass == 1)) continue;
            if (!frustum.Visible(wb)) continue;
            const Mat4& model = r->transform().localToWorldMatrix();
            bool lightsGathered = false;
            for (size_t s = 0; s < r->mesh->submeshCount(); ++s) {
                if (r->materials.empty()) break;
                const Material* m = r->materials[std::min(s, r->materials.size() - 1)].get();
                if (!m) continue;
                if (m->renderQueue() >= 2450 || m->shader().transparent()) {
                    if (m->shader().kind() == ShaderKind::ProjectorShadow ||
                        m->shader().kind() == ShaderKind::ProjectorLight)
                        continue;
                    transparent_.push_back({r, m, s, glm::length(wb.center() - camPos)});
                    continue;
                }
                if (!lightsGathered) {
                    GatherLights(wb);
                    lightsGathered = true;
                }
                const GlProgram& p = UseSurface(ProgramFor(*m), lightCount_ > 0);
                SetMaterial(p, *m);
                SetObject(p, model);
                DrawMesh(*r->mesh, r->mesh->submesh(s));
            }
        }
    }
}

void GlRenderer::DrawSky() {
    const GlProgram& p = Use(g_.stars > 0.01f ? kSkyStars : kSky);
    if (p.skyTop >= 0) {
        const float visible = g_.sunDir.y < 0.05f ? 1.0f : 0.0f;
        glUniform1f(p.sunVisible, visible);
    }
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

void GlRenderer::DrawProjectors(const Camera& camera, const Frustum& frustum) {
    if (RenderWorld::Get().projectors.size() == 0) return;
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
    glEnable(GL_SCISSOR_TEST);
    for (const Projector* pr : RenderWorld::Get().projectors) {
        if (!pr->material || !pr->isActiveAndEnabled()) continue;
        const Material& m = *pr->material;
        if (m.GetFloat(kPropAlpha) <= 0.0f) continue;
        const Bounds pb = pr->worldBounds();
        if (!frustum.Visible(pb)) continue;
        // Only the pixels the projector can reach are shaded.
        Vec2 lo(1e9f), hi(-1e9f);
        bool behind = false;
        for (int i = 0; i < 8; ++i) {
            const Vec3 c((i & 1) ? pb.max.x : pb.min.x, (i & 2) ? pb.max.y : pb.min.y,
                         (i & 4) ? pb.max.z : pb.min.z);
            const Vec4 clip = g_.viewProj * Vec4(c, 1.0f);
            if (clip.w <= 0.01f) {
                behind = true;
                break;
            }
            const Vec2 ndc = Vec2(clip) / clip.w;
            lo = glm::min(lo, ndc);
            hi = glm::max(hi, ndc);
        }
        if (behind) {
            lo = Vec2(-1.0f);
            hi = Vec2(1.0f);
        }
        lo = glm::clamp(lo, Vec2(-1.0f), Vec2(1.0f));
        hi = glm::clamp(hi, Vec2(-1.0f), Vec2(1.0f));
        if (hi.x <= lo.x || hi.y <= lo.y) continue;
        const int x0 = static_cast<int>((lo.x * 0.5f + 0.5f) * static_cast<float>(g_.width)) - 1;
        const int y0 = static_cast<int>((lo.y * 0.5f + 0.5f) * static_cast<float>(g_.height)) - 1;
        const int x1 = static_cast<int>((hi.x * 0.5f + 0.5f) * static_cast<float>(g_.width)) + 2;
        const int y1 = static_cast<int>((hi.y * 0.5f + 0.5f) * static_cast<float>(g_.height)) + 2;
        glScissor(x0, y0, x1 - x0, y1 - y0);
        const bool light = m.shader().kind() == ShaderKind::ProjectorLight;
        if (light)
            glBlendFunc(GL_ONE, GL_ONE);
        else
            glBlendFunc(GL_DST_COLOR, GL_ZERO);
        const GlProgram& p = Use(light ? kProjLight : kProjShadow);
        SetMaterial(p, m);
        const Mat4 projVP = pr->projectionMatrix() * pr->viewMatrix();
        glUniformMatrix4fv(p.projMatrix, 1, GL_FALSE, &projVP[0][0]);
        const Vec3 fwd = pr->transform().forward();
        glUniform3fv(p.projForward, 1, &fwd[0]);
        for (const MeshRenderer* r : RenderWorld::Get().renderers) {
            if (!r->mesh || !r->isActiveAndEnabled() || r->castShadows == ShadowCasting::ShadowsOnly)
                continue;
            const int layer = r->gameObject().layer();
            if (!InMask(camera.cullingMask, layer) ||
                (layer >= 0 && layer < 32 && (pr->ignoreLayers & (1 << layer))))
                continue;
            const Bounds wb = r->worldBounds();
            if (!wb.Intersects(pb)) continue;
            const Mat4& model = r->transform().localToWorldMatrix();
            glUniformMatrix4fv(p.model, 1, GL_FALSE, &model[0][0]);
            const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(model)));
            glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, &n[0][0]);
            for (size_t s = 0; s < r->mesh->submeshCount(); ++s) {
                if (r->materials.empty()) break;
                const Material* rm = r->materials[std::min(s, r->materials.size() - 1)].get();
                if (!rm || rm->shader().transparent()) continue;
                DrawMesh(*r->mesh, r->mesh->submesh(s));
            }
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void GlRenderer::DrawSkidTrails(const Camera& camera, const Frustum& frustum) {
    if (RenderWorld::Get().skidTrails.size() == 0) return;
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -1.0f);
    glDisable(GL_CULL_FACE);
    static const std::shared_ptr<Material> fallback = Material::Create("DriftGarage/Skidmark");
    const Mat4 identity(1.0f);
    for (const SkidTrail* t : RenderWorld::Get().skidTrails) {
        if (!t->isActiveAndEnabled() || t->markCount() == 0) continue;
        if (!InMask(camera.cullingMask, t->gameObject().layer())) continue;
        const Mesh& mesh = t->mesh();
        if (!frustum.Visible(mesh.bounds())) continue;
        const Material& m = t->material ? *t->material : *fallback;
        const GlProgram& p = UseSurface(kSkid, false);
        SetMaterial(p, m);
        glUniformMatrix4fv(p.model, 1, GL_FALSE, &identity[0][0]);
        DrawMesh(mesh, mesh.submesh(0));
    }
    glEnable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void GlRenderer::DrawTransparent() {
    if (transparent_.empty()) return;
    std::sort(transparent_.begin(), transparent_.end(),
              [](const TransparentItem& a, const TransparentItem& b) {
                  if (a.material->renderQueue() != b.material->renderQueue())
                      return a.material->renderQueue() < b.material->renderQueue();
                  return a.distance > b.distance;
              });
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    for (const TransparentItem& it : transparent_) {
        const Material& m = *it.material;
        switch (m.shader().blend()) {
            case BlendMode::Additive:
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                break;
            case BlendMode::Multiply:
                glBlendFunc(GL_DST_COLOR, GL_ZERO);
                break;
            default:
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
                break;
        }
        GatherLights(it.renderer->worldBounds());
        const GlProgram& p = UseSurface(ProgramFor(m), lightCount_ > 0);
        SetMaterial(p, m);
        SetObject(p, it.renderer->transform().localToWorldMatrix());
        DrawMesh(*it.renderer->mesh, it.renderer->mesh->submesh(it.submesh));
    }
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void GlRenderer::DrawParticles(const Camera& camera) {
    if (RenderWorld::Get().particleSystems.size() == 0) return;
    const Mat4 inv = glm::inverse(g_.view);
    const Vec3 right = Vec3(inv[0]);
    const Vec3 up = Vec3(inv[1]);
    const Vec3 camPos = g_.cameraPos;
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    for (const ParticleSystem* ps : RenderWorld::Get().particleSystems) {
        if (!ps->isActiveAndEnabled() || ps->particleCount() == 0) continue;
        if (!InMask(camera.cullingMask, ps->gameObject().layer())) continue;
        spriteVerts_.clear();
        const Mat4& world = ps->transform().localToWorldMatrix();
        const bool local = !ps->worldSpace;
        size_t quads = 0;
        for (const Particle& p : ps->particles()) {
            if (quads >= kMaxQuads) break;
            const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
            const float size = p.size * Lerp(1.0f, ps->endSizeMultiplier, t) * 0.5f;
            const Color c = Color::Lerp(ps->startColor, ps->endColor, t);
            const Vec3 pos = local ? Vec3(world * Vec4(p.position, 1.0f)) : p.position;
            Vec3 a, b;
            if (ps->stretch > 0.0f) {
                const Vec3 vel = local ? Vec3(world * Vec4(p.velocity, 0.0f)) : p.velocity;
                Vec3 axis = vel * ps->stretch;
                if (glm::length(axis) < size)
                    axis = glm::length(vel) > 1e-4f ? glm::normalize(vel) * size : up * size;
                Vec3 side = glm::cross(axis, pos - camPos);
                const float sl = glm::length(side);
                side = sl > 1e-6f ? side / sl * size : right * size;
                a = side;
                b = axis * 0.5f;
            } else {
                const float cs = std::cos(p.rotation), sn = std::sin(p.rotation);
                a = (right * cs + up * sn) * size;
                b = (up * cs - right * sn) * size;
            }
            const Vec3 corners[4] = {pos - a - b, pos - a + b, pos + a + b, pos + a - b};
            const Vec2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
            for (int k = 0; k < 4; ++k) {
                const float v[9] = {corners[k].x, corners[k].y, corners[k].z, uvs[k].x, uvs[k].y,
                                    c.r,          c.g,          c.b,          c.a};
                spriteVerts_.insert(spriteVerts_.end(), v, v + 9);
            }
            ++quads;
        }
        if (quads == 0) continue;
        const bool additive =
            ps->material ? ps->material->shader().blend() == BlendMode::Additive : ps->additive();
        if (additive)
            glBlendFunc(GL_ONE, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        const GlProgram& p = Use(kParticle);
        glUniform1f(p.additive, additive ? 1.0f : 0.0f);
        Color tint = Color::White();
        GLuint tex = additive ? sparkTex_ : puffTex_;
        if (ps->material) {
            tint = ps->material->GetColor(kPropTintColor);
            tex = TextureOf(ps->material->PeekTexture(kPropMainTex), tex);
        }
        if (!additive) {
            // Smoke and dust take the scene's light: pale by day, dim at night.
            const Vec3 light = glm::min(g_.ambient + g_.sunColor * 0.6f, Vec3(1.2f));
            tint = Color(tint.r * light.x, tint.g * light.y, tint.b * light.z, tint.a);
        }
        glUniform4f(p.tint, tint.r, tint.g, tint.b, tint.a);
        BindTexture(0, tex);
        glBindVertexArray(spriteVao_);
        glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
        const size_t bytes = spriteVerts_.size() * sizeof(float);
        if (bytes > spriteCapacity_) {
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes * 2), nullptr, GL_STREAM_DRAW);
            spriteCapacity_ = bytes * 2;
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), spriteVerts_.data());
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
    }
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void GlRenderer::DrawFlares(const Camera& camera, bool query) {
    const auto& flares = RenderWorld::Get().lensFlares;
    if (flares.size() == 0) return;
    const float dt = Time::unscaledDeltaTime() > 0.0f ? Time::unscaledDeltaTime() : 1.0f / 60.0f;
    const Vec3 camPos = g_.cameraPos;
    const Vec3 camFwd = camera.transform().forward();
    const float aspect = static_cast<float>(g_.width) / static_cast<float>(std::max(1, g_.height));
    spriteVerts_.clear();
    size_t quads = 0;
    auto quad = [&](Vec2 centre, float halfH, const Color& c) {
        const float hw = halfH / aspect;
        const Vec2 corners[4] = {{centre.x - hw, centre.y - halfH},
                                 {centre.x - hw, centre.y + halfH},
                                 {centre.x + hw, centre.y + halfH},
                                 {centre.x + hw, centre.y - halfH}};
        const Vec2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
        for (int k = 0; k < 4; ++k) {
            const float v[9] = {corners[k].x, corners[k].y, 0.0f, uvs[k].x, uvs[k].y, c.r, c.g, c.b, c.a};
            spriteVerts_.insert(spriteVerts_.end(), v, v + 9);
        }
        ++quads;
    };
    // The occlusion tests first: a few pixels at each flare's centre, drawn against the depth buffer.
    const Mat4 identity(1.0f);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    for (const LensFlare* f : flares) {
        if (!f->isActiveAndEnabled()) continue;
        FlareQuery* fq = nullptr;
        for (auto& q : flareQueries_)
            if (q.flare == f) fq = &q;
        if (!fq) {
            for (auto& q : flareQueries_)
                if (frame_ - q.lastFrame > 2 && !q.pending) {
                    fq = &q;
                    fq->flare = f;
                    fq->target = 0.0f;
                    break;
                }
            if (!fq) {
                flareQueries_.push_back({});
                fq = &flareQueries_.back();
                fq->flare = f;
                glGenQueries(1, &fq->query);
            }
        }
        fq->lastFrame = frame_;
        Vec3 world;
        if (f->directional)
            world = camPos - f->transform().forward() * (g_.farClip * 0.95f);
        else
            world = f->transform().position();
        // The test point sits a little towards the camera, so a lamp's own bulb does not hide its flare.
        Vec3 probe = world;
        if (!f->directional) {
            const Vec3 toCam = camPos - world;
            const float d = glm::length(toCam);
            if (d > 1e-3f) probe += toCam / d * std::min(0.35f, d * 0.5f);
        }
        const Vec4 clip = g_.viewProj * Vec4(world, 1.0f);
        const Vec4 probeClip = g_.viewProj * Vec4(probe, 1.0f);
        const float probeZ = probeClip.w > 0.0f ? probeClip.z / probeClip.w : 1.0f;
        const bool inFront =
            clip.w > 0.0f && (f->directional ? glm::dot(-f->transform().forward(), camFwd) > 0.0f : true);
        const Vec3 ndc = inFront ? Vec3(clip) / clip.w : Vec3(10.0f);
        const bool onScreen = inFront && std::abs(ndc.x) < 1.05f && std::abs(ndc.y) < 1.05f && ndc.z < 1.0f;
        if (query) {
            if (fq->pending) {
                GLuint available = 0;
                glGetQueryObjectuiv(fq->query, GL_QUERY_RESULT_AVAILABLE, &available);
                if (available) {
                    GLuint passed = 0;
                    glGetQueryObjectuiv(fq->query, GL_QUERY_RESULT, &passed);
                    fq->target = passed ? 1.0f : 0.0f;
                    fq->pending = false;
                }
            }
            if (!onScreen) fq->target = 0.0f;
            if (onScreen && !fq->pending) {
                const float px = 2.0f / static_cast<float>(std::max(1, g_.height));
                const float z = f->directional ? ndc.z : probeZ;
                const float v[4][9] = {{ndc.x - px, ndc.y - px, z, 0, 0, 1, 1, 1, 1},
                                       {ndc.x - px, ndc.y + px, z, 0, 0, 1, 1, 1, 1},
                                       {ndc.x + px, ndc.y + px, z, 0, 0, 1, 1, 1, 1},
                                       {ndc.x + px, ndc.y - px, z, 0, 0, 1, 1, 1, 1}};
                const GlProgram& p = Use(kOccluder);
                glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, &identity[0][0]);
                programStamp_[static_cast<size_t>(kOccluder * kVariants)] = 0;
                glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
                glDepthMask(GL_FALSE);
                glEnable(GL_DEPTH_TEST);
                glDisable(GL_CULL_FACE);
                glBufferData(GL_ARRAY_BUFFER, sizeof(v), v, GL_STREAM_DRAW);
                spriteCapacity_ = 0;
                glBeginQuery(GL_ANY_SAMPLES_PASSED_CONSERVATIVE, fq->query);
                glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
                glEndQuery(GL_ANY_SAMPLES_PASSED_CONSERVATIVE);
                fq->pending = true;
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            }
            auto* lf = const_cast<LensFlare*>(f);
            const float v = f->visibility();
            const float step = std::max(0.01f, f->fadeSpeed) * dt;
            lf->SetVisibility(fq->target > v ? std::min(fq->target, v + step)
                                             : std::max(fq->target, v - step));
        }
        const float vis = f->visibility();
        if (!onScreen || vis <= 0.001f || f->brightness <= 0.0f) continue;
        const float b = f->brightness * vis;
        const Color c(f->color.r, f->color.g, f->color.b, std::min(1.0f, b));
        const Vec2 at(ndc.x, ndc.y);
        if (f->directional) {
            quad(at, 0.5f * f->size * (0.6f + 0.4f * b), Color(c.r, c.g, c.b, c.a * 0.9f));
            const float ghosts[4] = {0.45f, 0.8f, 1.3f, 1.7f};
            const float sizes[4] = {0.05f, 0.09f, 0.04f, 0.12f};
            const Color tints[4] = {
                {0.6f, 0.8f, 1.0f, 1}, {1.0f, 0.7f, 0.4f, 1}, {0.7f, 1.0f, 0.7f, 1}, {0.8f, 0.6f, 1.0f, 1}};
            for (int k = 0; k < 4; ++k) {
                const Vec2 gp = at * (1.0f - 2.0f * ghosts[k] / 1.7f * 1.0f);
                quad(gp, sizes[k] * f->size,
                     Color(tints[k].r * c.r, tints[k].g * c.g, tints[k].b * c.b, c.a * 0.25f));
            }
        } else {
            // A nearby light's glow grows as it comes closer.
            const float dist = std::max(1.0f, glm::length(world - camPos));
            quad(at, std::clamp(2.2f / dist, 0.03f, 0.35f) * f->size * (0.5f + 0.5f * b), c);
        }
    }
    if (quads == 0) {
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        return;
    }
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glDisable(GL_CULL_FACE);
    const GlProgram& p = Use(kFlare);
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, &identity[0][0]);
    programStamp_[static_cast<size_t>(kFlare * kVariants)] = 0;
    BindTexture(0, glowTex_);
    const size_t bytes = spriteVerts_.size() * sizeof(float);
    if (bytes > spriteCapacity_) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes * 2), nullptr, GL_STREAM_DRAW);
        spriteCapacity_ = bytes * 2;
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), spriteVerts_.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

void GlRenderer::PostProcess(const Camera& camera, GlTarget& scene, GLuint finalFbo, int finalWidth,
                             int finalHeight) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    const int w = scene.width, h = scene.height;
    GLuint src = scene.color;
    const BlurEffect* blur = nullptr;
    const AmbientOcclusionEffect* ao = nullptr;
    const MotionBlurEffect* motion = nullptr;
    camera.ForEachImageEffect([&](const ImageEffect& e) {
        switch (e.kind()) {
            case ImageEffect::Kind::Blur:
                if (static_cast<const BlurEffect&>(e).blurSize > 0.0f)
                    blur = &static_cast<const BlurEffect&>(e);
                break;
            case ImageEffect::Kind::AmbientOcclusion:
                if (QualitySettings::ambientOcclusionAllowed())
                    ao = &static_cast<const AmbientOcclusionEffect&>(e);
                break;
            case ImageEffect::Kind::MotionBlur:
                if (static_cast<const MotionBlurEffect&>(e).blurAmount > 0.0f)
                    motion = &static_cast<const MotionBlurEffect&>(e);
                break;
        }
    });
    if (ao && scene.depthTexture) {
        const int aw = std::max(1, w / 2), ah = std::max(1, h / 2);
        GlTarget& occ = PoolTarget(aw, ah, false, true);
        glBindFramebuffer(GL_FRAMEBUFFER, occ.fbo);
        glViewport(0, 0, aw, ah);
        const GlProgram& p = Use(kAo);
        BindTexture(1, scene.depth);
        glUniform2f(p.texel, 1.0f / static_cast<float>(w), 1.0f / static_cast<float>(h));
        glUniform2f(p.clip, g_.nearClip, g_.farClip);
        glUniform2f(p.projInfo, 1.0f / g_.proj[0][0], 1.0f / g_.proj[1][1]);
        const float pixelsPerMetre = static_cast<float>(h) * 0.5f * g_.proj[1][1];
        glUniform1f(p.radius, pixelsPerMetre);
        glUniform1f(p.worldRadius, std::max(0.05f, ao->radius));
        glUniform1f(p.intensity, ao->intensity);
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats_.drawCalls;
        GlTarget& lit = PoolTarget(w, h, false, true);
        glBindFramebuffer(GL_FRAMEBUFFER, lit.fbo);
        glViewport(0, 0, w, h);
        const GlProgram& c = Use(kComposite);
        glUniform1f(c.useAo, 1.0f);
        BindTexture(1, occ.color);
        Fullscreen(kComposite, src);
        src = lit.color;
    }
    if (motion) {
        HistoryTarget& hist = HistoryFor(camera, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, hist.target.fbo);
        glViewport(0, 0, w, h);
        if (hist.valid) {
            glEnable(GL_BLEND);
            const float a = std::clamp(motion->blurAmount, 0.0f, 0.92f);
            glBlendColor(0, 0, 0, a);
            glBlendFunc(GL_ONE_MINUS_CONSTANT_ALPHA, GL_CONSTANT_ALPHA);
        }
        Fullscreen(kBlit, src);
        glDisable(GL_BLEND);
        hist.valid = true;
        src = hist.target.color;
    }
    int srcW = w, srcH = h;
    if (blur) {
        const int bw = std::max(1, w / 2), bh = std::max(1, h / 2);
        GlTarget& a = PoolTarget(bw, bh, false, true);
        GlTarget& b = PoolTarget(bw, bh, false, true);
        glBindFramebuffer(GL_FRAMEBUFFER, a.fbo);
        glViewport(0, 0, bw, bh);
        Fullscreen(kBlit, src);
        const float spread = blur->blurSize * static_cast<float>(h) / 720.0f / 3.0f * 0.5f;
        const int iterations = std::clamp(blur->iterations, 1, 4);
        for (int i = 0; i < iterations; ++i) {
            const float s = spread * (1.0f + 0.5f * static_cast<float>(i));
            glBindFramebuffer(GL_FRAMEBUFFER, b.fbo);
            const GlProgram& p = Use(kBlur);
            glUniform2f(p.step, s / static_cast<float>(bw), 0.0f);
            Fullscreen(kBlur, a.color);
            glBindFramebuffer(GL_FRAMEBUFFER, a.fbo);
            glUniform2f(p.step, 0.0f, s / static_cast<float>(bh));
            Fullscreen(kBlur, b.color);
        }
        src = a.color;
        srcW = bw;
        srcH = bh;
    }
    (void)srcW;
    (void)srcH;
    glBindFramebuffer(GL_FRAMEBUFFER, finalFbo);
    glViewport(0, 0, finalWidth, finalHeight);
    Fullscreen(kBlit, src);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

void GlRenderer::DrawUi(int width, int height) {
    ui_.Build();
    const auto& quads = ui_.quads();
    const auto& commands = ui_.commands();
    if (quads.empty() || commands.empty()) return;
    uiVerts_.clear();
    for (const UiDrawQuad& q : quads) {
        for (int k = 0; k < 4; ++k) {
            const UiDrawVertex& v = q.v[static_cast<size_t>(k)];
            const float f[8] = {v.position.x, v.position.y, v.uv.x,    v.uv.y,
                                q.color.r,    q.color.g,    q.color.b, q.color.a};
            uiVerts_.insert(uiVerts_.end(), f, f + 8);
        }
    }
    const size_t drawable = std::min(quads.size(), kMaxQuads);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    const size_t bytes = drawable * 4 * 8 * sizeof(float);
    if (bytes > uiCapacity_) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes * 2), nullptr, GL_STREAM_DRAW);
        uiCapacity_ = bytes * 2;
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), uiVerts_.data());
    const GlProgram& p = Use(kUi);
    // The list is laid out in its own screen size; scale it onto the window.
    const Vec2 listSize = ui_.screenSize();
    glUniform2f(p.screen, listSize.x > 0 ? listSize.x : static_cast<float>(width),
                listSize.y > 0 ? listSize.y : static_cast<float>(height));
    const float sx = listSize.x > 0 ? static_cast<float>(width) / listSize.x : 1.0f;
    const float sy = listSize.y > 0 ? static_cast<float>(height) / listSize.y : 1.0f;
    for (const UiDrawCommand& c : commands) {
        if (c.firstQuad >= drawable || c.quadCount == 0) continue;
        const uint32_t count = std::min<uint32_t>(c.quadCount, static_cast<uint32_t>(drawable - c.firstQuad));
        bool flipped = false;
        GLuint tex = whiteTex_;
        if (c.texture) {
            const GLuint t = uploader_.SourceName(*c.texture, flipped);
            if (t) tex = t;
        }
        BindTexture(0, tex);
        glUniform1f(p.flip, flipped ? 1.0f : 0.0f);
        if (c.clipped) {
            glEnable(GL_SCISSOR_TEST);
            const int x0 = static_cast<int>(std::floor(c.clip.x * sx)),
                      y0 = static_cast<int>(std::floor(c.clip.y * sy));
            const int x1 = static_cast<int>(std::ceil(c.clip.z * sx)),
                      y1 = static_cast<int>(std::ceil(c.clip.w * sy));
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(c.firstQuad) * 6u * 4u));
        ++stats_.drawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

bool GlRenderer::ReadScreen(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (screenWidth_ <= 0 || screenHeight_ <= 0) return false;
    width = screenWidth_;
    height = screenHeight_;
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // The device's rows run from the bottom.
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(
            rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row),
            rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y + 1) * row),
            rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(height - 1 - y) * row));
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    return true;
}

bool GlRenderer::ReadTexture(const RenderTexture& texture, std::vector<uint8_t>& rgba) {
    GlTarget& t = uploader_.TargetFor(texture);
    const int width = t.width, height = t.height;
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(
            rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row),
            rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y + 1) * row),
            rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(height - 1 - y) * row));
    return true;
}

}  // namespace dg
