/*
 * Looks up a named atlas entry and turns it into quads for the chosen drawing type. AppendGeometry
 * gets its entry through the cache in sprite(); without one, the default texture coordinates stay
 * and a sliced sprite is drawn as a simple one.
 */
#include "engine/ui/UiSprite.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace dg {

void UiSprite::Awake() {
    if (atlas && !spriteName.empty() && !atlas->Find(spriteName))
        Log::Error("'" + transform().HierarchyPath() + "': the atlas " + atlas->resourcePath() +
                   " has no sprite \"" + spriteName + "\"");
}

const UiAtlas::Sprite* UiSprite::sprite() const {
    if (!atlas) return nullptr;
    // Looks up again only when the atlas pointer or the name changes; a failed lookup is cached as
    // null too.
    if (cachedAtlas_ != atlas.get() || cachedName_ != spriteName) {
        cachedAtlas_ = atlas.get();
        cachedName_ = spriteName;
        cached_ = atlas->Find(spriteName);
    }
    return cached_;
}

void UiSprite::AppendGeometry(std::vector<UiLocalQuad>& out) const {
    UiImageRect r;
    r.lo = localMin();
    r.hi = localMax();
    const UiAtlas::Sprite* s = sprite();
    if (s) {
        r.uvBottomLeft = s->uvBottomLeft;
        r.uvTopRight = s->uvTopRight;
    }
    switch (type) {
        case UiSpriteType::Simple:
            AppendSimple(r, out);
            break;
        case UiSpriteType::Sliced:
            if (s) {
                // Borders become fractions of the sprite's rect: a border of 8 on a 64 wide sprite
                // gives 0.125.
                const Vec4 f(s->border.x / s->rect.z, s->border.y / s->rect.w, s->border.z / s->rect.z,
                             s->border.w / s->rect.w);
                AppendSliced(r, s->border, f, fillCenter, out);
            } else {
                AppendSimple(r, out);
            }
            break;
        case UiSpriteType::Filled:
            AppendFilled(r, fillDirection, fillAmount, fillInvert, out);
            break;
    }
}

}  // namespace dg
