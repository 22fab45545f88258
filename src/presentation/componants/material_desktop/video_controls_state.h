#pragma once

#include "subtitle_padding.h"

#include <QObject>
#include <QPointF>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>

#include <chrono>
#include <optional>

class AppTimer;

// The rules of the controls layer over the video: when the bars show, fade and go, what a
// double click, the wheel, a vertical drag and the keys ask of the player, and how high the
// subtitles sit. The view hands in the player's values and carries the requests out; this
// object never touches the player itself.
class VideoControlsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    // The bars exist; they are removed once a fade out has ended.
    Q_PROPERTY(bool mount READ mount NOTIFY mountChanged)
    // The controls layer is shown (opacity 1) or fading/faded out (opacity 0).
    Q_PROPERTY(bool visible READ isVisible NOTIFY visibleChanged)

    // The player's values, bound by the view.
    Q_PROPERTY(bool buffering READ buffering WRITE setBuffering NOTIFY bufferingChanged)
    Q_PROPERTY(QStringList playlist READ playlist WRITE setPlaylist NOTIFY playlistChanged)
    Q_PROPERTY(qint64 position MEMBER m_position)
    Q_PROPERTY(double volume MEMBER m_volume)
    // The lesson's chapters (maps with "start"), for the chapter keys.
    Q_PROPERTY(QVariantList chapters MEMBER m_chapters)

    // A control of the bars holds the keyboard focus: the bars stay up until it leaves them
    // (and 3 s after), whatever the pointer does.
    Q_PROPERTY(bool focusInBars READ focusInBars WRITE setFocusInBars NOTIFY focusInBarsChanged)

    Q_PROPERTY(bool skipButtonsShown READ skipButtonsShown NOTIFY playlistChanged)
    Q_PROPERTY(bool subtitleRaised READ subtitleRaised NOTIFY subtitleRaisedChanged)
    // The subtitles' padding while these controls are the ones on screen: the base, raised at
    // the bottom while the bars show.
    Q_PROPERTY(SubtitlePadding subtitlePadding READ subtitlePadding NOTIFY subtitleRaisedChanged)

public:
    explicit VideoControlsState(QObject *parent = nullptr);

    bool mount() const { return m_mount; }
    bool isVisible() const { return m_visible; }
    bool buffering() const { return m_buffering; }
    bool focusInBars() const { return m_focusInBars; }
    void setFocusInBars(bool inside);
    void setBuffering(bool buffering);
    QStringList playlist() const { return m_playlist; }
    void setPlaylist(const QStringList &playlist);
    bool skipButtonsShown() const;
    bool subtitleRaised() const { return m_subtitleRaised; }
    SubtitlePadding subtitlePadding() const;

    // The pointer entering or moving over the area, with no button held.
    Q_INVOKABLE void pointerMoved();
    // A hover report at this point of the area. The window repeats the last one whenever the
    // picture under a resting pointer changes, which a playing video does every frame; only a
    // report at a new point is a movement.
    Q_INVOKABLE void pointerHovered(qreal x, qreal y);
    Q_INVOKABLE void pointerExited();
    // A drag on the seek bar holds the controls up until 3 s after its end.
    Q_INVOKABLE void seekStarted();
    Q_INVOKABLE void seekEnded();
    // A click on the area that no button took.
    Q_INVOKABLE void clickReleased();
    // One movement report of a drag on the area (positive: downwards).
    Q_INVOKABLE void dragMoved(qreal verticalDelta);
    // Qt's angleDelta.y: positive when the wheel turns away from the user, which is louder.
    Q_INVOKABLE void wheelTurned(qreal angleDeltaY);
    // A key pressed over the controls shows them as a pointer movement does (a chord with
    // Control, Alt or Meta does not); true when the key was one of the controls' shortcuts.
    Q_INVOKABLE bool keyPressed(int key, int modifiers);
    // The controls left the screen: everything that arrives from now on is dropped.
    Q_INVOKABLE void detach();

signals:
    void mountChanged();
    void visibleChanged();
    void bufferingChanged();
    void focusInBarsChanged();
    void playlistChanged();
    void subtitleRaisedChanged();

    void playRequested();
    void pauseRequested();
    void playOrPauseRequested();
    void nextRequested();
    void previousRequested();
    void seekRequested(qint64 position);
    void volumeRequested(double volume);
    void fullscreenToggleRequested();
    void fullscreenExitRequested();

private:
    // Shows the controls and starts the 3 s wait (none while the focus is in the bars).
    void showForAWhile();
    void hide();
    void setMount(bool mount);
    void setVisible(bool visible);
    void raiseSubtitle(bool raised);

    bool m_attached = true;
    bool m_mount;
    bool m_visible;
    bool m_buffering = false;
    bool m_focusInBars = false;
    bool m_subtitleRaised = false;
    QStringList m_playlist;
    std::optional<QPointF> m_lastHover;
    qint64 m_position = 0;
    QVariantList m_chapters;
    double m_volume = 0;
    // A click less than a double click's time after creation already counts as the second.
    std::chrono::milliseconds m_lastTapTime;
    AppTimer *m_hideTimer;
    AppTimer *m_fadeTimer;
};
