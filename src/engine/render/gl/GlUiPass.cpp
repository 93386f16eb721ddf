/*
 * Turns the UI draw list into vertices and draws it over the window's own framebuffer, ignoring
 * depth. PrepareUi builds the list and flattens its quads into uiVerts_; DrawUi calls it if that
 * has not been done, uploads the quads once and then issues a draw per usable command. Quads past
 * kMaxQuads are not drawn.
 */
#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/gl/GlPassUtil.h"
#include "engine/resources/ImageSource.h"

namespace dg {
void GlRenderer::PrepareUi() {
    uiPrepared_ = true;
    ui_.Build();
    uiVerts_.clear();
    if (ui_.commands().empty()) return;
    for (const UiDrawQuad& q : ui_.quads()) {
        for (int k = 0; k < 4; ++k) {
            const UiDrawVertex& v = q.v[static_cast<size_t>(k)];
            const float f[8] = {v.position.x, v.position.y, v.uv.x,    v.uv.y,
                                q.color.r,    q.color.g,    q.color.b, q.color.a};
            uiVerts_.insert(uiVerts_.end(), f, f + 8);
        }
    }
}

void GlRenderer::DrawUi(int width, int height) {
    if (!uiPrepared_) PrepareUi();
    const auto& quads = ui_.quads();
    const auto& commands = ui_.commands();
    if (quads.empty() || commands.empty()) return;
    const size_t drawable = std::min(quads.size(), kMaxQuads);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha gathers coverage here: 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    // Four vertices of eight floats each. This counts only the drawable quads, so it can be less
    // than uiVerts_ holds.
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
    // These factors serve the clip rectangles, which glScissor wants in window pixels: a list 1280
    // wide on a 2560 window gives 2.
    const float sx = listSize.x > 0 ? static_cast<float>(width) / listSize.x : 1.0f;
    const float sy = listSize.y > 0 ? static_cast<float>(height) / listSize.y : 1.0f;
    for (const UiDrawCommand& c : commands) {
        if (c.firstQuad >= drawable || c.quadCount == 0) continue;
        // A command that runs past the drawable quads is cut short; with 100 drawable, one
        // starting at 90 draws at most 10.
        const uint32_t count = std::min<uint32_t>(c.quadCount, static_cast<uint32_t>(drawable - c.firstQuad));
        bool flipped = false;
        GLuint tex = whiteTex_;
        if (c.texture) {
            const GLuint t = uploader_.SourceName(*c.texture, flipped);
            // A zero name means there is no texture to bind, so whiteTex_ stays.
            if (t) tex = t;
        }
        BindTexture(0, tex);
        glUniform1f(p.flip, flipped ? 1.0f : 0.0f);
        if (c.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // Rounding outwards keeps partly covered pixels: an edge pair of 10.4 and 20.2 becomes
            // 10 and 21.
            const int x0 = static_cast<int>(std::floor(c.clip.x * sx)),
                      y0 = static_cast<int>(std::floor(c.clip.y * sy));
            const int x1 = static_cast<int>(std::ceil(c.clip.z * sx)),
                      y1 = static_cast<int>(std::ceil(c.clip.w * sy));
            // glScissor rejects negative sizes, so an inverted clip becomes an empty one.
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // The last argument is a byte offset into the index buffer, six indices of four bytes per
        // quad: quad 10 starts at byte 240.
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

}  // namespace dg
