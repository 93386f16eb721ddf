/*
 * Keeps one shared list of enabled markers: enabling appends, disabling removes by address, and
 * All() returns a reference to the list, not a copy.
 */
#include "game/play/ContactMarker.h"

#include <algorithm>

namespace dg {
namespace {
std::vector<ContactMarker*>& Live() {
    static std::vector<ContactMarker*> live;
    return live;
}
}  // namespace

void ContactMarker::OnEnable() {
    Live().push_back(this);
}

void ContactMarker::OnDisable() {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

const std::vector<ContactMarker*>& ContactMarker::All() {
    return Live();
}

}  // namespace dg
