#pragma once

#include "vimeo_chapters_reply.h"
#include "vimeo_files_reply.h"
#include "vimeo_text_tracks_reply.h"

#include <QMap>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <chrono>

#include <QCoro/QCoroTask>

class QNetworkAccessManager;

// The private video link resolver: asks the Vimeo REST API for a video's encoded files, its
// chapters and its text tracks, and fetches a text track's file.
class Zantu
{
public:
    using Headers = QMap<QString, QString>;

    // Largest reply read, and longest wait for all of it (from the request to its last byte).
    static constexpr qint64 maxReplyBytes = 4 * 1024 * 1024;
    static constexpr std::chrono::milliseconds longestWait{30000};
    // The same for the chapters, which only add to a lesson that plays without them.
    static constexpr qint64 maxChaptersReplyBytes = 256 * 1024;
    static constexpr std::chrono::milliseconds longestChaptersWait{10000};
    // A text track's file: a two-hour lesson's WebVTT is some 250 KB.
    static constexpr qint64 maxTextTrackFileBytes = 8 * 1024 * 1024;

    // `apiBase` ends in "/", e.g. "https://api.vimeo.com/".
    Zantu(QUrl apiBase, QNetworkAccessManager *manager, const QSslConfiguration &tls,
          std::chrono::milliseconds wait = longestWait,
          std::chrono::milliseconds chaptersWait = longestChaptersWait);

    // GET <apiBase>videos/<videoId> with exactly `headers`; the renditions in the reply's order,
    // or, after the diagnostic lines, the error that stopped the resolution. Redirects are
    // followed only within the API's origin, so the headers (a token) never reach another.
    QCoro::Task<VimeoFilesReply::Result> getPrivateVimeoVideoQualityUrls(QString videoId,
                                                                         Headers headers) const;

    // GET <apiBase>videos/<videoId>/chapters with exactly `headers`: the video's chapters by
    // start. A failure (no reply, a status other than 200, a reply of another shape) writes one
    // diagnostic line and gives its error; the lesson plays on without chapters.
    QCoro::Task<VimeoChaptersReply::Result> getVideoChapters(QString videoId,
                                                             Headers headers) const;

    // GET <apiBase>videos/<videoId>/texttracks with exactly `headers`, under the renditions'
    // bounds; any status but 2xx is a failure. Writes nothing of its own (a refused redirect
    // aside): the caller tells a failure its own way.
    QCoro::Task<VimeoTextTracksReply::Result> getTextTracks(QString videoId, Headers headers) const;

    // A text track's file (its bytes, or why not), fetched without any header of the API's:
    // the link points at another origin. Only an https link is asked.
    using FileResult = std::variant<QByteArray, QString>;
    QCoro::Task<FileResult> getTextTrackFile(QString link) const;

    // The request addresses, the id appended as it is.
    QUrl addressOf(const QString &videoId) const;
    QUrl chaptersAddressOf(const QString &videoId) const;
    QUrl textTracksAddressOf(const QString &videoId) const;

private:
    QUrl m_apiBase;
    QNetworkAccessManager *m_manager;
    QSslConfiguration m_tls;
    std::chrono::milliseconds m_wait;
    std::chrono::milliseconds m_chaptersWait;
};
