/*
 * Helpers for the world tests: one gathers the buildings' collider boxes in world space, the other
 * spells out an object's path from its root for failure messages. Roots that are not found and
 * children without a BoxCollider are left out silently, so callers should check the count.
 */
#include "game/play/WorldFixture.h"

#include "engine/physics/BoxCollider.h"

namespace dg::test {

std::vector<Bounds> WorldFixture::BuildingBoxes() {
    std::vector<Bounds> out;
    std::vector<GameObject*> holders;
    for (const char* root : {"City/Buildings", "Port/Buildings", "Airport/Buildings"})
        if (GameObject* h = GameObject::Find(root)) holders.push_back(h);
    for (GameObject* h : holders)
        for (int i = 0; i < h->transform().childCount(); ++i) {
            GameObject& b = h->transform().GetChild(i)->gameObject();
            const auto* box = b.GetComponent<BoxCollider>();
            if (!box) continue;
            // The result is aligned to the world axes, so a turned building gets a box wider than
            // itself.
            out.push_back(Bounds::FromCenterSize(box->center, box->size)
                              .Transformed(b.transform().localToWorldMatrix()));
        }
    return out;
}

std::string WorldFixture::PathOf(const GameObject& o) {
    std::string path = o.name();
    for (Transform* p = o.transform().parent(); p; p = p->parent())
        path = p->gameObject().name() + "/" + path;
    return path;
}

}  // namespace dg::test
