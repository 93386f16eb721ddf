#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/GpuResource.h"
#include "engine/resources/Asset.h"
#include "engine/resources/ImageSource.h"

namespace dg {

enum class TextureFormat : uint8_t {
    RGBA8,   // 4 bytes a pixel
    Alpha8,  // 1 byte a pixel, sampled as white with that alpha (font atlases, masks)
};
enum class FilterMode : uint8_t { Point, Bilinear, Trilinear };
enum class WrapMode : uint8_t { Repeat, Clamp };

// An image to draw with. The pixels live on the CPU, rows from the top of the image down; the renderer
// uploads them again whenever the revision changes (call Apply after changing pixels). Texture
// coordinates run from (0, 0) at the image's top-left corner to (1, 1) at its bottom-right, for images
// and render textures alike.
class Texture : public Asset, public ImageSource {
  public:
    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA8);
    ~Texture() override;

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    int bytesPerPixel() const { return format_ == TextureFormat::RGBA8 ? 4 : 1; }

    // Empty for render textures, whose pixels stay on the device.
    std::span<uint8_t> pixelBytes() { return pixels_; }
    std::span<const uint8_t> pixelBytes() const { return pixels_; }
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& c);
    void Fill(const Color& c);
    // Drops the pixels and makes a cleared image of another size (font atlases that grow).
    void Reinitialize(int width, int height);
    // Tells the renderer that the pixels changed.
    void Apply() { ++revision_; }
    uint32_t revision() const { return revision_; }

    FilterMode filterMode() const { return filter_; }
    void SetFilterMode(FilterMode m);
    WrapMode wrapMode() const { return wrap_; }
    void SetWrapMode(WrapMode m);
    bool mipmaps() const { return mipmaps_; }
    void SetMipmaps(bool on);

    virtual bool isRenderTarget() const { return false; }

    // What the UI reads.
    int textureWidth() const override { return width_; }
    int textureHeight() const override { return height_; }
    ImagePixels pixels() const override;

    // A decoded PNG, JPEG, BMP or TGA image. Throws ContentError when the bytes are not one.
    static std::shared_ptr<Texture> Decode(std::string_view bytes);
    // Shared 1x1 textures used where a material names none.
    static const std::shared_ptr<Texture>& White();
    static const std::shared_ptr<Texture>& Black();

    // The device copy (backends only).
    GpuSlot& gpu() const { return gpu_; }

  protected:
    Texture(int width, int height, TextureFormat format, bool keepPixels);
    void SetSize(int width, int height);

  private:
    int width_ = 0;
    int height_ = 0;
    TextureFormat format_ = TextureFormat::RGBA8;
    bool keepPixels_ = true;
    FilterMode filter_ = FilterMode::Bilinear;
    WrapMode wrap_ = WrapMode::Repeat;
    bool mipmaps_ = true;
    uint32_t revision_ = 1;
    std::vector<uint8_t> pixels_;
    mutable GpuSlot gpu_;
};

}  // namespace dg
