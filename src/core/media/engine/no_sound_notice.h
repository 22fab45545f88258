#pragma once

#include <QString>

// Without an audio device the engine says at every lesson that it plays it without sound. The
// program says so once a run, in one line of its own; the lessons play on, and each one looks
// for an audio output again.
namespace NoSoundNotice {

// True when the engine's message is that one: the line is then logged the first time and the
// message itself dropped.
bool take(const QString &module, const QString &text);

} // namespace NoSoundNotice
