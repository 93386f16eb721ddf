/*
 * Draws a whole frame: the active cameras in turn, then the UI over them in the window's
 * framebuffer. RenderFrame frees the pooled targets, syncs the static geometry, gathers cameras
 * and lights, and calls RenderCamera for each camera. There SetupGlobals fills g_ for the steps
 * that follow: shadow map, opaque surfaces, sky, blended layers and, if the picture was drawn
 * offscreen, PostProcess. The constructor makes the programs and buffers these steps share, so a
 * GL context must be current from then on, through drawing and destruction. ReadScreen and
 * ReadTexture copy finished pictures back, top row first.
 */
#include "engine/render/gl/GlRenderer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/gl/GlPassUtil.h"

namespace dg {
// The order of the members in the class matters here: alive_ is declared before uploader_, so the
// flag exists when the uploader receives it.
GlRenderer::GlRenderer() : alive_(std::make_shared<bool>(true)), uploader_(alive_) {
    BuildPrograms();
    MakeBuiltinTextures();
    glGenVertexArrays(1, &emptyVao_);
    // Sprites (particles, flares): position, uv, colour.
    glGenVertexArrays(1, &spriteVao_);
    glGenBuffers(1, &spriteVbo_);
    glGenBuffers(1, &quadIbo_);
    {
        // One fixed index list serves sprites and UI alike. Quad 1 starts at vertex 4 and gives 4,
        // 5, 6 and 4, 6, 7. With 65536 quads the vertex numbers reach 262143, too many for 16-bit
        // indices.
        std::vector<uint32_t> idx(kMaxQuads * 6);
        for (uint32_t q = 0; q < kMaxQuads; ++q) {
            const uint32_t b = q * 4;
            const uint32_t v[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
            std::copy(v, v + 6, idx.begin() + static_cast<std::ptrdiff_t>(q) * 6);
        }
        // The vertex array has to be bound first, since it records the index buffer bound after
        // it. Each attribute pointer likewise records the array buffer bound at the time of the
        // call.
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
    // Room set aside to avoid early regrowth, not a limit. The sprite list starts with 4096 quads
    // of 4 vertices with 9 floats, 36 floats a quad; the UI's vertices have 8 floats, so 32 a
    // quad.
    cameras_.reserve(16);
    transparent_.reserve(256);
    pointLights_.reserve(32);
    spriteVerts_.reserve(4096 * 36);
    uiVerts_.reserve(4096 * 32);
}

GlRenderer::~GlRenderer() {
    for (auto& p : programs_)
        p.Destroy();
    // Names that are still 0, such as a shadow map never made, are ignored by GL.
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
    // The flag was set to false before this pointer to it goes, so any other holder of the flag
    // reads false from now on.
    alive_.reset();
}

void GlRenderer::SetDrawOptions(const DrawOptions& options) {
    options_ = options;
    staticWorld_.SetEnabled(options.gatherStatic);
}

// The sun named in the settings wins while it is active. Otherwise the strongest active
// directional light is taken, and of equals the first: intensities 0.8, 1.2, 1.2 give the second
// light. Returns null when there is none.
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

// Hands out a free target that matches in size and kind, or makes a new one. It stays taken until
// the next RenderFrame, so two requests within a frame never share a target.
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

void GlRenderer::RenderFrame(int width, int height) {
    ++frame_;
    stats_ = {};
    // A window with no area still gets a 1 x 1 picture, which keeps sizes and viewports valid.
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
    Screen::SetSize(screenWidth_, screenHeight_);
    // Last frame's targets become free here, so a reference from PoolTarget must not be kept
    // across frames.
    for (auto& t : pool_)
        t->inUse = false;

    // Static geometry gathered again only when renderers came or went.
    staticWorld_.Sync(RenderWorld::Get());
    cameras_.clear();
    for (Camera* c : RenderWorld::Get().cameras)
        if (c->isActiveAndEnabled()) cameras_.push_back(c);
    // Cameras that draw into textures go first, so this frame's pictures show wherever they are used.
    std::sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) {
        // Depth only decides within a group: a texture camera of depth 5 still comes before a
        // window camera of depth 0. Cameras equal in both have no fixed order, as std::sort is not
        // stable.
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
    uiPrepared_ = false;
    for (Camera* c : cameras_)
        RenderCamera(*c, screenWidth_, screenHeight_);
    // The last camera may have left another framebuffer bound, and the UI belongs in the window.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth_, screenHeight_);
    // With no camera drawing to the window, its old contents would otherwise show behind the UI.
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
        // Without a sun the direction is still of unit length, and the black colour takes its
        // light away.
        g_.sunDir = Vec3(0, -1, 0);
        g_.sunColor = Vec3(0.0f);
    }
    // With no engine current, these values stay as the previous pass left them, or at their
    // defaults.
    if (Engine::TryCurrent()) {
        const RenderSettings& rs = RenderSettings::Active();
        g_.ambient = Rgb(rs.ambientLight) * rs.ambientIntensity;
        g_.skyTop = Rgb(rs.skyTopColor);
        g_.skyHorizon = Rgb(rs.skyHorizonColor);
        g_.skyGround = Rgb(rs.skyGroundColor);
        g_.reflection = rs.reflectionIntensity;
        g_.stars = rs.starsIntensity;
        // x is the mode (0 none, 1 linear, 2 exponential, 3 any other), then density, start and
        // end. Linear fog from 50 to 300 with density 0.01 becomes (1, 0.01, 50, 300).
        g_.fog =
            rs.fog ? Vec4(rs.fogMode == FogMode::Linear ? 1.0f
                                                        : (rs.fogMode == FogMode::Exponential ? 2.0f : 3.0f),
                          rs.fogDensity, rs.fogStartDistance, rs.fogEndDistance)
                   : Vec4(0.0f);
        g_.fogColor = Rgb(rs.fogColor);
    }
    // Cleared for each camera, so one that skips the shadow map does not draw with the shadows of
    // the camera before it.
    g_.shadowStrength = 0.0f;
    g_.shadowMode = 0;
    // Moves on with each camera, so a stamp taken in an earlier pass no longer matches.
    ++passStamp_;
}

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
    // Needed before drawing, to choose the target. The conditions have to agree with those in
    // PostProcess, which walks the effects again for their settings.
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
    // Only window cameras are scaled: 0.75 turns 1280 x 720 into 960 x 540, and the final copy
    // stretches it back.
    const float scale = toTexture ? 1.0f : QualitySettings::renderScale();
    const bool offscreen = blur || ao || motion || scale < 0.999f;
    const int sw = std::max(1, static_cast<int>(static_cast<float>(tw) * scale));
    const int sh = std::max(1, static_cast<int>(static_cast<float>(th) * scale));

    // Has to come before the shadow map, because it resets the shadow values in g_.
    SetupGlobals(camera, sw, sh);
    // Small pictures (mirrors, maps) go without shadows.
    // The map is drawn by the device's threads while this one does work that needs no drawing.
    if (tw * th >= 256 * 256 && RenderShadowMap(camera) && !toTexture && !uiPrepared_) PrepareUi();

    GlTarget* scene = nullptr;
    if (offscreen) {
        // A depth texture is asked for only with ambient occlusion, the one effect that reads the
        // scene's depth.
        scene = &PoolTarget(sw, sh, ao, false);
        glBindFramebuffer(GL_FRAMEBUFFER, scene->fbo);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, finalFbo);
    }
    // After any target was made, which binds textures of its own.
    BindTexture(2, shadowTex_ ? shadowTex_ : blackTex_);
    glViewport(0, 0, sw, sh);
    // glClear obeys the write masks, so a mask left off by an earlier draw would keep the old
    // contents.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    switch (camera.clearFlags) {
        // The colour is not cleared, since DrawSky paints the background after the opaque
        // surfaces.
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
    // GL takes counter-clockwise triangles as front faces by default; here the clockwise ones are
    // kept.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    const Frustum frustum = Frustum::FromMatrix(g_.viewProj);
    // Opaque surfaces fill the depth buffer first, so the sky need only be shaded where nothing
    // covers it. Blended layers come after both, as they mix with the colour already there.
    DrawOpaque(camera, frustum);
    if (camera.clearFlags == CameraClearFlags::Skybox) DrawSky();
    DrawProjectors(camera, frustum);
    DrawSkidTrails(camera, frustum);
    DrawTransparent();
    DrawParticles(camera);
    // Only cameras that draw to the window ask for flare queries.
    DrawFlares(camera, !toTexture);

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    if (offscreen) PostProcess(camera, *scene, finalFbo, tw, th);
}

bool GlRenderer::ReadScreen(std::vector<uint8_t>& rgba, int& width, int& height) {
    // Before the first RenderFrame the size is 0; the outputs are then left untouched.
    if (screenWidth_ <= 0 || screenHeight_ <= 0) return false;
    width = screenWidth_;
    height = screenHeight_;
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // The device's rows run from the bottom.
    const size_t row = static_cast<size_t>(width) * 4;
    // Swaps rows from both ends inwards: with 5 rows, 0 trades with 4 and 1 with 3, while row 2
    // stays.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(
            rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row),
            rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y + 1) * row),
            rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(height - 1 - y) * row));
    // Blending may leave any alpha in the window's buffer, so the copy is made opaque.
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    return true;
}

// The bytes follow the size of the texture's GL target, which is not returned. Unlike ReadScreen,
// this keeps the alpha as drawn.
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
