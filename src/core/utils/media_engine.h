#pragma once

#include <mpv/client.h>

// The decoding engine of the player (libmpv). It is loaded when the first lesson is played,
// not at start-up: the library drags some two hundred shared libraries in with it, which
// would cost the first frame about 0.2 s and 35 MB although a run may never play a lesson.
// A missing or broken engine never stops the program; playback reports it when used.
namespace MediaEngine {

// The engine's entry points, valid once load() has succeeded.
struct Api
{
    decltype(&mpv_create) create = nullptr;
    decltype(&mpv_destroy) destroy = nullptr;
};

// Start-up's step: puts the process in the state the engine requires without loading it.
void initialise();

// Loads the engine once and checks that it can create a player. Later calls return the first
// call's answer; a failure is logged once.
bool load();

// nullptr until load() has succeeded.
const Api *api();

} // namespace MediaEngine
