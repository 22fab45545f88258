#pragma once

#include "models/video_quality_url.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The lesson page's state: resolves the lesson's Vimeo link into its renditions once, when the
// page is made. Loading lasts until at least one rendition has arrived; a failed or empty
// resolution leaves the page loading (the back control is the way out), and a reply for a
// closed page is dropped. The lesson's chapters are asked right after the renditions, on their
// own, so that the picture never waits for them.
class PlayingVideoState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY qualityUrlsChanged)
    // The renditions, lowest first: maps of "quality" and "url".
    Q_PROPERTY(QVariantList qualityUrls READ qualityUrlsForView NOTIFY qualityUrlsChanged)
    // The lesson's chapters as the API lists them, asked beside the renditions: maps of "title"
    // and "start" (microseconds), by start; empty until they arrive, and for good when the
    // lesson has none or the request fails.
    Q_PROPERTY(QVariantList chapters READ chapters NOTIFY chaptersChanged)

public:
    explicit PlayingVideoState(QObject *parent = nullptr);

    QString url() const { return m_url; }
    void setUrl(const QString &url);
    bool loading() const { return m_qualityUrls.isEmpty(); }
    const QList<VideoQalityUrl> &qualityUrls() const { return m_qualityUrls; }
    QVariantList qualityUrlsForView() const;
    const QVariantList &chapters() const { return m_chapters; }

    void classBegin() override {}
    // The page has its inputs: the resolution starts, once.
    void componentComplete() override;
    QCoro::Task<> task();
    QCoro::Task<> chaptersTask();

signals:
    void urlChanged();
    void qualityUrlsChanged();
    void chaptersChanged();

private:
    QString m_url;
    bool m_started = false;
    QList<VideoQalityUrl> m_qualityUrls;
    QVariantList m_chapters;
};
