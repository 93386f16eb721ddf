/*
 * Creates and refreshes the GL objects behind textures, meshes, render textures and instance sets
 * on demand, when a caller asks for them. Each object is kept in its asset's own GpuSlot, stamped
 * with the address of the uploader's alive token; a slot with a different stamp is rebuilt. For
 * textures and meshes a revision number then decides whether the data is sent again. Image sources
 * that are not textures are cached by address instead, and EndFrame drops them once they go
 * unused. Calls need a current GL context and may change its texture, buffer and framebuffer
 * bindings.
 */
#include "engine/render/gl/GlResources.h"

#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/resources/ImageSource.h"

namespace dg {

// An expired token means the context is gone and the name with it. Deleting it anyway could hit no
// context at all, or an unrelated texture that has the same number in a newer one.
GlTexture::~GlTexture() {
    if (name && !alive.expired()) glDeleteTextures(1, &name);
}

GlMesh::~GlMesh() {
    if (alive.expired()) return;
    if (vao) glDeleteVertexArrays(1, &vao);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (ibo) glDeleteBuffers(1, &ibo);
}

// GlTarget has no destructor of its own, so whatever owns one must call Destroy.
GlRenderTarget::~GlRenderTarget() {
    if (!alive.expired()) target.Destroy();
}

// noDepth wins over withDepthTexture when both are set. The new framebuffer stays bound on return,
// so a caller that was drawing elsewhere must bind its own target again.
void GlTarget::Create(int w, int h, bool withDepthTexture, bool noDepth) {
    // Has to run before the flags change: Destroy reads the old depthTexture to learn whether the
    // old depth name is a texture or a renderbuffer.
    Destroy();
    width = w;
    height = h;
    depthTexture = withDepthTexture;
    colorOnly = noDepth;
    // Unit 0 only: the renderer keeps the shadow map bound on another unit.
    glActiveTexture(GL_TEXTURE0);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    if (noDepth) {
        depth = 0;
    } else if (withDepthTexture) {
        glGenTextures(1, &depth);
        glBindTexture(GL_TEXTURE_2D, depth);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, w, h, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                     nullptr);
        // In GLES 3 a depth texture without a compare mode must use nearest filtering; with linear
        // filtering it counts as incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
    } else {
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

void GlTarget::Destroy() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteTextures(1, &color);
    if (depth) {
        if (depthTexture)
            glDeleteTextures(1, &depth);
        else
            glDeleteRenderbuffers(1, &depth);
    }
    // Zeroed names make a second Destroy do nothing, and a zero fbo tells TargetFor to create the
    // target.
    fbo = color = depth = 0;
    width = height = 0;
}

// alive_ is still held while this body runs, so testing it would tell nothing: the context must be
// current here. Objects in asset slots are not touched; their own destructors free them.
GlUploader::~GlUploader() {
    for (auto& [k, e] : sources_)
        glDeleteTextures(1, &e.name);
}

// Replaces level 0 of an existing name and sets its sampling state. Any channel count other than 1
// is read as four bytes per pixel, so the data must then hold width * height * 4 bytes.
void GlUploader::Upload(GLuint name, int width, int height, int channels, const uint8_t* data, bool mipmaps,
                        bool point, bool clamp) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name);
    // Rows are tightly packed. With the default alignment of 4, a one-channel image 5 pixels wide
    // would be read in steps of 8 bytes and come out sheared.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (channels == 1) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, data);
        // Coverage reads as white with that alpha.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Builds the smaller levels from level 0, so it has to follow glTexImage2D. Point filtering
    // reads level 0 even when they exist.
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    point ? GL_NEAREST : (mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT);
}

