/*
 * Turns the JSON text of a sprite atlas into a UiAtlas and looks sprites up by name. Parse settles
 * the atlas size first, from the image or from "size", because the bounds check and the texture
 * coordinates of each sprite depend on it. Problems found in the content end in a ContentError
 * that starts with the file name, and no partly filled atlas is returned.
 */
#include "engine/ui/UiAtlas.h"

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/FieldTraits.h"
#include "engine/resources/ImageSource.h"
#include "engine/resources/Resources.h"

namespace dg {

std::shared_ptr<UiAtlas> UiAtlas::Parse(const std::string& text, const std::string& file) {
    auto fail = [&](const std::string& what) -> void { throw ContentError(file + ": " + what); };
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        fail(std::string("not valid JSON: ") + e.what());
    }
    if (!j.is_object()) fail("an atlas must be a JSON object");
    for (const auto& [key, value] : j.items())
        if (key != "texture" && key != "size" && key != "sprites")
            fail("unknown atlas property \"" + key + "\"");
    auto atlas = std::make_shared<UiAtlas>();
    FieldReadContext ctx{file};
    if (auto it = j.find("texture"); it != j.end()) {
        if (!it->is_string()) fail("texture: expected a resource path");
        const std::string path = it->get<std::string>();
        const std::string refused = Resources::CheckPath(path);
        if (!refused.empty()) fail("texture: the resource path '" + path + "' is refused: " + refused);
        // textureAsset_ shares ownership of the image and source_ is a plain pointer into the same
        // object, so the two must be set together. The dynamic_cast gives null when the asset is
        // not an image, which the next check reports.
        atlas->textureAsset_ = Resources::Load(path);
        atlas->source_ = dynamic_cast<const ImageSource*>(atlas->textureAsset_.get());
        if (!atlas->source_) fail("texture: no image loads from '" + path + "'");
        atlas->size_ = {static_cast<float>(atlas->source_->textureWidth()),
                        static_cast<float>(atlas->source_->textureHeight())};
    }
    // Read after the texture, so a given "size" replaces the image's own dimensions. Rectangles
    // are then measured in that size: with "size" [512, 512] on a 1024 pixel image, a rect 256
    // wide still covers half the width.
    if (auto it = j.find("size"); it != j.end()) {
        try {
            FieldTraits<Vec2>::Read(*it, atlas->size_, ctx);
        } catch (const ContentError& e) {
            fail(std::string("size: ") + e.what());
        }
    }
    if (!(atlas->size_.x > 0 && atlas->size_.y > 0)) fail("the atlas needs a \"texture\" or a \"size\"");
    auto sprites = j.find("sprites");
    if (sprites == j.end() || !sprites->is_object()) fail("an atlas needs an object \"sprites\"");
    for (const auto& [name, s] : sprites->items()) {
        const std::string where = "sprites." + name;
        if (!s.is_object()) fail(where + ": expected {rect, border}");
        Sprite sp;
        sp.name = name;
        try {
            for (const auto& [key, value] : s.items()) {
                if (key == "rect")
                    FieldTraits<Vec4>::Read(value, sp.rect, ctx);
                else if (key == "border")
                    FieldTraits<Vec4>::Read(value, sp.border, ctx);
                else
                    fail(where + ": unknown sprite property \"" + key + "\"");
            }
        } catch (const ContentError& e) {
            fail(where + ": " + e.what());
        }
        if (!s.contains("rect")) fail(where + ": a sprite needs a \"rect\"");
        const Vec4 r = sp.rect;
        // A sprite may touch the atlas edge but not cross it: in a 256 wide atlas, x 192 with
        // width 64 passes and width 65 fails. Empty rectangles are refused.
        if (r.z <= 0 || r.w <= 0 || r.x < 0 || r.y < 0 || r.x + r.z > atlas->size_.x ||
            r.y + r.w > atlas->size_.y)
            fail(where + ".rect: outside the atlas image");
        const Vec4 b = sp.border;
        // Opposite borders may meet but not overlap: for a sprite 32 wide, left 16 and right 16
        // pass, left 20 and right 16 do not.
        if (b.x < 0 || b.y < 0 || b.z < 0 || b.w < 0 || b.x + b.z > r.z || b.y + b.w > r.w)
            fail(where + ".border: larger than the sprite");
        // y counts down from the image's top, so the bottom edge is y + h and has the larger v. In
        // a 256 x 128 atlas the rect [64, 32, 64, 32] gives bottom left (0.25, 0.5) and top right
        // (0.5, 0.25).
        sp.uvBottomLeft = {r.x / atlas->size_.x, (r.y + r.w) / atlas->size_.y};
        sp.uvTopRight = {(r.x + r.z) / atlas->size_.x, r.y / atlas->size_.y};
        atlas->sprites_.push_back(std::move(sp));
    }
    return atlas;
}

// A linear search that returns null for an unknown name. The pointer leads into the atlas's own
// vector, so it must not outlive the atlas.
const UiAtlas::Sprite* UiAtlas::Find(std::string_view name) const {
    for (const auto& s : sprites_)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace dg
