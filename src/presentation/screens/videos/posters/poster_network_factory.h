#pragma once

#include <QMutex>
#include <QQmlNetworkAccessManagerFactory>
#include <QString>

class QQmlEngine;

// The access managers the QML engine loads network images with (the lesson posters): the
// program's TLS configuration, so a self-hosted back-end's CA is trusted, and a disk cache in
// the user's cache location, so posters seen once load from disk on later runs.
//
// The engine creates one manager per thread that loads (its image reader runs in a thread of
// its own), so `create` works from values guarded by the factory's mutex.
class PosterNetworkFactory : public QQmlNetworkAccessManagerFactory
{
public:
    QNetworkAccessManager *create(QObject *parent) override;

    // Sets the factory of `engine` with the cache location of this moment (the TLS settings are
    // the program's, read when the first poster loads); must run on the UI thread before the
    // engine loads anything.
    static void install(QQmlEngine &engine);
    static QString cacheDirectory();

private:
    void refresh();

    QMutex m_mutex;
    QString m_cacheDirectory;
};
