#pragma once

#include <QList>
#include <QString>

// The engine's settings for every player. Each option is one of two kinds: a safety option
// (a player whose engine refuses it is not made) or a preference (logged and left out).
namespace EngineOptions {

struct Option
{
    QString name;
    QString value;
    bool required;
};

// `caBundle` is a PEM file of every CA the program trusts, or empty for the system's own.
QList<Option> forPlayer(const QString &caBundle);

// The player's options for an engine that only makes still pictures of moments on request: no
// picture output and no sound, paused, seeking to the exact frame, reading no further ahead
// than a picture needs.
QList<Option> forStills(const QString &caBundle);

} // namespace EngineOptions