GLuint GlUploader::TextureName(const Texture& t) {
    // Must come before the slot is read below: a render texture's slot holds a GlRenderTarget, and
    // the static_cast to GlTexture would not notice.
    if (t.isRenderTarget()) return TargetFor(static_cast<const RenderTexture&>(t)).color;
    GpuSlot& slot = t.gpu();
    // Names made under another token mean nothing in this context. Assigning the new resource
    // destroys the old one, whose own token decides whether its names are deleted.
    if (slot.owner != alive_.get() || !slot.resource) {
        auto g = std::make_unique<GlTexture>();
        glGenTextures(1, &g->name);
        g->alive = alive_;
        slot.resource = std::move(g);
        slot.owner = alive_.get();
        slot.uploadedRevision = 0;
    }
    auto* g = static_cast<GlTexture*>(slot.resource.get());
    if (slot.uploadedRevision != t.revision()) {
        Upload(g->name, t.width(), t.height(), t.bytesPerPixel(), t.pixelBytes().data(), t.mipmaps(),
               t.filterMode() == FilterMode::Point, t.wrapMode() == WrapMode::Clamp);
        slot.uploadedRevision = t.revision();
    }
    return g->name;
}

// Returns 0 when the source has no pixels or no area, so callers must cope with having no texture.
// Textures are passed on to TextureName and never enter sources_.
GLuint GlUploader::SourceName(const ImageSource& source, bool& isRenderTarget) {
    isRenderTarget = false;
    if (const auto* t = dynamic_cast<const Texture*>(&source)) {
        isRenderTarget = t->isRenderTarget();
        return TextureName(*t);
    }
    const ImagePixels px = source.pixels();
    if (!px.data || source.textureWidth() <= 0 || source.textureHeight() <= 0) return 0;
    // The first sight of an address makes an empty entry. Its width of 0 cannot match a source
    // that passed the check above, so the first upload happens even if the version is 0.
    SourceEntry& e = sources_[&source];
    e.idleFrames = 0;
    if (!e.name) glGenTextures(1, &e.name);
    // The key is just an address, which a later source may reuse with the same version number, so
    // size and pixel pointer are compared too.
    if (e.version != px.version || e.width != source.textureWidth() || e.height != source.textureHeight() ||
        e.data != px.data) {
        Upload(e.name, source.textureWidth(), source.textureHeight(), px.channels, px.data, false, false,
               true);
        e.version = px.version;
        e.width = source.textureWidth();
        e.height = source.textureHeight();
        e.data = px.data;
    }
    return e.name;
}

// The reference points into the slot's resource and is good only until that resource is replaced.
GlTarget& GlUploader::TargetFor(const RenderTexture& t) {
    GpuSlot& slot = t.gpu();
    if (slot.owner != alive_.get() || !slot.resource) {
        auto g = std::make_unique<GlRenderTarget>();
        g->alive = alive_;
        slot.resource = std::move(g);
        slot.owner = alive_.get();
    }
    GlTarget& target = static_cast<GlRenderTarget*>(slot.resource.get())->target;
    // A fresh GlRenderTarget has no fbo and is created here as well. A change of size discards the
    // old picture.
    if (target.width != t.width() || target.height != t.height() || !target.fbo)
        target.Create(t.width(), t.height(), false, t.depthBits() <= 0);
    return target;
}

namespace {
// Position, normal, uv and colour, interleaved, from the bound array buffer.
void MeshLayout() {
    // Twelve floats are 48 bytes a vertex: position at byte 0, normal at 12, uv at 24, colour at
    // 32. MeshFor must fill the same order. Each pointer call stores the currently bound array
    // buffer in the bound vertex array.
    const GLsizei stride = 12 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
}
}  // namespace

GlInstances::~GlInstances() {
    if (alive.expired()) return;
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
}

// The matrices are copied once, when the vertex array is made; later edits to the set do not reach
// the GPU while the slot stays valid.
GLuint GlUploader::InstancesFor(const StaticWorld::InstanceSet& set) {
    // Runs on every call so that mesh changes are uploaded, and before any vertex array is bound
    // here, since MeshFor may leave none bound. It refills its buffers under the same names, so
    // this vertex array keeps seeing the new data.
    GlMesh* mesh = MeshFor(*set.mesh);
    GpuSlot& slot = set.gpu;
    if (slot.owner != alive_.get() || !slot.resource) {
        auto g = std::make_unique<GlInstances>();
        g->alive = alive_;
        glGenVertexArrays(1, &g->vao);
        glGenBuffers(1, &g->vbo);
        glBindVertexArray(g->vao);
        glBindBuffer(GL_ARRAY_BUFFER, mesh->vbo);
        MeshLayout();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh->ibo);
        // Attributes 0 to 3 already remember the mesh's buffer, so this rebinding affects only the
        // calls that follow.
        glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(set.matrices.size() * sizeof(Mat4)),
                     set.matrices.data(), GL_STATIC_DRAW);
        // A matrix attribute takes four locations, one per column: column 2 goes to location 6 at
        // byte 32 of the 64. The divisor of 1 moves on once per instance instead of once per
        // vertex.
        for (GLuint c = 0; c < 4; ++c) {
            glEnableVertexAttribArray(4 + c);
            glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                                  reinterpret_cast<void*>(static_cast<uintptr_t>(c) * sizeof(Vec4)));
            glVertexAttribDivisor(4 + c, 1);
        }
        glBindVertexArray(0);
        slot.resource = std::move(g);
        slot.owner = alive_.get();
    }
    return static_cast<GlInstances*>(slot.resource.get())->vao;
}

