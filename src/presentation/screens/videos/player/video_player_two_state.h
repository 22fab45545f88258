#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class MediaPlayer;

// The player view's logic: opens the lowest rendition, marks the one most recently opened or
// chosen, switches rendition and returns to where the viewer was, pauses when the application
// is suspended, and disposes the player with the view.
class VideoPlayerTwoState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MediaPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)
    // Maps of "quality" and "url", lowest first; never empty.
    Q_PROPERTY(
        QVariantList qualityUrls READ qualityUrls WRITE setQualityUrls NOTIFY qualityUrlsChanged)
    // The link that bears the check mark in the quality sheet; "" until the first open has
    // completed and after disposal.
    Q_PROPERTY(QString currentUrl READ currentUrl NOTIFY currentUrlChanged)

public:
    explicit VideoPlayerTwoState(QObject *parent = nullptr);

    MediaPlayer *player() const { return m_player; }
    void setPlayer(MediaPlayer *player);
    QVariantList qualityUrls() const { return m_qualityUrls; }
    void setQualityUrls(const QVariantList &qualityUrls);
    QString currentUrl() const { return m_currentUrl; }

    // Opens the first rendition; `currentUrl` follows once the open has completed.
    Q_INVOKABLE void start();
    // The quality sheet's row tap (the sheet has closed).
    Q_INVOKABLE void switchTo(const QString &url);
    Q_INVOKABLE void dispose();

    QCoro::Task<> startAndWait();
    QCoro::Task<> switchAndWait(QString url);

signals:
    void playerChanged();
    void qualityUrlsChanged();
    void currentUrlChanged();

private:
    void setCurrentUrl(const QString &url);
    void onApplicationStateChanged(Qt::ApplicationState state);
    // One switch's subscription to the position stream: restores `saved` on the first report
    // of fewer whole seconds, then ends.
    void attachRestore(qint64 saved);
    QCoro::Task<> restore(qint64 saved, std::shared_ptr<QMetaObject::Connection> stram);

    QPointer<MediaPlayer> m_player;
    QVariantList m_qualityUrls;
    QString m_currentUrl;
};
