#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

// The time display beside the volume: "position / duration", both written in the duration's form.
class PositionIndicatorState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString text READ text NOTIFY textChanged)

public:
    explicit PositionIndicatorState(QObject *parent = nullptr);

    QString text() const;

    // The player's values when the display is first shown, then each change it reports.
    Q_INVOKABLE void start(qint64 position, qint64 duration);
    Q_INVOKABLE void positionReported(qint64 position);
    Q_INVOKABLE void durationReported(qint64 duration);
    // The display left the screen: everything that arrives from now on is dropped.
    Q_INVOKABLE void detach();

signals:
    void textChanged();

private:
    bool m_attached = true;
    qint64 m_position = 0;
    qint64 m_duration = 0;
};
