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

} // namespace EngineOptions