GlMesh* GlUploader::MeshFor(const Mesh& m) {
    GpuSlot& slot = m.gpu();
    if (slot.owner != alive_.get() || !slot.resource) {
        auto g = std::make_unique<GlMesh>();
        g->alive = alive_;
        glGenVertexArrays(1, &g->vao);
        glGenBuffers(1, &g->vbo);
        glGenBuffers(1, &g->ibo);
        glBindVertexArray(g->vao);
        glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->ibo);
        MeshLayout();
        glBindVertexArray(0);
        slot.resource = std::move(g);
        slot.owner = alive_.get();
        slot.uploadedRevision = 0;
    }
    auto* g = static_cast<GlMesh*>(slot.resource.get());
    if (slot.uploadedRevision != m.revision()) {
        // Kept between calls so that meshes changing often do not allocate each time.
        static thread_local std::vector<float> interleaved;
        const size_t n = m.positions.size();
        interleaved.resize(n * 12);
        for (size_t i = 0; i < n; ++i) {
            float* v = &interleaved[i * 12];
            const Vec3& p = m.positions[i];
            // Missing or short attribute arrays are filled in per vertex: normal up, uv zero,
            // colour white.
            const Vec3 nn = i < m.normals.size() ? m.normals[i] : Vec3(0, 1, 0);
            const Vec2 uv = i < m.uvs.size() ? m.uvs[i] : Vec2(0.0f);
            const Color c = i < m.colors.size() ? m.colors[i] : Color::White();
            v[0] = p.x, v[1] = p.y, v[2] = p.z, v[3] = nn.x, v[4] = nn.y, v[5] = nn.z, v[6] = uv.x,
            v[7] = uv.y;
            v[8] = c.r, v[9] = c.g, v[10] = c.b, v[11] = c.a;
        }
        // The index buffer binding belongs to the vertex array, so this must be bound before the
        // index upload or the data would go to another mesh's buffer.
        glBindVertexArray(g->vao);
        glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
        const auto vbytes = static_cast<GLsizeiptr>(interleaved.size() * sizeof(float));
        // Buffers grow but never shrink. A mesh going from 100 vertices to 60 overwrites the first
        // 60 and leaves stale data behind them, so draws must take their counts from the mesh.
        if (n > g->vertexCapacity) {
            glBufferData(GL_ARRAY_BUFFER, vbytes, interleaved.data(), GL_DYNAMIC_DRAW);
            g->vertexCapacity = n;
        } else {
            glBufferSubData(GL_ARRAY_BUFFER, 0, vbytes, interleaved.data());
        }
        const auto ibytes = static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t));
        if (m.indices.size() > g->indexCapacity) {
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, ibytes, m.indices.data(), GL_DYNAMIC_DRAW);
            g->indexCapacity = m.indices.size();
        } else {
            glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, ibytes, m.indices.data());
        }
        glBindVertexArray(0);
        slot.uploadedRevision = m.revision();
    }
    return g;
}

void GlUploader::EndFrame() {
    for (auto it = sources_.begin(); it != sources_.end();) {
        // SourceName resets the count on each use, so an entry survives 300 calls after its last
        // use and goes on the 301st.
        if (++it->second.idleFrames > 300) {
            glDeleteTextures(1, &it->second.name);
            it = sources_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace dg
