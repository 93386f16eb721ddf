/*
 * Draws the blended extras of a frame: skid trails as meshes, particles as quads turned to the
 * camera, and lens flares as additive quads in screen space. Particles and flares write nine
 * floats per vertex (position, uv, colour) into the shared spriteVerts_, and DrawSpriteQuads
 * uploads and draws them through the sprite buffer, which the caller must have bound. Flares also
 * borrow that buffer for occlusion queries, whose answers are picked up on a later call and handed
 * to the flare. Each pass switches depth writes and culling off while it blends and puts them back
 * before it returns.
 */
#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Shader.h"
#include "engine/render/SkidTrail.h"
#include "engine/render/gl/GlPassUtil.h"

namespace dg {
void GlRenderer::DrawSkidTrails(const Camera& camera, const Frustum& frustum) {
    if (RenderWorld::Get().skidTrails.size() == 0) return;
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // The alpha factors zero and one keep the target's own alpha, so the marks change colour only.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The negative offset pulls the marks slightly nearer in depth, so they do not flicker against
    // a surface they lie on.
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
        // Trail vertices are already in world space, which is also why the mesh bounds go to the
        // frustum test untransformed.
        glUniformMatrix4fv(p.model, 1, GL_FALSE, &identity[0][0]);
        DrawMesh(mesh, mesh.submesh(0));
    }
    glEnable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void GlRenderer::DrawParticles(const Camera& camera) {
    if (RenderWorld::Get().particleSystems.size() == 0) return;
    // The inverse of the view matrix is the camera's own placement, so its first two columns are
    // the camera's right and up axes in the world.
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
            // Particles beyond kMaxQuads are left out of this system's draw.
            if (quads >= kMaxQuads) break;
            const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
            // The last factor turns a full width into a half extent, as corners are placed on both
            // sides of the centre. A size of 0.4 with an end multiplier of 3 gives 0.4 * 2 * 0.5 =
            // 0.4 at half life.
            const float size = p.size * Lerp(1.0f, ps->endSizeMultiplier, t) * 0.5f;
            const Color c = Color::Lerp(ps->startColor, ps->endColor, t);
            const Vec3 pos = local ? Vec3(world * Vec4(p.position, 1.0f)) : p.position;
            Vec3 a, b;
            if (ps->stretch > 0.0f) {
                // The zero in w transforms the velocity as a direction, so the system's position
                // is not added to it.
                const Vec3 vel = local ? Vec3(world * Vec4(p.velocity, 0.0f)) : p.velocity;
                Vec3 axis = vel * ps->stretch;
                // A streak shorter than the half width is lengthened to it. A particle that hardly
                // moves has no usable direction, so it takes the camera's up axis.
                if (glm::length(axis) < size)
                    axis = glm::length(vel) > 1e-4f ? glm::normalize(vel) * size : up * size;
                // The side is perpendicular to both the streak and the line of sight, which turns
                // the quad about its length to face the camera. When the streak points straight at
                // the camera the cross product vanishes and the camera's right axis steps in.
                Vec3 side = glm::cross(axis, pos - camPos);
                const float sl = glm::length(side);
                side = sl > 1e-6f ? side / sl * size : right * size;
                a = side;
                // Half the axis goes to each side of the centre, so a speed of 10 with a stretch
                // of 0.1 draws a streak 1 unit long.
                b = axis * 0.5f;
            } else {
                const float cs = std::cos(p.rotation), sn = std::sin(p.rotation);
                a = (right * cs + up * sn) * size;
                b = (up * cs - right * sn) * size;
            }
            // The corners run round the quad in the same order as the uvs, and DrawFlares keeps
            // that order too because both share one index pattern.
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
        // A material's blend mode overrides the system's own additive setting.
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
            // The light is capped per channel: ambient 0.5 with sun 1.5 would give 1.4 and is held
            // at 1.2. Alpha is left alone, so light alters the colour and not the opacity.
            tint = Color(tint.r * light.x, tint.g * light.y, tint.b * light.z, tint.a);
        }
        glUniform4f(p.tint, tint.r, tint.g, tint.b, tint.a);
        BindTexture(0, tex);
        glBindVertexArray(spriteVao_);
        // The array buffer binding is not part of the vertex array's state, so it is bound
        // separately for the upload in DrawSpriteQuads.
        glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
        DrawSpriteQuads(quads);
    }
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

