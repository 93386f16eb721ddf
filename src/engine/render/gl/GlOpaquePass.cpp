/*
 * Draws the solid world, the sky, and the shadows and lights that projectors cast on that world.
 * DrawOpaque gathers the visible static batches and instance sets into view_, draws them with the
 * loose renderers, and puts aside blended sub-meshes in transparent_. DrawProjectors goes over the
 * same surfaces again and reads view_, so it must follow DrawOpaque for the same camera. DrawSky
 * and DrawProjectors change depth, cull and blend state for their own draws and switch it back at
 * the end.
 */
#include "engine/render/gl/GlRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/GlPassUtil.h"

namespace dg {
void GlRenderer::DrawOpaque(const Camera& camera, const Frustum& frustum) {
    // The entries hold bare pointers to renderers, meshes and materials, so the list is started
    // afresh on each call and must not outlive those objects.
    transparent_.clear();
    const Vec3 camPos = g_.cameraPos;
    staticWorld_.Collect(frustum, camPos, camera.cullingMask, false, view_);
    stats_.visibleCells += view_.visibleCells;
    stats_.culledCells += view_.culledCells;
    // Near first: what is in front fills the depth buffer before what it hides is shaded.
    std::sort(view_.batches.begin(), view_.batches.end(),
              [&](const StaticWorld::Batch* a, const StaticWorld::Batch* b) {
                  return StaticWorld::DistanceToBox(camPos, a->bounds) <
                         StaticWorld::DistanceToBox(camPos, b->bounds);
              });
    // Batches are merged in world space and instances carry their own matrices, so neither needs a
    // model transform.
    const Mat4 identity(1.0f);
    // Huge surfaces (the ground, terrain) go last, so that whatever stands on them has already filled
    // the depth buffer and their hidden pixels are never shaded.
    for (int pass = 0; pass < 2; ++pass) {
        const bool hugePass = pass == 1;
        for (const MeshRenderer* r : staticWorld_.looseRenderers()) {
            if (!r->mesh || r->castShadows == ShadowCasting::ShadowsOnly || !r->isActiveAndEnabled())
                continue;
            if (!InMask(camera.cullingMask, r->gameObject().layer())) continue;
            const Bounds wb = r->worldBounds();
            const Vec3 size = wb.size();
            // The longest side alone decides, so a flat but wide ground counts as huge.
            const bool huge = std::max(size.x, std::max(size.y, size.z)) > StaticWorld::kHugeSize;
            // Each renderer matches exactly one of the two passes, so it is drawn once and its
            // blended parts enter transparent_ once.
            if (huge != hugePass) continue;
            if (!frustum.Visible(wb)) continue;
            // DrawProjectors asks with the same camera position, so that both draw the same mesh
            // and their depths agree.
            const Mesh& mesh = *r->MeshSeenFrom(camPos);
            const Mat4& model = r->transform().localToWorldMatrix();
            // Lights are gathered at the first solid sub-mesh and shared by the rest; a renderer
            // with only blended parts skips the work.
            bool lightsGathered = false;
            for (size_t s = 0; s < mesh.submeshCount(); ++s) {
                if (r->materials.empty()) break;
                // When there are fewer materials than sub-meshes the last one repeats: two
                // materials on four sub-meshes give 0, 1, 1, 1. The empty check above is needed
                // because size() - 1 would wrap around on an empty list.
                const Material* m = r->materials[std::min(s, r->materials.size() - 1)].get();
                if (!m) continue;
                // Either a late queue or a transparent shader sends the sub-mesh to the blended
                // list. Projector materials are dropped from both, as DrawProjectors applies them
                // through the projector itself.
                if (m->renderQueue() >= 2450 || m->shader().transparent()) {
                    if (m->shader().kind() == ShaderKind::ProjectorShadow ||
                        m->shader().kind() == ShaderKind::ProjectorLight)
                        continue;
                    // The distance is measured to the centre of the whole renderer's box, so all
                    // its sub-meshes carry the same value.
                    transparent_.push_back({r, &mesh, m, s, glm::length(wb.center() - camPos)});
                    continue;
                }
                if (!lightsGathered) {
                    GatherLights(wb);
                    lightsGathered = true;
                }
                // The order matters: the light count picks the program, and the program must be
                // current before the material and object values are sent.
                const GlProgram& p = UseSurface(ProgramFor(*m), lightCount_ > 0);
                SetMaterial(p, *m);
                SetObject(p, model);
                DrawMesh(mesh, mesh.submesh(s));
            }
        }
        for (const StaticWorld::Batch* b : view_.batches) {
            if (b->huge != hugePass) continue;
            // A batch is lit as one object, so all the geometry merged into it shares at most four
            // lights.
            GatherLights(b->bounds);
            const GlProgram& p = UseSurface(ProgramFor(*b->material), lightCount_ > 0);
            SetMaterial(p, *b->material);
            SetObject(p, identity);
            DrawMesh(*b->mesh, b->mesh->submesh(0));
        }
        // Instance sets are drawn once, ahead of the huge surfaces of the second pass.
        if (!hugePass)
            for (const StaticWorld::InstanceSet* set : view_.instances)
                DrawInstances(*set, nullptr);
    }
}

// With `depth` null the set is shaded with its own materials. Otherwise the caller must already
// have made the depth program current and set its uniforms, since only the geometry is drawn here.
// The set needs at least one material in both cases.
void GlRenderer::DrawInstances(const StaticWorld::InstanceSet& set, const GlProgram* depth) {
    const GLuint vao = uploader_.InstancesFor(set);
    const Mesh& mesh = *set.mesh;
    const auto count = static_cast<GLsizei>(set.matrices.size());
    // One gathering covers the bounds of the whole set, so every instance gets the same lights.
    if (!depth) GatherLights(set.bounds);
    const Mat4 identity(1.0f);
    for (size_t s = 0; s < mesh.submeshCount(); ++s) {
        const Material& m = *set.materials[std::min(s, set.materials.size() - 1)];
        if (!depth) {
            const GlProgram& p = UseSurface(ProgramFor(m), lightCount_ > 0, true);
            SetMaterial(p, m);
            SetObject(p, identity);
        }
        const SubMesh sub = mesh.submesh(s);
        glBindVertexArray(vao);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(static_cast<uintptr_t>(sub.firstIndex) * 4u), count);
        ++stats_.drawCalls;
        // Counts every copy: 300 indices drawn 50 times add 100 * 50 = 5000 triangles.
        stats_.triangles += static_cast<int>(sub.indexCount / 3) * count;
    }
    // Depth draws are left out, so that an instance drawn for shadows as well is not counted
    // again.
    if (!depth) stats_.instances += count;
}

