// Prefab and scene files: parsing refuses bad content with a ContentError; what parses, builds.
#include "FuzzSupport.h"
#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Prefab.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dg::fuzz::SharedEngine();
    const std::string text = dg::fuzz::Text(data, size);
    // The same text is read as a prefab and then as a scene, with the try inside the loop, so a
    // refusal in one form does not skip the other.
    for (const bool isScene : {false, true}) {
        try {
            const auto prefab =
                dg::Prefab::Parse(text, isScene ? "Fuzz/Input.scene" : "Fuzz/Input.prefab", isScene);
            if (!prefab) dg::fuzz::Violated();
            if (!isScene) {
                dg::GameObject* root = prefab->Build(nullptr, nullptr, nullptr);
                // Destroyed at once, because the shared engine lives on and objects would pile up
                // from input to input.
                if (root) dg::GameObject::DestroyImmediate(root);
            }
        } catch (const dg::ContentError&) {
        }
    }
    return 0;
}
