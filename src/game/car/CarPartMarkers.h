#pragma once

#include "engine/core/Component.h"

namespace dg {

// Authoring markers of the car resources: they tag objects and carry no behaviour.
class FrontController : public Component {};
class RoofController : public Component {};
class SpoilerController : public Component {};
class PartKeeper : public Component {};

}  // namespace dg
