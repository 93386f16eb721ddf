/*
 * Converts a widget's anchor between its JSON object and the UiAnchor struct. Read and Write use
 * the same six keys, so what Write produces can be read back; a new property has to be added to
 * both.
 */
#include "engine/ui/UiAnchor.h"

#include <string>

namespace dg {

void FieldTraits<UiAnchor>::Read(const nlohmann::json& j, UiAnchor& out, FieldReadContext& ctx) {
    using field_detail::Fail;
    if (!j.is_object()) Fail("expected an anchor {to, min, max, offsetMin, offsetMax}, got " + j.dump());
    // Reading fills a fresh anchor and copies it to out at the very end. A key left out therefore
    // takes the struct's default rather than the old value in out, and an exception on the way
    // leaves out untouched.
    UiAnchor a;
    for (const auto& [key, value] : j.items()) {
        if (key == "to") {
            const std::string to = value.is_string() ? value.get<std::string>() : "";
            if (to == "parent")
                a.target = UiAnchorTarget::Parent;
            else if (to == "screen")
                a.target = UiAnchorTarget::Screen;
            else if (to == "none")
                a.target = UiAnchorTarget::None;
            else
                Fail("an anchor's \"to\" is \"parent\", \"screen\" or \"none\", got " + value.dump());
        } else if (key == "min") {
            FieldTraits<Vec2>::Read(value, a.min, ctx);
        } else if (key == "max") {
            FieldTraits<Vec2>::Read(value, a.max, ctx);
        } else if (key == "offsetMin") {
            FieldTraits<Vec2>::Read(value, a.offsetMin, ctx);
        } else if (key == "offsetMax") {
            FieldTraits<Vec2>::Read(value, a.offsetMax, ctx);
        } else if (key == "everyFrame") {
            FieldTraits<bool>::Read(value, a.everyFrame, ctx);
        } else {
            // An unknown key is an error instead of being skipped, so a misspelt "offsetmin" is
            // reported.
            Fail("unknown anchor property \"" + key + "\"");
        }
    }
    out = a;
}

nlohmann::json FieldTraits<UiAnchor>::Write(const UiAnchor& a) {
    const char* to = a.target == UiAnchorTarget::Parent   ? "parent"
                     : a.target == UiAnchorTarget::Screen ? "screen"
                                                          : "none";
    // Pairs that begin with a string make nlohmann build an object, while {x, y} begins with a
    // number and becomes an array, the form Vec2 has in the anchor's JSON. Defaults are written
    // out too.
    return {{"to", to},
            {"min", {a.min.x, a.min.y}},
            {"max", {a.max.x, a.max.y}},
            {"offsetMin", {a.offsetMin.x, a.offsetMin.y}},
            {"offsetMax", {a.offsetMax.x, a.offsetMax.y}},
            {"everyFrame", a.everyFrame}};
}

}  // namespace dg
