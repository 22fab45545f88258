#pragma once

// ALSA writes its own account of every device it cannot open straight to the console, some nine
// lines each time the engine looks for an audio output on a machine without a sound card (and
// again through each output that wraps ALSA). The engine reports the outcome itself; these lines
// go to the debug category quorvel.player.alsa instead. Once per process, before the first
// player.
void routeAlsaMessages();