// Expects spriteVerts_ to hold four vertices for each quad. The six indices per quad come from the
// element buffer attached to the bound vertex array.
void GlRenderer::DrawSpriteQuads(size_t quads) {
    const size_t bytes = spriteVerts_.size() * sizeof(float);
    // The buffer only grows, to twice what was asked, so a steady frame reuses it without reallocating.
    if (bytes > spriteCapacity_) {
        // A hundred quads take 100 * 4 * 9 * 4 = 14400 bytes, so a buffer too small for them is
        // remade with 28800.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes * 2), nullptr, GL_STREAM_DRAW);
        spriteCapacity_ = bytes * 2;
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), spriteVerts_.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
}

// With query set, finished occlusion tests are read, new ones are issued and each active flare is
// told whether it is seen. Without it, flares are only drawn, using the visibility they already
// hold.
void GlRenderer::DrawFlares(const Camera& camera, bool query) {
    const auto& flares = RenderWorld::Get().lensFlares;
    if (flares.size() == 0) return;
    const Vec3 camPos = g_.cameraPos;
    const Vec3 camFwd = camera.transform().forward();
    const float aspect = static_cast<float>(g_.width) / static_cast<float>(std::max(1, g_.height));
    spriteVerts_.clear();
    size_t quads = 0;
    auto quad = [&](Vec2 centre, float halfH, const Color& c) {
        // Screen coordinates span -1 to 1 on both axes, so the width is divided by the aspect to
        // stay square: a half height of 0.2 at an aspect of 2 gives a half width of 0.1.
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
    for (LensFlare* f : flares) {
        if (!f->isActiveAndEnabled()) continue;
        FlareQuery* fq = nullptr;
        const ObjectId id = f->Id();
        for (auto& q : flareQueries_)
            if (q.flare == id) fq = &q;
        if (!fq) {
            // A query left by a flare gone for a few frames serves the next one.
            for (auto& q : flareQueries_)
                if (frame_ - q.lastFrame > 2 && !q.pending) {
                    // A pending query is passed over because its answer belongs to the former
                    // flare. The cleared target keeps the new owner hidden until its own test
                    // reports.
                    fq = &q;
                    fq->flare = id;
                    fq->target = 0.0f;
                    break;
                }
            if (!fq) {
                flareQueries_.push_back({});
                fq = &flareQueries_.back();
                fq->flare = id;
                glGenQueries(1, &fq->query);
            }
        }
        fq->lastFrame = frame_;
        Vec3 world;
        // A directional flare has no place of its own, so it is put against its forward direction
        // at 95% of the far distance, which keeps it inside the clip range.
        if (f->directional)
            world = camPos - f->transform().forward() * (g_.farClip * 0.95f);
        else
            world = f->transform().position();
        // The test point sits a little towards the camera, so a lamp's own bulb does not hide its flare.
        Vec3 probe = world;
        if (!f->directional) {
            const Vec3 toCam = camPos - world;
            const float d = glm::length(toCam);
            // A lamp 10 units away is tested 0.35 nearer; one 0.5 away moves only 0.25, so the
            // probe cannot pass the camera.
            if (d > 1e-3f) probe += toCam / d * std::min(0.35f, d * 0.5f);
        }
        const Vec4 clip = g_.viewProj * Vec4(world, 1.0f);
        const Vec4 probeClip = g_.viewProj * Vec4(probe, 1.0f);
        const float probeZ = probeClip.w > 0.0f ? probeClip.z / probeClip.w : 1.0f;
        const bool inFront =
            clip.w > 0.0f && (f->directional ? glm::dot(-f->transform().forward(), camFwd) > 0.0f : true);
        // Dividing by a negative w would mirror a point behind the camera back onto the screen, so
        // it gets 10, well outside the limits below.
        const Vec3 ndc = inFront ? Vec3(clip) / clip.w : Vec3(10.0f);
        // A lamp that faces away from the camera is hidden by its own body.
        const bool facing = f->directional || f->spread >= 180.0f ||
                            glm::dot(f->transform().forward(), glm::normalize(camPos - world)) >
                                std::cos(glm::radians(f->spread));
        const bool onScreen =
            inFront && facing && std::abs(ndc.x) < 1.05f && std::abs(ndc.y) < 1.05f && ndc.z < 1.0f;
        if (query) {
            // Availability is asked first because fetching an unfinished result would make the CPU
            // wait for the GPU. Until then the last target stands.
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
                // One pixel is 2 / height in screen coordinates, so the test quad is two pixels
                // high; at 1920 by 1080 it is about 3.6 pixels wide.
                const float px = 2.0f / static_cast<float>(std::max(1, g_.height));
                const float z = f->directional ? ndc.z : probeZ;
                const float v[4][9] = {{ndc.x - px, ndc.y - px, z, 0, 0, 1, 1, 1, 1},
                                       {ndc.x - px, ndc.y + px, z, 0, 0, 1, 1, 1, 1},
                                       {ndc.x + px, ndc.y + px, z, 0, 0, 1, 1, 1, 1},
                                       {ndc.x + px, ndc.y - px, z, 0, 0, 1, 1, 1, 1}};
                const GlProgram& p = Use(kOccluder);
                glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, &identity[0][0]);
                // The identity has just replaced this program's camera matrix, so its stamp is
                // cleared to stop it passing for up to date.
                programStamp_[static_cast<size_t>(kOccluder * kVariants)] = 0;
                // With colour and depth writes off the test quad leaves no trace in the picture.
                glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
                glDepthMask(GL_FALSE);
                glEnable(GL_DEPTH_TEST);
                glDisable(GL_CULL_FACE);
                glBufferData(GL_ARRAY_BUFFER, sizeof(v), v, GL_STREAM_DRAW);
                // The upload above shrank the sprite buffer to 144 bytes. Zero makes
                // DrawSpriteQuads allocate again instead of writing past that storage.
                spriteCapacity_ = 0;
                glBeginQuery(GL_ANY_SAMPLES_PASSED_CONSERVATIVE, fq->query);
                glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
                glEndQuery(GL_ANY_SAMPLES_PASSED_CONSERVATIVE);
                fq->pending = true;
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            }
            f->ReportSeen(fq->target > 0.5f);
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
                // Ghosts lie on the line through the screen centre: the factors come to about
                // 0.47, 0.06, -0.53 and -1, so the last one mirrors the flare.
                const Vec2 gp = at * (1.0f - 2.0f * ghosts[k] / 1.7f * 1.0f);
                quad(gp, sizes[k] * f->size,
                     Color(tints[k].r * c.r, tints[k].g * c.g, tints[k].b * c.b, c.a * 0.25f));
            }
        } else {
            // A nearby light's glow grows as it comes closer.
            const float dist = std::max(1.0f, glm::length(world - camPos));
            // At distance 10 the factor is 0.22. It stops growing at 0.35, nearer than about 6.3,
            // and stops shrinking at 0.03, beyond about 73.
            quad(at, std::clamp(2.2f / dist, 0.03f, 0.35f) * f->size * (0.5f + 0.5f * b), c);
        }
    }
    if (quads == 0) {
        // The occlusion tests may have switched these off even when no flare is drawn.
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        return;
    }
    // Occlusion was settled by the queries, so the glow is drawn whole over nearby geometry.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glDisable(GL_CULL_FACE);
    const GlProgram& p = Use(kFlare);
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, &identity[0][0]);
    programStamp_[static_cast<size_t>(kFlare * kVariants)] = 0;
    BindTexture(0, glowTex_);
    DrawSpriteQuads(quads);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

}  // namespace dg
