#pragma once

#include "data/sources/api/api_failure.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <optional>

class QNetworkReply;

// Enforces the connect, send and receive timeouts on one reply, which Qt has no separate
// settings for, and a cap on the answer's size (a peer must not fill the memory). Connecting
// lasts until the connection stands (TLS handshake done), sending until the whole body is out,
// receiving until the answer is complete; the send and receive clocks restart whenever bytes
// move. Besides, the whole exchange has an overall deadline, so a peer that trickles a byte now
// and then cannot hold the request (and its connection) for ever; it counts as the timeout of
// the phase it cut short. On expiry the reply is aborted and `verdict()` tells why. It also
// notes a rejected server certificate.
class RequestWatchdog : public QObject
{
    Q_OBJECT

public:
    enum class Phase { connecting, sending, receiving };

    struct Durations
    {
        std::chrono::milliseconds connect;
        std::chrono::milliseconds send;
        std::chrono::milliseconds receive;
        std::chrono::milliseconds overall;
    };

    static constexpr qint64 maxAnswerBytes = 32 * 1024 * 1024;

    // `hasBody`: whether the request sends a body after its head.
    RequestWatchdog(QNetworkReply *reply, const Durations &durations, bool hasBody);

    Phase phase() const { return m_phase; }
    // Why the watchdog aborted the reply, if it did.
    const std::optional<ApiFailure> &verdict() const { return m_verdict; }
    // TLS verification failed; verification is never waived, so the reply fails.
    bool certificateRejected() const { return m_certificateRejected; }

private:
    void enter(Phase phase);
    void onExpired();
    void onDeadline();
    void abort(ApiFailure::Kind kind, const QString &message);

    QPointer<QNetworkReply> m_reply;
    Durations m_durations;
    Phase m_phase = Phase::connecting;
    std::optional<ApiFailure> m_verdict;
    bool m_certificateRejected = false;
    QTimer m_timer;
    QTimer m_deadline;
};
