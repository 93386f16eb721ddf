#pragma once

#include <string>
#include <string_view>

#include "engine/math/Math.h"

namespace dg {

class ChallengeEvents;
class Component;
class GameObject;
class UiLabel;
struct Color;

// The rules of one staked kind beyond the common life of an event (offer, bet, count-down, result): where
// the car starts, what the course's checkpoints mean and what wins. The events capability calls the kind
// of the event it runs at each of these points; a kind without rules runs as a plain checkpoint course.
class EventKind {
  public:
    virtual ~EventKind() = default;
    // The stake is taken and the course loaded: the start place, the checkpoint and the kind's panel.
    virtual void SetUp(ChallengeEvents& events, GameObject& course) = 0;
    // "GO!": the run counts from now.
    virtual void Armed(ChallengeEvents& /*events*/) {}
    // Every frame while the run is on, before its clock.
    virtual void Frame(ChallengeEvents& /*events*/) {}
    // The car reached the moving checkpoint; true when the kind dealt with it.
    virtual bool Checkpoint(ChallengeEvents& /*events*/) { return false; }
    // The run was won (before the result screen).
    virtual void Finished(ChallengeEvents& /*events*/) {}
    // The run is over and its course goes (left, cancelled, or continued after the result).
    virtual void TornDown(ChallengeEvents& /*events*/) {}
    // The failed result screen's title.
    virtual std::string_view failTitle() const { return "TIME IS UP!"; }
};

// The kinds register themselves by event type while their component lives.
void SetEventKind(std::string_view eventType, EventKind* kind);
void ClearEventKind(EventKind* kind);
EventKind* FindEventKind(std::string_view eventType);

// The kinds' panels live under the events' UI: small helpers over a path below `root`'s object.
GameObject* UiChild(const Component& root, const char* path);
UiLabel* UiChildLabel(const Component& root, const char* path);
void ShowUiChild(const Component& root, const char* path, bool on);
void SetUiChildText(const Component& root, const char* path, const std::string& text);
void SetUiChildColor(const Component& root, const char* path, const Color& color);
// A filled bar's amount (0..1).
void SetUiChildFill(const Component& root, const char* path, float amount);
// A course far from its starter (a drift pad at the airport for a starter in the port): the car is taken
// there, and the play scene is told which region it is in now, for the region's view.
void EnterRegionAt(const Vec3& position);
// A kind with its own dashboard keeps only the run's leave and boost controls of the common one (and gives
// the rest back when its run is over).
void UseOwnDashboard(const Component& root, bool own);

}  // namespace dg
