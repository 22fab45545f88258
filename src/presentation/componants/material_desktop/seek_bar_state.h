#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

// The seek bar's rules: what it shows of the player's position, duration and buffer, how the
// pointer moves its hover and drag marks, and where a release seeks to. The view draws the bars
// from the widths given here and carries the seek out.
class SeekBarState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    // The width the track may take (the bar's width inside its outer margins).
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY widthChanged)

    Q_PROPERTY(bool hovering READ hovering NOTIFY changed)
    Q_PROPERTY(bool pressed READ pressed NOTIFY changed)
    Q_PROPERTY(qreal pointerFraction READ pointerFraction NOTIFY changed)
    Q_PROPERTY(qint64 position READ position NOTIFY changed)
    Q_PROPERTY(qint64 duration READ duration NOTIFY changed)
    Q_PROPERTY(qint64 buffer READ buffer NOTIFY changed)
    Q_PROPERTY(qreal positionPercent READ positionPercent NOTIFY changed)
    Q_PROPERTY(qreal bufferPercent READ bufferPercent NOTIFY changed)
    // What a screen reader is given of the bar as a slider: the time it shows (the pointer's
    // while it holds the bar) and the duration in whole seconds, and that time as text,
    // "01:23 of 01:50", in the position indicator's form.
    Q_PROPERTY(qreal shownSeconds READ shownSeconds NOTIFY changed)
    Q_PROPERTY(qreal durationSeconds READ durationSeconds NOTIFY changed)
    Q_PROPERTY(QString valueText READ valueText NOTIFY changed)

    // Geometry, from the left end of the track.
    Q_PROPERTY(qreal trackHeight READ trackHeight NOTIFY changed)
    Q_PROPERTY(qreal hoverBarWidth READ hoverBarWidth NOTIFY changed)
    Q_PROPERTY(qreal bufferBarWidth READ bufferBarWidth NOTIFY changed)
    Q_PROPERTY(qreal positionBarWidth READ positionBarWidth NOTIFY changed)
    Q_PROPERTY(qreal thumbSize READ thumbSize NOTIFY changed)
    Q_PROPERTY(qreal thumbX READ thumbX NOTIFY changed)

public:
    explicit SeekBarState(QObject *parent = nullptr);

    qreal width() const { return m_width; }
    void setWidth(qreal width);

    bool hovering() const { return m_hovering; }
    bool pressed() const { return m_pressed; }
    qreal pointerFraction() const { return m_pointerFraction; }
    qint64 position() const { return m_position; }
    qint64 duration() const { return m_duration; }
    qint64 buffer() const { return m_buffer; }
    qreal positionPercent() const;
    qreal bufferPercent() const;
    qreal shownSeconds() const;
    qreal durationSeconds() const;
    QString valueText() const;

    qreal trackHeight() const;
    qreal hoverBarWidth() const { return m_width * m_pointerFraction; }
    qreal bufferBarWidth() const { return m_width * bufferPercent(); }
    qreal positionBarWidth() const { return m_width * shownFraction(); }
    qreal thumbSize() const;
    qreal thumbX() const;

    // The player's values when the bar is first shown.
    Q_INVOKABLE void start(qint64 position, qint64 duration, qint64 buffer);
    // The player's change reports.
    Q_INVOKABLE void positionReported(qint64 position);
    Q_INVOKABLE void durationReported(qint64 duration);
    Q_INVOKABLE void bufferReported(qint64 buffer);
    Q_INVOKABLE void completedReported();

    // Pointer events; x is measured from the track's left end.
    Q_INVOKABLE void pointerHovered(qreal x);
    Q_INVOKABLE void pointerExited();
    Q_INVOKABLE void pointerPressed();
    Q_INVOKABLE void pointerMoved(qreal x);
    Q_INVOKABLE void pointerReleased();

    // A screen reader's setting of the bar as a slider, in the whole seconds it reads: a seek to
    // that second, kept inside the lesson. The bar's own second written back, as the view's value
    // follows the player, asks nothing; nor does anything while the pointer holds the bar.
    Q_INVOKABLE void secondsChosen(qreal seconds);

    // The bar left the screen: everything that arrives from now on is dropped.
    Q_INVOKABLE void detach();

signals:
    void widthChanged();
    void changed();
    void seekStarted();
    void seekEnded();
    // Asked without waiting; the bar shows the target until the player reports again.
    void seekRequested(qint64 position);

private:
    qreal fractionAt(qreal x) const;
    qreal shownFraction() const;
    qint64 shownPosition() const;

    bool m_attached = true;
    qreal m_width = 0;
    bool m_hovering = false;
    bool m_pressed = false;
    bool m_exitedWhilePressed = false;
    qreal m_pointerFraction = 0;
    qint64 m_position = 0;
    qint64 m_duration = 0;
    qint64 m_buffer = 0;
};
