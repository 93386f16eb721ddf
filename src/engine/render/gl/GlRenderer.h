#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/Frustum.h"
#include "engine/render/Renderer.h"
#include "engine/render/StaticWorld.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlResources.h"
#include "engine/ui/UiDrawList.h"

namespace dg {

class Camera;
class Light;
class Material;
class Mesh;
class MeshRenderer;
class LensFlare;
class Texture;
struct SubMesh;

// The OpenGL ES 3.0 renderer. Needs a current GL ES 3 context when made and whenever it draws; it leaves
// the picture in the context's back buffer for the window to show.
class GlRenderer final : public Renderer {
  public:
    // Throws std::runtime_error when a program fails to build.
    GlRenderer();
    ~GlRenderer() override;

    const char* name() const override { return "gl"; }
    void RenderFrame(int width, int height) override;
    bool ReadScreen(std::vector<uint8_t>& rgba, int& width, int& height) override;
    bool ReadTexture(const RenderTexture& texture, std::vector<uint8_t>& rgba) override;
    FrameStats lastFrameStats() const override { return stats_; }
    bool canCapture() const override { return true; }
    // The static geometry as last gathered (tests look at its cells).
    const StaticWorld& staticWorld() const { return staticWorld_; }

    // Ways of drawing that benchmarks and picture tests turn off to compare with the plain way.
    struct DrawOptions {
        bool gatherStatic = true;         // static geometry merged, instanced and culled per cell
        bool cullShadowBackFaces = true;  // the shadow map takes only faces turned to the sun
    };
    void SetDrawOptions(const DrawOptions& options);
    const DrawOptions& drawOptions() const { return options_; }

  private:
    enum Prog {
        kStandard,
        kCarPaint,
        kBrakeLight,
        kDiffuse,
        kSelfIllum,
        kUnlit,
        kGlass,
        kProjShadow,
        kProjLight,
        kSkid,
        kDepth,
        kSky,
        kSkyStars,
        kParticle,
        kFlare,
        kUi,
        kBlit,
        kBlur,
        kAo,
        kComposite,
        kOccluder,
        kProgCount
    };
    struct PassGlobals {
        Mat4 view{1.0f}, proj{1.0f}, viewProj{1.0f};
        Vec3 cameraPos{0.0f};
        Vec3 sunDir{0, -1, 0};
        Vec3 sunColor{0.0f};
        Vec3 ambient{0.4f};
        Vec3 skyTop{0.2f}, skyHorizon{0.6f}, skyGround{0.3f};
        float reflection = 1.0f;
        float stars = 0.0f;
        Vec4 fog{0.0f};
        Vec3 fogColor{0.7f};
        float shadowStrength = 0.0f;
        float shadowSoft = 0.0f;
        int shadowMode = 0;  // 0 none, 1 hard, 2 soft
        Mat4 shadowMatrix{1.0f};
        float farClip = 1000.0f;
        float nearClip = 0.3f;
        int width = 1, height = 1;
    };
    struct TransparentItem {
        const MeshRenderer* renderer;
        const Mesh* mesh;  // the near or the far version
        const Material* material;
        size_t submesh;
        float distance;
    };
    struct PooledTarget {
        GlTarget target;
        bool inUse = false;
        bool depthTexture = false;
        bool noDepth = false;
    };
    // A camera's previous picture (motion blur), found by the camera's id: a camera made where a
    // destroyed one was never inherits its trail.
    struct HistoryTarget {
        ObjectId camera;
        GlTarget target;
        int64_t lastFrame = 0;
        bool valid = false;
    };
    // A flare's occlusion query, by the flare's id.
    struct FlareQuery {
        ObjectId flare;
        GLuint query = 0;
        bool pending = false;
        float target = 0.0f;
        int64_t lastFrame = 0;
    };

