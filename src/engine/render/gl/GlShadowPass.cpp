/*
 * Draws the scene's depth as seen from the sun and stores in g_ what surface shaders need to look
 * it up. It first fits a square light volume around the near part of the camera's view, then draws
 * loose renderers one by one, merged static batches, and instance sets last with their own program
 * variant. The light's frustum culls loose renderers and is passed to the static world's
 * collection. The light matrix has to be final before any of this, as culling, drawing and the
 * later lookup share it.
 */
#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/GlPassUtil.h"

namespace dg {
namespace {

// Maps clip space -1..1 to the 0..1 of texture coordinates and stored depth. The scale applies
// first: -1 becomes -0.5 and then 0, while 1 becomes 0.5 and then 1.
const Mat4 kShadowBias = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));

}  // namespace

// On false nothing has been drawn and the shadow values in g_ are left as they were, so the caller
// must act on the result.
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
        // sampler2DShadow needs the compare mode. A lookup then returns 1 where the reference
        // depth is no farther than the stored one, and linear filtering blends the results of
        // several comparisons.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadowFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
        const GLenum none = GL_NONE;
        // The framebuffer has depth alone, so colour output and reading are switched off.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        shadowSize_ = size;
    }
    // A square around the near part of the view, fixed to whole texels so shadows do not crawl.
    const float distance = std::min(camera.farClipPlane, QualitySettings::shadowDistance());
    const Vec3 camPos = camera.transform().position();
    const Vec3 fwd = camera.transform().forward();
    // For a distance of 100 the square reaches 55 each way from a point 42 ahead, so along the
    // view it spans at most from 13 behind the camera to 97 in front.
    const float radius = distance * 0.55f;
    Vec3 centre = camPos + fwd * (distance * 0.42f);
    const Vec3 dir = glm::normalize(sun->transform().forward());
    // With the light almost vertical, a Y up vector would be parallel to it and lookAt could not
    // form its axes.
    const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    // Looks from the world origin, so it only rotates. The texel grid is thereby fixed to the
    // world and not to the moving camera.
    Mat4 lightView = glm::lookAt(Vec3(0.0f), dir, up);
    Vec3 lc = Vec3(lightView * Vec4(centre, 1.0f));
    // A radius of 55 on a 2048 map makes a texel about 0.0537 units wide, and an x of 10 snaps
    // down to about 9.99.
    const float texel = 2.0f * radius / static_cast<float>(size);
    lc.x = std::floor(lc.x / texel) * texel;
    lc.y = std::floor(lc.y / texel) * texel;
    centre = Vec3(glm::inverse(lightView) * Vec4(lc, 1.0f));
    const float depthRange = 300.0f;
    // The eye sits 150 units towards the sun from the centre, so casters well outside the camera's
    // view can still throw shadows into it.
    lightView = glm::lookAt(centre - dir * (depthRange * 0.5f), centre, up);
    const Mat4 lightProj = glm::ortho(-radius, radius, -radius, radius, 1.0f, depthRange);
    const Mat4 lightVP = lightProj * lightView;
    const Frustum lf = Frustum::FromMatrix(lightVP);

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, size, size);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths away from the light, more so on steep faces, so that surfaces do not
    // shadow themselves.
    glPolygonOffset(2.0f, 4.0f);
    // Faces turned away from the sun are hidden behind the ones turned to it: leaving them out halves what
    // the software rasteriser sets up.
    if (options_.cullShadowBackFaces) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);
    } else {
        glDisable(GL_CULL_FACE);
    }
    const GlProgram& p = Use(kDepth);
    for (const MeshRenderer* r : staticWorld_.looseRenderers()) {
        if (!r->mesh || r->castShadows == ShadowCasting::Off || !r->isActiveAndEnabled()) continue;
        const Bounds wb = r->worldBounds();
        if (!lf.Visible(wb)) continue;
        const Mat4 mvp = lightVP * r->transform().localToWorldMatrix();
        glUniformMatrix4fv(p.mvp, 1, GL_FALSE, &mvp[0][0]);
        // Depth needs no materials: neighbouring sub-meshes that cast go in one draw.
        const Mesh& mesh = *r->MeshSeenFrom(camPos);
        SubMesh run{};
        for (size_t s = 0; s < mesh.submeshCount(); ++s) {
            // Sub-meshes beyond the material list use its last entry; without a material a
            // sub-mesh casts.
            const Material* m =
                r->materials.empty() ? nullptr : r->materials[std::min(s, r->materials.size() - 1)].get();
            const SubMesh sub = mesh.submesh(s);
            const bool casts = !m || m->shader().castsShadows();
            // Merging needs index ranges that touch. Ranges 0-299, 300-359 and 360-449 make one
            // draw of 450 if all cast, but two draws if the middle one does not.
            if (casts && run.indexCount > 0 && run.firstIndex + run.indexCount == sub.firstIndex) {
                run.indexCount += sub.indexCount;
                continue;
            }
            if (run.indexCount > 0) {
                DrawMesh(mesh, run);
                // Counts draws, not objects: a renderer split into two runs adds two.
                ++stats_.shadowCasters;
            }
            run = casts ? sub : SubMesh{};
        }
        // The loop draws a run only when a later sub-mesh ends it, so the last one is still
        // waiting here.
        if (run.indexCount > 0) {
            DrawMesh(mesh, run);
            ++stats_.shadowCasters;
        }
    }
    // Static geometry: the cells the light's volume reaches, merged already in world space.
    staticWorld_.Collect(lf, camPos, -1, true, shadowView_);
    // Batch vertices are in world space already, so the light matrix replaces the last loose
    // renderer's combined one.
    glUniformMatrix4fv(p.mvp, 1, GL_FALSE, &lightVP[0][0]);
    for (const StaticWorld::Batch* b : shadowView_.batches) {
        DrawMesh(*b->mesh, b->mesh->submesh(0));
        ++stats_.shadowCasters;
    }
    if (!shadowView_.instances.empty()) {
        const GlProgram& ip = Use(kDepth, true);
        // The instanced variant is another program with its own uniforms, so the matrix has to be
        // set again.
        glUniformMatrix4fv(ip.mvp, 1, GL_FALSE, &lightVP[0][0]);
        for (const StaticWorld::InstanceSet* set : shadowView_.instances) {
            DrawInstances(*set, &ip);
            ++stats_.shadowCasters;
        }
    }
    // Left on, the offset would shift the depths of whatever is drawn next.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    // Start drawing the map now, while the scene pass is prepared.
    glFlush();
    // Takes a world position straight to map coordinates, which is how the surface vertex shader
    // uses u_shadowMatrix.
    g_.shadowMatrix = kShadowBias * lightVP;
    g_.shadowStrength = std::clamp(sun->shadowStrength, 0.0f, 1.0f);
    g_.shadowSoft =
        (sun->shadows == LightShadows::Soft && QualitySettings::softShadowsAllowed()) ? 1.0f : 0.0f;
    g_.shadowMode = g_.shadowStrength > 0.0f ? (g_.shadowSoft > 0.5f ? 2 : 1) : 0;
    ++passStamp_;
    return true;
}

}  // namespace dg
