/*
 * Restarts a widget's transition from its beginning: each function only picks the tween type, and
 * UiTween::Replay does the shared work on the object it is given.
 */
#include "engine/ui/UiTween.h"
#include "game/core/TheManager.h"

namespace dg {

void TheManager::AlphaTweener(GameObject* obj) {
    UiTween::Replay<AlphaTween>(obj);
}
void TheManager::PositionTweener(GameObject* obj) {
    UiTween::Replay<PositionTween>(obj);
}
void TheManager::ScaleTweener(GameObject* obj) {
    UiTween::Replay<ScaleTween>(obj);
}
void TheManager::RotationTweener(GameObject* obj) {
    UiTween::Replay<RotationTween>(obj);
}
void TheManager::ColorTweener(GameObject* obj) {
    UiTween::Replay<ColorTween>(obj);
}

}  // namespace dg
