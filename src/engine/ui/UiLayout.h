#pragma once

#include <vector>

#include "engine/math/Math.h"

namespace dg {

class Transform;
class UiRoot;
class UiWidget;

// The layout pass: for every enabled root, walks its active objects once, applies anchors, multiplies
// alphas down, computes each widget's corners in world and screen space and its clip rectangle, and lists
// the widgets in draw order (panel depth, then widget depth, then hierarchy order). The pointers in the
// list are valid until objects are destroyed: use the list within the frame it was made in.
class UiLayout {
  public:
    static void Run(std::vector<UiWidget*>& out);
    static void Run(UiRoot& root, std::vector<UiWidget*>& out);

  private:
    struct Context;
    static void Visit(Transform& t, Context ctx, std::vector<UiWidget*>& out, int& counter);
};

}  // namespace dg
