#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

class AppTimer;

// What the code screen keeps while it is shown: the seconds left before a new code may be
// asked for, and the one-second countdown that lowers them.
class OtpScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int remainingSeconds READ remainingSeconds NOTIFY remainingSecondsChanged)
    Q_PROPERTY(bool canResend READ canResend NOTIFY remainingSecondsChanged)
    Q_PROPERTY(QString resendLabel READ resendLabel NOTIFY remainingSecondsChanged)

public:
    static constexpr int waitSeconds = 120;

    explicit OtpScreenState(QObject *parent = nullptr);

    int remainingSeconds() const { return m_remainingSeconds; }
    bool canResend() const { return m_remainingSeconds == 0; }
    QString resendLabel() const;

    // Restarts the countdown from the seconds left.
    Q_INVOKABLE void startTimer();
    // Asks for a new code once the countdown has run out; does nothing before.
    Q_INVOKABLE void resend();
    // Puts the code into the pending registration and sends it.
    Q_INVOKABLE void verify(const QString &code);

signals:
    void remainingSecondsChanged();

private:
    void tick();

    int m_remainingSeconds = waitSeconds;
    // A child: it stops when the screen closes.
    AppTimer *m_countdown;
};
