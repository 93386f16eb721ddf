/*
 * Two components apply one setting to many objects below their own: shadow flags on mesh
 * renderers, or a layer number on descendants. Both share the same timing scheme, in which Awake
 * or Start runs the edit once, or neither does and the edit operation is called by hand.
 */
#include "game/car/SceneEditors.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace dg {

void MeshShadowEditor::Awake() {
    // callManually wins over useStart. With the flags unchanged between the two calls, this test
    // and the one in Start cannot both pass.
    if (!callManually && !useStart) EditRenderers();
}

void MeshShadowEditor::Start() {
    if (!callManually && useStart) EditRenderers();
}

void MeshShadowEditor::EditRenderers() {
    std::vector<MeshRenderer*> renderers;
    gameObject().GetComponentsInChildren<MeshRenderer>(renderers);
    for (MeshRenderer* r : renderers) {
        // Each property has its own switch, so a renderer keeps its present value where the edit
        // flag is off.
        if (editCastingShadows) r->castShadows = castShadows ? ShadowCasting::On : ShadowCasting::Off;
        if (editReceivingShadows) r->receiveShadows = receiveShadows;
    }
}

void LayerEditor::Awake() {
    if (!callManually && !useStart) EditLayers();
}

void LayerEditor::Start() {
    if (!callManually && useStart) EditLayers();
}

void LayerEditor::EditLayers() {
    // Starting from the children leaves the object itself on its old layer. The explicit stack
    // reaches any depth without recursion.
    std::vector<Transform*> stack(transform().children().begin(), transform().children().end());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject().SetLayer(layerNo);
        for (Transform* c : t->children())
            stack.push_back(c);
    }
}

void MeshShadowEditor::Reflect() {
    using T = MeshShadowEditor;
    TypeBuilder<T>("MeshShadowEditor")
        .Field("editCastingShadows", &T::editCastingShadows)
        .Field("editReceivingShadows", &T::editReceivingShadows)
        .Field("castShadows", &T::castShadows)
        .Field("receiveShadows", &T::receiveShadows)
        .Field("useStart", &T::useStart)
        .Field("callManually", &T::callManually)
        .Operation("EditRenderers", &T::EditRenderers);
}

void LayerEditor::Reflect() {
    using T = LayerEditor;
    TypeBuilder<T>("LayerEditor")
        .Field("useStart", &T::useStart)
        .Field("callManually", &T::callManually)
        .Field("layerNo", &T::layerNo)
        .Operation("EditLayers", &T::EditLayers);
}

}  // namespace dg
