#pragma once

#include <string>

namespace dg {

class Engine;

// Tells the player, once per session, that progress cannot be saved (the profile lives only in memory,
// or a change could not be stored): a banner above whatever scene is showing, for a few seconds of real
// time, while play goes on.
class SaveNotice {
  public:
    static constexpr const char* kObjectName = "SaveNotice";
    static constexpr float kSeconds = 8.0f;

    // Watches the profile after every frame of this engine. Returns the late-frame hook's id.
    static int Install(Engine& engine);
    // The banner's text for the profile's state.
    static std::string Text();
    // Whether the banner has been shown in this session (a new session starts with ResetSession).
    static bool shown();
    static void ResetSession();
};

}  // namespace dg
