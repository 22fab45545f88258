#pragma once

// The decoding engine of the player (libmpv). Start-up checks once that it can be created; a
// missing engine does not stop the program, playback reports it when used.
namespace MediaEngine {

bool initialise();
bool isAvailable();

} // namespace MediaEngine
