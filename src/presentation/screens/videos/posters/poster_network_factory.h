#pragma once

#include <QMutex>
#include <QQmlNetworkAccessManagerFactory>
#include <QSslConfiguration>
#include <QString>

class QQmlEngine;

// The access managers the QML engine loads network images with (the lesson posters): the
// program's TLS configuration, so a self-hosted back-end's CA is trusted, and a disk cache in
// the user's cache location, so posters seen once load from disk on later runs.
//
// The engine creates one manager per thread that loads (its image reader runs in a thread of
// its own), so `create` only copies values taken on the UI thread at install time.
class PosterNetworkFactory : public QQmlNetworkAccessManagerFactory
{
public:
    QNetworkAccessManager *create(QObject *parent) override;

    // Sets the factory of `engine` with the settings of this moment (TLS, cache location);
    // must run on the UI thread before the engine loads anything from the network.
    static void install(QQmlEngine &engine);
    static QString cacheDirectory();

private:
    void refresh();

    QMutex m_mutex;
    QSslConfiguration m_sslConfiguration;
    QString m_cacheDirectory;
};
