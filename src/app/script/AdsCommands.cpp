/*
 * Checks the single argument of the ads command before handing it to AdService, so a mistyped
 * provider raises a ScriptError and changes nothing.
 */
#include "app/script/AdsCommands.h"

#include <ostream>

#include "app/script/ScriptCommands.h"
#include "engine/ads/AdService.h"

namespace dg {

void RegisterAdsCommands() {
    ScriptCommands::Register("ads", [](ScriptContext& ctx, const ScriptCommands::Args& a) {
        if (a.size() != 1 || (a[0] != "desktop" && a[0] != "null"))
            throw ScriptError("usage: ads desktop|null");
        AdService::Choose(a[0]);
        ctx.out << "ads " << a[0] << "\n";
    });
}

}  // namespace dg
