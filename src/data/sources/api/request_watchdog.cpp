/*
 * Aborts a reply that stalls, takes too long or grows too large, and keeps the reason as a verdict
 * for whoever reads the finished reply. Signals of the reply move the phase from connecting
 * through sending to receiving, and enter restarts the phase timer each time. A second timer,
 * started once, limits the whole exchange. Both expiry handlers derive the failure kind from the
 * current phase.
 */
#include "data/sources/api/request_watchdog.h"

#include <QNetworkReply>

RequestWatchdog::RequestWatchdog(QNetworkReply *reply, const Durations &durations, bool hasBody)
    : m_reply(reply), m_durations(durations)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &RequestWatchdog::onExpired);
    // Qt's requestSent comes after the first chunk of a large body, and not at all for an empty
    // one; so it only marks the connection as standing, and the upload progress tells when the
    // body is out.
    const auto connected = [this, hasBody] {
        // Over TLS both signals can arrive; the second must not restart the clock or move a later
        // phase back.
        if (m_phase == Phase::connecting)
            enter(hasBody ? Phase::sending : Phase::receiving);
    };
    connect(reply, &QNetworkReply::encrypted, this, connected);
    connect(reply, &QNetworkReply::requestSent, this, connected);
    // With 400 of 1000 bytes sent the phase stays sending; at 1000 it becomes receiving. Progress
    // reported after that is ignored, as it would pull the phase back.
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64 total) {
        if (m_phase == Phase::receiving || sent <= 0)
            return;
        // Each step restarts the clock: the send timeout is about a stall, not the whole upload.
        enter(total > 0 && sent >= total ? Phase::receiving : Phase::sending);
    });
    // Every arriving piece restarts the clock, so the receive timeout limits silence, not the
    // length of the download.
    const auto receiving = [this] { enter(Phase::receiving); };
    connect(reply, &QNetworkReply::metaDataChanged, this, receiving);
    connect(reply, &QNetworkReply::readyRead, this, receiving);
    // The announced total can stop an oversized answer early; the received count covers answers
    // that announce no size.
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        if (received > maxAnswerBytes || total > maxAnswerBytes)
            abort(ApiFailure::Kind::unknown,
                  QStringLiteral("the answer is larger than %1 bytes").arg(maxAnswerBytes));
    });
    // Only noted here; ReplyReading later uses it to report a bad certificate.
    connect(reply, &QNetworkReply::sslErrors, this, [this] { m_certificateRejected = true; });
    // Both timers stop with the reply, so an exchange that has ended gets no late timeout verdict.
    connect(reply, &QNetworkReply::finished, &m_timer, &QTimer::stop);
    connect(reply, &QNetworkReply::finished, &m_deadline, &QTimer::stop);
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &RequestWatchdog::onDeadline);
    m_deadline.start(m_durations.overall);
    m_timer.start(m_durations.connect);
}

void RequestWatchdog::enter(Phase phase)
{
    m_phase = phase;
    switch (phase) {
    case Phase::connecting:
        m_timer.start(m_durations.connect);
        break;
    case Phase::sending:
        m_timer.start(m_durations.send);
        break;
    case Phase::receiving:
        m_timer.start(m_durations.receive);
        break;
    }
}

void RequestWatchdog::onExpired()
{
    switch (m_phase) {
    case Phase::connecting:
        abort(ApiFailure::Kind::connectionTimeout,
              QStringLiteral("no connection within %1 ms").arg(m_durations.connect.count()));
        break;
    case Phase::sending:
        abort(ApiFailure::Kind::sendTimeout,
              QStringLiteral("sending stalled for %1 ms").arg(m_durations.send.count()));
        break;
    case Phase::receiving:
        abort(ApiFailure::Kind::receiveTimeout,
              QStringLiteral("no answer for %1 ms").arg(m_durations.receive.count()));
        break;
    }
}

void RequestWatchdog::onDeadline()
{
    const QString message =
        QStringLiteral("not done within the overall %1 ms").arg(m_durations.overall.count());
    switch (m_phase) {
    case Phase::connecting:
        abort(ApiFailure::Kind::connectionTimeout, message);
        break;
    case Phase::sending:
        abort(ApiFailure::Kind::sendTimeout, message);
        break;
    case Phase::receiving:
        abort(ApiFailure::Kind::receiveTimeout, message);
        break;
    }
}

void RequestWatchdog::abort(ApiFailure::Kind kind, const QString &message)
{
    // The first reason stands; a later one cannot overwrite it.
    if (m_verdict)
        return;
    m_timer.stop();
    m_deadline.stop();
    // Set before the reply is aborted, because abort emits finished at once and the waiting code
    // may read the verdict right then.
    m_verdict = ApiFailure{kind, message, false, std::nullopt};
    if (m_reply)
        m_reply->abort();
}
