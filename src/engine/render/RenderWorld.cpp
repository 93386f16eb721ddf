/*
 * Holds the single shared RenderWorld, made on the first call.
 */
#include "engine/render/RenderWorld.h"

namespace dg {

RenderWorld& RenderWorld::Get() {
    static RenderWorld w;
    return w;
}

}  // namespace dg
