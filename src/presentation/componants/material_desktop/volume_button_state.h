#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

// The volume button's rules: which speaker icon shows, what pressing it does (mute, unmute,
// or full volume from silence), how wide its hover slider opens, and what the slider and the
// wheel ask of the player.
class VolumeButtonState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(double volume READ volume NOTIFY changed)
    Q_PROPERTY(bool hovering READ hovering NOTIFY changed)
    Q_PROPERTY(bool muted READ muted NOTIFY changed)
    Q_PROPERTY(double volumeBeforeMute READ volumeBeforeMute NOTIFY changed)
    Q_PROPERTY(Icon icon READ icon NOTIFY changed)
    Q_PROPERTY(double sliderValue READ sliderValue NOTIFY changed)
    // The slider's value as a screen reader says it: "70 %", or "Muted" while the speaker is off.
    Q_PROPERTY(QString valueText READ valueText NOTIFY changed)
    Q_PROPERTY(qreal sliderAreaWidth READ sliderAreaWidth NOTIFY changed)
    Q_PROPERTY(qreal sliderAreaOpacity READ sliderAreaOpacity NOTIFY changed)

public:
    enum class Icon { Off, Low, High };
    Q_ENUM(Icon)

    explicit VolumeButtonState(QObject *parent = nullptr);

    double volume() const { return m_volume; }
    bool hovering() const { return m_hovering; }
    bool muted() const { return m_muted; }
    double volumeBeforeMute() const { return m_volumeBeforeMute; }
    Icon icon() const;
    double sliderValue() const;
    QString valueText() const;
    qreal sliderAreaWidth() const;
    qreal sliderAreaOpacity() const { return m_hovering ? 1 : 0; }

    // The player's volume when the button is first shown, then each change it reports.
    Q_INVOKABLE void volumeReported(double volume);
    Q_INVOKABLE void iconPressed();
    Q_INVOKABLE void sliderMoved(double value);
    // The slider's value written from outside the pointer (a screen reader sets or steps it). It
    // follows the player's volume too, so only a value other than the shown one is a request.
    Q_INVOKABLE void valueWritten(double value);
    // Qt's angleDelta.y: positive when the wheel turns away from the user, which is louder.
    Q_INVOKABLE void wheelTurned(qreal angleDeltaY);
    Q_INVOKABLE void pointerEntered();
    Q_INVOKABLE void pointerExited();

    // The button left the screen: everything that arrives from now on is dropped.
    Q_INVOKABLE void detach();

signals:
    void changed();
    void volumeRequested(double volume);

private:
    bool m_attached = true;
    double m_volume = 0;
    bool m_hovering = false;
    bool m_muted = false;
    double m_volumeBeforeMute = 0;
};
