/*
 * Turns a camera's offscreen picture into its final one, through up to three optional effects and
 * a closing copy. PostProcess keeps the texture with the latest result in src; occlusion, motion
 * blur and blur, in that order, read it and leave their own result there. Working targets come
 * from PoolTarget and stay taken for the rest of the frame, while motion blur needs a picture that
 * outlives the frame, which HistoryFor keeps by camera id. Occlusion also needs a scene made with
 * a depth texture.
 */
#include "engine/render/gl/GlRenderer.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/gl/GlPassUtil.h"

namespace dg {
GlRenderer::HistoryTarget& GlRenderer::HistoryFor(const Camera& camera, int w, int h) {
    const ObjectId id = camera.Id();
    HistoryTarget* found = nullptr;
    for (auto& hp : history_)
        if (hp->camera == id) found = hp.get();
    // A trail left by a camera gone for a frame or more serves the next one, starting afresh.
    if (!found)
        for (auto& hp : history_)
            if (frame_ - hp->lastFrame > 1) {
                found = hp.get();
                found->camera = id;
                found->valid = false;
                break;
            }
    if (!found) {
        history_.push_back(std::make_unique<HistoryTarget>());
        found = history_.back().get();
        found->camera = id;
    }
    HistoryTarget& hist = *found;
    // New storage holds no earlier picture, so a change of size drops the trail.
    if (hist.target.width != w || hist.target.height != h) {
        hist.target.Create(w, h, false, true);
        hist.valid = false;
    }
    // Must be tested before lastFrame is overwritten. A camera last drawn in frame 10 sees a
    // difference of 1 in frame 11 and keeps its trail; if it next draws in frame 12 it sees 2 and
    // starts afresh.
    if (frame_ - hist.lastFrame > 1) hist.valid = false;
    hist.lastFrame = frame_;
    return hist;
}

void GlRenderer::PostProcess(const Camera& camera, GlTarget& scene, GLuint finalFbo, int finalWidth,
                             int finalHeight) {
    // The passes below cover their whole target, so no depth test or culling may reject them;
    // blending is turned on for the motion trail alone.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    const int w = scene.width, h = scene.height;
    GLuint src = scene.color;
    const BlurEffect* blur = nullptr;
    const AmbientOcclusionEffect* ao = nullptr;
    const MotionBlurEffect* motion = nullptr;
    // When several effects of one kind qualify, the last one visited supplies the settings.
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
        // The pixels one unit covers at distance 1 in a perspective view: h = 720 and proj[1][1] =
        // 2 give 720 * 0.5 * 2 = 720.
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
            // The new picture weighs 1 - a and the trail a. At the cap of 0.92 each frame still
            // adds 8% of the new picture, so old ones keep fading.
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
        // Same size twice, yet two different targets, because PoolTarget marks the first as in
        // use. The blur needs that: a pass may not read the texture it draws into.
        GlTarget& a = PoolTarget(bw, bh, false, true);
        GlTarget& b = PoolTarget(bw, bh, false, true);
        glBindFramebuffer(GL_FRAMEBUFFER, a.fbo);
        glViewport(0, 0, bw, bh);
        Fullscreen(kBlit, src);
        // Scaled by height so that the blur looks alike at any resolution: blurSize 3 gives 0.5 at
        // h = 720 and 1.0 at h = 1440. Later iterations widen it, here to 0.75 and then 1.0 at
        // 720.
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
        // Each iteration ends with the vertical pass into a, so the result is there whatever the
        // iteration count.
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

}  // namespace dg
