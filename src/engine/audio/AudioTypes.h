#pragma once

namespace dg {

// Registers the audio component types, the ".wav" and ".ogg" loaders and publishes the game's generated
// sounds (see BuiltinSounds.h). Safe to call more than once.
void RegisterAudioTypes();

}  // namespace dg
