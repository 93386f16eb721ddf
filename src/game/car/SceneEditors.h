#pragma once

#include "engine/core/Component.h"

namespace dg {

// Switches shadow casting and receiving on every mesh renderer under its object.
class MeshShadowEditor : public Component {
  public:
    int i = 0;
    bool editCastingShadows = false;
    bool editReceivingShadows = false;
    bool castShadows = true;
    bool receiveShadows = true;
    bool useStart = false;
    bool callManually = false;

    void Awake() override;
    void Start() override;
    void EditRenderers();
    static void Reflect();
};

// Moves every descendant of its object (not the object itself) to one layer.
class LayerEditor : public Component {
  public:
    int i = 0;
    bool useStart = false;
    bool callManually = false;
    int layerNo = 0;

    void Awake() override;
    void Start() override;
    void EditLayers();
    static void Reflect();
};

}  // namespace dg