void GlRenderer::DrawSky() {
    // The star variant is used only once the stars are bright enough to show.
    const GlProgram& p = Use(g_.stars > 0.01f ? kSkyStars : kSky);
    if (p.skyTop >= 0) {
        // Gives 1 while sunDir points downward or barely upward, and 0 once its y reaches 0.05.
        const float visible = g_.sunDir.y < 0.05f ? 1.0f : 0.0f;
        glUniform1f(p.sunVisible, visible);
    }
    // The sky writes no depth, so it can't hide anything drawn later. With culling off the winding
    // of its triangle doesn't matter.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

// Draws each projector's receivers a second time, blended over the finished image. The early
// return comes before any state is changed, so it has nothing to restore.
void GlRenderer::DrawProjectors(const Camera& camera, const Frustum& frustum) {
    if (RenderWorld::Get().projectors.size() == 0) return;
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The redrawn surfaces have the depth already in the buffer; the negative offset pulls them
    // slightly toward the camera so they don't flicker against themselves.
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
        // The three low bits of i choose max or min on x, y and z: i = 5 gives max.x, min.y,
        // max.z.
        for (int i = 0; i < 8; ++i) {
            const Vec3 c((i & 1) ? pb.max.x : pb.min.x, (i & 2) ? pb.max.y : pb.min.y,
                         (i & 4) ? pb.max.z : pb.min.z);
            const Vec4 clip = g_.viewProj * Vec4(c, 1.0f);
            // At or behind the camera plane the division by w blows up or mirrors the point, so
            // one such corner makes the rectangle cover the whole screen.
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
        // A box wholly off one side collapses to zero width or height after the clamp, and its
        // projector is skipped.
        if (hi.x <= lo.x || hi.y <= lo.y) continue;
        // Maps -1 ... 1 to pixels with a small margin against truncation. At width 800, lo.x =
        // -0.5 gives 200 - 1 = 199 and hi.x = 0.5 gives 600 + 2 = 602, so the scissor is 403 wide.
        // A start of -1 is fine for glScissor, which rejects only negative sizes.
        const int x0 = static_cast<int>((lo.x * 0.5f + 0.5f) * static_cast<float>(g_.width)) - 1;
        const int y0 = static_cast<int>((lo.y * 0.5f + 0.5f) * static_cast<float>(g_.height)) - 1;
        const int x1 = static_cast<int>((hi.x * 0.5f + 0.5f) * static_cast<float>(g_.width)) + 2;
        const int y1 = static_cast<int>((hi.y * 0.5f + 0.5f) * static_cast<float>(g_.height)) + 2;
        glScissor(x0, y0, x1 - x0, y1 - y0);
        // A light adds its colour to the image. A shadow multiplies what is there, so white leaves
        // a pixel as it was and 0.5 halves it.
        const bool light = m.shader().kind() == ShaderKind::ProjectorLight;
        if (light)
            glBlendFunc(GL_ONE, GL_ONE);
        else
            glBlendFunc(GL_DST_COLOR, GL_ZERO);
        const GlProgram& p = Use(light ? kProjLight : kProjShadow);
        SetMaterial(p, m);
        // Takes world positions into the projector's clip space, so it serves every receiver
        // unchanged.
        const Mat4 projVP = pr->projectionMatrix() * pr->viewMatrix();
        glUniformMatrix4fv(p.projMatrix, 1, GL_FALSE, &projVP[0][0]);
        const Vec3 fwd = pr->transform().forward();
        glUniform3fv(p.projForward, 1, &fwd[0]);
        for (const MeshRenderer* r : staticWorld_.looseRenderers()) {
            if (!r->mesh || !r->isActiveAndEnabled() || r->castShadows == ShadowCasting::ShadowsOnly)
                continue;
            const int layer = r->gameObject().layer();
            // Bit n of ignoreLayers excludes layer n, so layer 3 is tested with 8. The range check
            // keeps the shift within the 32 bits of the mask.
            if (!InMask(camera.cullingMask, layer) ||
                (layer >= 0 && layer < 32 && (pr->ignoreLayers & (1 << layer))))
                continue;
            const Bounds wb = r->worldBounds();
            if (!wb.Intersects(pb)) continue;
            const Mat4& model = r->transform().localToWorldMatrix();
            glUniformMatrix4fv(p.model, 1, GL_FALSE, &model[0][0]);
            const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(model)));
            glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, &n[0][0]);
            const Mesh& mesh = *r->MeshSeenFrom(g_.cameraPos);
            for (size_t s = 0; s < mesh.submeshCount(); ++s) {
                if (r->materials.empty()) break;
                const Material* rm = r->materials[std::min(s, r->materials.size() - 1)].get();
                // DrawOpaque left transparent surfaces out, so the image holds nothing of theirs
                // yet to darken or light.
                if (!rm || rm->shader().transparent()) continue;
                DrawMesh(mesh, mesh.submesh(s));
            }
        }
        // The static ground under it, merged: already in world space.
        const Mat4 identity(1.0f);
        const glm::mat3 unit(1.0f);
        glUniformMatrix4fv(p.model, 1, GL_FALSE, &identity[0][0]);
        glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, &unit[0][0]);
        // Only batches seen by the camera are in view_. Instance sets are not gone through here,
        // so they receive no projections.
        for (const StaticWorld::Batch* b : view_.batches) {
            if (!b->bounds.Intersects(pb) ||
                (b->layer >= 0 && b->layer < 32 && (pr->ignoreLayers & (1 << b->layer))))
                continue;
            DrawMesh(*b->mesh, b->mesh->submesh(0));
        }
    }
    // The blend function stays as the last projector set it, so a later blended pass has to choose
    // its own.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace dg
