/*
 * Publishes TheManager's static state and operations by name, so the script runner can read, set
 * and call them. Fields come from the shared state list, which the preprocessor expands here into
 * one registration per FIELD entry, while operations are listed by hand. A new field therefore
 * appears by itself, but a new operation needs its own line here.
 */
#include "engine/core/TypeBuilder.h"
#include "game/core/TheManager.h"

namespace dg {

void TheManager::Reflect() {
    using T = TheManager;
    StaticTypeBuilder<T> builder("TheManager");
// The registered name is the field's identifier turned into text, so renaming a field also renames
// it for scripts and data. For example, FIELD(bool, menu, false) becomes builder.Field("menu",
// &T::menu); the type and the initial value go unused.
#define DG_THE_MANAGER_REFLECT(type, name, initial) builder.Field(#name, &T::name);
// HELD entries expand to nothing, which keeps scene objects and materials out of the reflected
// fields. The macro must still take three parameters, because the list passes three arguments to
// each.
#define DG_THE_MANAGER_SKIP(type, name, initial)
    DG_THE_MANAGER_STATE(DG_THE_MANAGER_REFLECT, DG_THE_MANAGER_SKIP)
#undef DG_THE_MANAGER_REFLECT
#undef DG_THE_MANAGER_SKIP
    builder.Operation("AlphaTweener", &T::AlphaTweener)
        .Operation("PositionTweener", &T::PositionTweener)
        .Operation("ScaleTweener", &T::ScaleTweener)
        .Operation("RotationTweener", &T::RotationTweener)
        .Operation("ColorTweener", &T::ColorTweener)
        .Operation("currentGraphicsLevel", &T::currentGraphicsLevel)
        .Operation("UpdateGameHour", &T::UpdateGameHour)
        .Operation("EventParentInstantiate", &T::EventParentInstantiate)
        .Operation("SetControllerType", &T::SetControllerType)
        .Operation("GetControllerType", &T::GetControllerType)
        .Operation("GetCurrentCarValues", &T::GetCurrentCarValues)
        .Operation("currentLevelPoint", &T::currentLevelPoint)
        .Operation("currentLevel", &T::currentLevel)
        .Operation("requiredLevelPointForLevel", &T::requiredLevelPointForLevel)
        .Operation("LevelPointDifference", &T::LevelPointDifference)
        .Operation("LevelPointTowardsNextLevel", &T::LevelPointTowardsNextLevel)
        .Operation("currentCarPointMultiplier", &T::currentCarPointMultiplier)
        .Operation("currentCarAttraction", &T::currentCarAttraction)
        .Operation("currentLevelPointMultiplier", &T::currentLevelPointMultiplier)
        .Operation("AddLevelPoints", &T::AddLevelPoints)
        .Operation("currentCup", &T::currentCup)
        .Operation("currentLeague", &T::currentLeague)
        .Operation("currentEventLevel", &T::currentEventLevel)
        .Operation("cupDifference", &T::cupDifference)
        .Operation("cupTowardsNextLeague", &T::cupTowardsNextLeague)
        .Operation("cupReward", &T::cupReward)
        .Operation("currentBonus", &T::currentBonus)
        .Operation("bonusCashForLeague", &T::bonusCashForLeague)
        .Operation("bonusSPForLeague", &T::bonusSPForLeague)
        .Operation("bonusCashForLeaguePromotion", &T::bonusCashForLeaguePromotion)
        .Operation("desiredCashBet", &T::desiredCashBet)
        .Operation("loseDifficulty", &T::loseDifficulty)
        .Operation("currentChallengeHeat", &T::currentChallengeHeat)
        .Operation("partPrice", &T::partPrice)
        .Operation("paintPrice", &T::paintPrice)
        .Operation("performancePackRequiredLevel", &T::performancePackRequiredLevel)
        .Operation("shouldRewardedVideoEnabled", &T::shouldRewardedVideoEnabled);
}

}  // namespace dg
