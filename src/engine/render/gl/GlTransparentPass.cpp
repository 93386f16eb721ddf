/*
 * Draws the collected transparent submeshes with blending, ordered by render queue and then from
 * far to near. Each item sets its own blend factors, lights, program, material and matrix before
 * its draw.
 */
#include "engine/render/gl/GlRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/GlPassUtil.h"

namespace dg {
void GlRenderer::DrawTransparent() {
    if (transparent_.empty()) return;
    std::sort(transparent_.begin(), transparent_.end(),
              [](const TransparentItem& a, const TransparentItem& b) {
                  // The queue outranks distance: an item in queue 3000 at distance 5 is drawn
                  // before one in queue 3001 at distance 50.
                  if (a.material->renderQueue() != b.material->renderQueue())
                      return a.material->renderQueue() < b.material->renderQueue();
                  return a.distance > b.distance;
              });
    // Without depth writes, one transparent surface cannot hide another drawn after it.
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
        // Lights are gathered first because the resulting lightCount_ selects the program variant
        // on the next line.
        GatherLights(it.renderer->worldBounds());
        const GlProgram& p = UseSurface(ProgramFor(m), lightCount_ > 0);
        SetMaterial(p, m);
        SetObject(p, it.renderer->transform().localToWorldMatrix());
        DrawMesh(*it.mesh, it.mesh->submesh(it.submesh));
    }
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace dg
