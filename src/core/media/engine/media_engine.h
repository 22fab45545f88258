#pragma once

#include <memory>

class MpvEngine;
class MpvSession;

// The decoding engine of the player (libmpv, reached through the engine plugin). It is loaded
// when the first player is made, not at start-up: the library drags some two hundred shared
// libraries in with it, which would cost the first frame about 0.2 s and 35 MB although a run
// may never play a lesson. A missing or broken engine never stops the program; the player
// stays empty and says so in the log.
namespace MediaEngine {

// Start-up's step: puts the process in the state the engine requires without loading it.
void initialise();

// Loads the plugin once; later calls return the first call's answer. nullptr when it could not
// be loaded (logged once).
MpvEngine *engine();

// Maps the plugin's library, and the libraries it pulls in, on a thread of its own, so that the
// first player of a run finds them mapped instead of mapping them on the UI thread while the
// student waits for the picture. For when the program has settled; returns at once, and later
// calls do nothing. engine() still makes the plugin's instance, on the calling thread.
void preloadInBackground();
// Whether the library has been mapped (or could not be) by preloadInBackground().
bool preloaded();

// A new session of the engine, loading it first; none when there is no engine or it could not
// make one (logged).
std::unique_ptr<MpvSession> newSession();

} // namespace MediaEngine
