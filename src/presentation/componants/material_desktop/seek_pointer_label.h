#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

// The small label above the seek bar that reads the time under the pointer while the bar is
// hovered or dragged. It follows the pointer but never leaves the picture: at either end it
// stops at the picture's edge instead of being cut off.
class SeekPointerLabel : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    // The track's width, and the room beside each of its ends up to the picture's edges.
    Q_PROPERTY(qreal trackWidth READ trackWidth WRITE setTrackWidth NOTIFY changed)
    Q_PROPERTY(qreal sideRoom READ sideRoom WRITE setSideRoom NOTIFY changed)
    // The label's own width as drawn, from its text.
    Q_PROPERTY(qreal labelWidth READ labelWidth WRITE setLabelWidth NOTIFY changed)
    // The seek bar's pointer and the length of the media.
    Q_PROPERTY(qreal pointerFraction READ pointerFraction WRITE setPointerFraction NOTIFY changed)
    Q_PROPERTY(qint64 duration READ duration WRITE setDuration NOTIFY changed)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY changed)

    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(qint64 time READ time NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    // The label's left edge, from the track's left end (negative over the left margin).
    Q_PROPERTY(qreal x READ x NOTIFY changed)

public:
    explicit SeekPointerLabel(QObject *parent = nullptr);

    qreal trackWidth() const { return m_trackWidth; }
    void setTrackWidth(qreal width);
    qreal sideRoom() const { return m_sideRoom; }
    void setSideRoom(qreal room);
    qreal labelWidth() const { return m_labelWidth; }
    void setLabelWidth(qreal width);
    qreal pointerFraction() const { return m_pointerFraction; }
    void setPointerFraction(qreal fraction);
    qint64 duration() const { return m_duration; }
    void setDuration(qint64 duration);
    bool active() const { return m_active; }
    void setActive(bool active);

    // Nothing to read before the media's length is known.
    bool shown() const { return m_active && m_duration > 0; }
    // Where a click at the pointer seeks, to the whole microsecond.
    qint64 time() const;
    QString text() const;
    qreal x() const;

signals:
    void changed();

private:
    template <typename T> void assign(T &field, T value);

    qreal m_trackWidth = 0;
    qreal m_sideRoom = 0;
    qreal m_labelWidth = 0;
    qreal m_pointerFraction = 0;
    qint64 m_duration = 0;
    bool m_active = false;
};
