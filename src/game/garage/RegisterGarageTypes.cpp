/*
 * Makes the garage's component types known to reflection and then registers its scenes, so that a
 * caller needs a single call.
 */
#include "game/garage/RegisterGarageTypes.h"

#include "game/garage/GarageCameraRig.h"
#include "game/garage/GarageScene.h"
#include "game/garage/MainGarageManager.h"
#include "game/garage/PaintShop.h"

namespace dg {

void RegisterGarageTypes() {
    MainGarageManager::Reflect();
    CameraRotateAroundObject::Reflect();
    CameraRotateButton::Reflect();
    ColorPickerArea::Reflect();
    garage::RegisterGarageScenes();
}

}  // namespace dg