    void BuildPrograms();
    void MakeBuiltinTextures();
    void RenderCamera(Camera& camera, int windowWidth, int windowHeight);
    void SetupGlobals(const Camera& camera, int width, int height);
    bool RenderShadowMap(const Camera& camera);
    void DrawOpaque(const Camera& camera, const Frustum& frustum);
    // An instanced prop: with its materials, or into the shadow map with `depth` (the depth program in use).
    void DrawInstances(const StaticWorld::InstanceSet& set, const GlProgram* depth);
    void DrawSky();
    void DrawProjectors(const Camera& camera, const Frustum& frustum);
    void DrawSkidTrails(const Camera& camera, const Frustum& frustum);
    void DrawTransparent();
    void DrawParticles(const Camera& camera);
    void DrawFlares(const Camera& camera, bool query);
    // Uploads spriteVerts_ to the bound sprite buffer and draws its first `quads` quads.
    void DrawSpriteQuads(size_t quads);
    // The UI's quads for this frame, built on the CPU (done while the device draws the shadow map).
    void PrepareUi();
    void DrawUi(int width, int height);
    void PostProcess(const Camera& camera, GlTarget& scene, GLuint finalFbo, int finalWidth, int finalHeight);
    void DrawMesh(const Mesh& mesh, const SubMesh& sub, GLenum mode = GL_TRIANGLES);
    void SetMaterial(const GlProgram& p, const Material& m);
    // Picks the point and spot lights that reach an object (at most 4); returns their number.
    int GatherLights(const Bounds& worldBounds);
    void SetObject(const GlProgram& p, const Mat4& model);
    const GlProgram& Use(Prog p, bool instanced = false);
    // A surface program in the variant this pass and object need: the pass's shadow filter and fog, and
    // point lights when any reach the object. Variants are built when first used.
    const GlProgram& UseSurface(Prog p, bool lights, bool instanced = false);
    const GlProgram& Bind(GlProgram& prog, int slot);
    const GlProgram& UseSlot(int slot);
    Prog ProgramFor(const Material& m) const;
    GlTarget& PoolTarget(int w, int h, bool depthTexture, bool noDepth);
    HistoryTarget& HistoryFor(const Camera& camera, int w, int h);
    void Fullscreen(Prog p, GLuint sourceTexture);
    void BindTexture(int unit, GLuint name);
    GLuint TextureOf(const Texture* t, GLuint fallback, bool* flipped = nullptr);
    const Light* FindSun() const;

    GlAlive alive_;
    GlUploader uploader_;
    // Shadows none/hard/soft x point lights x fog, each drawn one by one or instanced.
    static constexpr int kInstancedVariant = 12;
    static constexpr int kVariants = 2 * kInstancedVariant;
    static constexpr int kSlots = kProgCount * kVariants;
    std::array<GlProgram, kSlots> programs_;
    std::array<uint32_t, kSlots> programStamp_{};
    uint32_t passStamp_ = 1;
    int current_ = -1;
    int lightCount_ = 0;
    Vec4 lightPos_[4], lightColor_[4], lightDir_[4];
    PassGlobals g_;
    FrameStats stats_;
    int64_t frame_ = 0;

    GLuint emptyVao_ = 0;
    GLuint spriteVao_ = 0, spriteVbo_ = 0, quadIbo_ = 0;
    size_t spriteCapacity_ = 0;
    GLuint uiVao_ = 0, uiVbo_ = 0;
    size_t uiCapacity_ = 0;
    static constexpr size_t kMaxQuads = 65536;

    GLuint whiteTex_ = 0, blackTex_ = 0, puffTex_ = 0, sparkTex_ = 0, glowTex_ = 0, ringTex_ = 0,
           blobTex_ = 0;
    GLuint shadowTex_ = 0, shadowFbo_ = 0;
    int shadowSize_ = 0;
    GLuint windowDepthFallback_ = 0;

    DrawOptions options_;
    StaticWorld staticWorld_;
    StaticWorld::View view_, shadowView_;
    std::vector<Camera*> cameras_;
    std::vector<TransparentItem> transparent_;
    std::vector<const Light*> pointLights_;
    std::vector<float> spriteVerts_;
    std::vector<float> uiVerts_;
    // Held by pointer: references handed out stay valid while the lists grow.
    std::vector<std::unique_ptr<PooledTarget>> pool_;
    std::vector<std::unique_ptr<HistoryTarget>> history_;
    std::vector<FlareQuery> flareQueries_;
    UiDrawList ui_;
    int screenWidth_ = 0, screenHeight_ = 0;
    bool windowDrawn_ = false;
    bool uiPrepared_ = false;
};

}  // namespace dg
