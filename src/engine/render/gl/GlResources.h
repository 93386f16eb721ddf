#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/GpuResource.h"
#include "engine/render/StaticWorld.h"

namespace dg {

class Mesh;
class Texture;
class RenderTexture;
class ImageSource;

// Lets device objects outlive the context safely: they delete their GL names only while it lives.
using GlAlive = std::shared_ptr<bool>;

struct GlTexture final : GpuResource {
    GLuint name = 0;
    std::weak_ptr<bool> alive;
    ~GlTexture() override;
};

// The places of an instanced prop, with a vertex array that reads the prop's mesh and them.
struct GlInstances final : GpuResource {
    GLuint vao = 0, vbo = 0;
    std::weak_ptr<bool> alive;
    ~GlInstances() override;
};

struct GlMesh final : GpuResource {
    GLuint vao = 0, vbo = 0, ibo = 0;
    size_t vertexCapacity = 0, indexCapacity = 0;
    std::weak_ptr<bool> alive;
    ~GlMesh() override;
};

// A colour texture with a depth buffer (renderbuffer, or a texture when it must be read).
struct GlTarget {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    bool depthTexture = false;
    bool colorOnly = false;
    void Create(int w, int h, bool withDepthTexture, bool noDepth);
    void Destroy();
};

struct GlRenderTarget final : GpuResource {
    GlTarget target;
    std::weak_ptr<bool> alive;
    ~GlRenderTarget() override;
};

// Uploads assets on first use and again when they change.
class GlUploader {
  public:
    explicit GlUploader(GlAlive alive) : alive_(std::move(alive)) {}
    ~GlUploader();
    GLuint TextureName(const Texture& t);
    // Any UI image: a Texture, a render texture, or another source with CPU pixels (fonts).
    GLuint SourceName(const ImageSource& source, bool& isRenderTarget);
    // The render target of a render texture (made or resized as needed).
    GlTarget& TargetFor(const RenderTexture& t);
    GlMesh* MeshFor(const Mesh& m);
    // The vertex array of an instanced prop (its mesh uploaded as well).
    GLuint InstancesFor(const StaticWorld::InstanceSet& set);
    // Drops cached sources that were not used for a while (call once a frame).
    void EndFrame();

  private:
    struct SourceEntry {
        GLuint name = 0;
        uint64_t version = 0;
        int width = 0, height = 0;
        const void* data = nullptr;
        int idleFrames = 0;
    };
    void Upload(GLuint name, int width, int height, int channels, const uint8_t* data, bool mipmaps,
                bool point, bool clamp);

    GlAlive alive_;
    std::unordered_map<const ImageSource*, SourceEntry> sources_;
};

}  // namespace dg
