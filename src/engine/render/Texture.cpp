/*
 * Keeps an image's pixels in CPU memory and counts changes in a revision number, which tells the
 * renderer when its copy is out of date. Writing pixels leaves the revision alone until Apply, so
 * many edits can share one upload, while a new size, filter, wrap or mipmap setting raises it
 * directly. Render textures use the same class without a pixel buffer, so pixel reads give a clear
 * colour and pixel writes do nothing.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/ContentError.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderTexture.h"

namespace dg {
namespace {
// Clamping first keeps the result within 0 to 255; halves round up, so 0.5 becomes 127.5 and then
// 128.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

void CheckSize(int width, int height) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
        throw std::invalid_argument("a texture must be between 1x1 and 16384x16384 pixels");
}
}  // namespace

Texture::Texture(int width, int height, TextureFormat format) : Texture(width, height, format, true) {}

Texture::Texture(int width, int height, TextureFormat format, bool keepPixels)
    : format_(format), keepPixels_(keepPixels) {
    // SetSize reads keepPixels_ and format_, so both have to be set in the initialiser list before
    // this call.
    SetSize(width, height);
}

Texture::~Texture() = default;

void Texture::SetSize(int width, int height) {
    // A size out of range throws here, before the old size or pixels are touched.
    CheckSize(width, height);
    width_ = width;
    height_ = height;
    if (keepPixels_)
        pixels_.assign(
            static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(bytesPerPixel()),
            0);
    ++revision_;
}

ImagePixels Texture::pixels() const {
    if (pixels_.empty()) return {};
    // The pointer leads into pixels_ itself, so it can dangle after a later SetSize.
    return {pixels_.data(), bytesPerPixel(), revision_};
}

void Texture::Reinitialize(int width, int height) {
    SetSize(width, height);
}

Color Texture::GetPixel(int x, int y) const {
    if (pixels_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    // Rows are stored without padding: in an RGBA8 image 4 wide, pixel (1, 2) starts at byte (2 *
    // 4 + 1) * 4 = 36.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) *
                     static_cast<size_t>(bytesPerPixel());
    if (format_ == TextureFormat::Alpha8) return {1.0f, 1.0f, 1.0f, pixels_[i] / 255.0f};
    return {pixels_[i] / 255.0f, pixels_[i + 1] / 255.0f, pixels_[i + 2] / 255.0f, pixels_[i + 3] / 255.0f};
}

void Texture::SetPixel(int x, int y, const Color& c) {
    if (pixels_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) *
                     static_cast<size_t>(bytesPerPixel());
    if (format_ == TextureFormat::Alpha8) {
        pixels_[i] = ToByte(c.a);
        return;
    }
    pixels_[i] = ToByte(c.r);
    pixels_[i + 1] = ToByte(c.g);
    pixels_[i + 2] = ToByte(c.b);
    pixels_[i + 3] = ToByte(c.a);
}

void Texture::Fill(const Color& c) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            SetPixel(x, y, c);
    // SetPixel does not raise the revision, so the whole fill counts as one change.
    Apply();
}

void Texture::SetFilterMode(FilterMode m) {
    if (filter_ != m) ++revision_;
    filter_ = m;
}

void Texture::SetWrapMode(WrapMode m) {
    if (wrap_ != m) ++revision_;
    wrap_ = m;
}

void Texture::SetMipmaps(bool on) {
    if (mipmaps_ != on) ++revision_;
    mipmaps_ = on;
}

std::shared_ptr<Texture> Texture::Decode(std::string_view bytes) {
    DecodedImage image;
    std::string error;
    if (!DecodeImage(bytes, image, error)) throw ContentError(error);
    auto t = std::make_shared<Texture>(image.width, image.height, TextureFormat::RGBA8);
    // The copy goes around SetPixel and relies on the new RGBA8 buffer having room for all the
    // decoded bytes.
    std::copy(image.rgba.begin(), image.rgba.end(), t->pixelBytes().begin());
    t->Apply();
    return t;
}

const std::shared_ptr<Texture>& Texture::White() {
    // Built once, on the first call; all callers share this texture, so a change made through one
    // shows for the others.
    static const std::shared_ptr<Texture> t = [] {
        auto w = std::make_shared<Texture>(1, 1);
        w->Fill(Color::White());
        w->SetMipmaps(false);
        return w;
    }();
    return t;
}

const std::shared_ptr<Texture>& Texture::Black() {
    static const std::shared_ptr<Texture> t = [] {
        auto b = std::make_shared<Texture>(1, 1);
        b->Fill(Color::Black());
        b->SetMipmaps(false);
        return b;
    }();
    return t;
}

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : Texture(width, height, TextureFormat::RGBA8, false), depthBits_(depthBits) {
    SetWrapMode(WrapMode::Clamp);
    SetMipmaps(false);
}

void RenderTexture::Resize(int width, int height) {
    // An unchanged size returns early, which keeps the revision and renderedFrame_ as they are.
    if (width == this->width() && height == this->height()) return;
    SetSize(width, height);
    renderedFrame_ = -1;
}

}  // namespace dg
