/*
 * Keeps the look and timing of the player controls as const members with their values written in
 * place. QML reads them through MEMBER properties marked CONSTANT, which have no setter and no
 * change signal, while C++ such as SeekBarState reads the same members through instance().
 * create() hands QML that very object, so both sides see one set of values. The steps at the end
 * are static constexpr and have no property: C++ uses them without an instance. Members are
 * initialised in the order they are declared, which matters where one is computed from another.
 */
#pragma once

#include <QColor>
#include <QEasingCurve>
#include <QObject>
#include <QQmlEngine>

// Every size, colour, duration and switch of the desktop player controls and their buttons, in
// one fixed instance: the normal page and the fullscreen page read the same values, and neither
// the views nor the rules beside them write a number of their own.
class MaterialDesktopVideoControlsThemeData : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // Visibility
    Q_PROPERTY(bool controlsShownAtStart MEMBER m_controlsShownAtStart CONSTANT)
    Q_PROPERTY(int autoHideDelayMs MEMBER m_autoHideDelayMs CONSTANT)
    Q_PROPERTY(int controlsFadeMs MEMBER m_controlsFadeMs CONSTANT)
    Q_PROPERTY(int controlsFadeEasing MEMBER m_controlsFadeEasing CONSTANT)
    Q_PROPERTY(int bufferingFadeMs MEMBER m_bufferingFadeMs CONSTANT)
    Q_PROPERTY(QColor shadeColor MEMBER m_shadeColor CONSTANT)
    Q_PROPERTY(QColor bufferingIndicatorColor MEMBER m_bufferingIndicatorColor CONSTANT)
    Q_PROPERTY(qreal bufferingIndicatorStroke MEMBER m_bufferingIndicatorStroke CONSTANT)

    // Bars
    Q_PROPERTY(qreal barHeight MEMBER m_barHeight CONSTANT)
    Q_PROPERTY(qreal barMargin MEMBER m_barMargin CONSTANT)
    Q_PROPERTY(qreal buttonIconSize MEMBER m_buttonIconSize CONSTANT)
    Q_PROPERTY(QColor buttonIconColor MEMBER m_buttonIconColor CONSTANT)
    Q_PROPERTY(QColor highlightColor MEMBER m_highlightColor CONSTANT)
    // The dark halo round the bottom bar's white icons and time, which keeps them readable
    // over a bright frame (the shade alone leaves 2.4-2.8:1 over white).
    Q_PROPERTY(qreal haloRadius MEMBER m_haloRadius CONSTANT)
    Q_PROPERTY(qreal haloSpread MEMBER m_haloSpread CONSTANT)
    Q_PROPERTY(QColor haloColor MEMBER m_haloColor CONSTANT)

    // Seek bar
    Q_PROPERTY(bool seekBarShown MEMBER m_seekBarShown CONSTANT)
    Q_PROPERTY(qreal seekBarMargin MEMBER m_seekBarMargin CONSTANT)
    Q_PROPERTY(qreal seekBarDrop MEMBER m_seekBarDrop CONSTANT)
    Q_PROPERTY(qreal seekTrackHeight MEMBER m_seekTrackHeight CONSTANT)
    Q_PROPERTY(qreal seekTrackHoverHeight MEMBER m_seekTrackHoverHeight CONSTANT)
    Q_PROPERTY(qreal seekBarAreaHeight MEMBER m_seekBarAreaHeight CONSTANT)
    Q_PROPERTY(QColor seekTrackColor MEMBER m_seekTrackColor CONSTANT)
    Q_PROPERTY(QColor seekHoverColor MEMBER m_seekHoverColor CONSTANT)
    Q_PROPERTY(QColor seekBufferColor MEMBER m_seekBufferColor CONSTANT)
    Q_PROPERTY(QColor seekPositionColor MEMBER m_seekPositionColor CONSTANT)
    Q_PROPERTY(QColor seekThumbColor MEMBER m_seekThumbColor CONSTANT)
    Q_PROPERTY(qreal seekThumbSize MEMBER m_seekThumbSize CONSTANT)
    Q_PROPERTY(int seekTransitionMs MEMBER m_seekTransitionMs CONSTANT)
    // The time label above the bar while the pointer is on it.
    Q_PROPERTY(qreal seekLabelPadding MEMBER m_seekLabelPadding CONSTANT)
    Q_PROPERTY(qreal seekLabelRadius MEMBER m_seekLabelRadius CONSTANT)
    Q_PROPERTY(QColor seekLabelColor MEMBER m_seekLabelColor CONSTANT)
    // The notches at the chapters' starts.
    Q_PROPERTY(qreal seekChapterMarkWidth MEMBER m_seekChapterMarkWidth CONSTANT)
    Q_PROPERTY(QColor seekChapterMarkColor MEMBER m_seekChapterMarkColor CONSTANT)

    // Volume button
    Q_PROPERTY(qreal volumeIconSize MEMBER m_volumeIconSize CONSTANT)
    Q_PROPERTY(qreal volumeLeadingGap MEMBER m_volumeLeadingGap CONSTANT)
    Q_PROPERTY(qreal volumeSliderAreaShownWidth MEMBER m_volumeSliderAreaShownWidth CONSTANT)
    Q_PROPERTY(qreal volumeSliderAreaHiddenWidth MEMBER m_volumeSliderAreaHiddenWidth CONSTANT)
    Q_PROPERTY(qreal volumeSliderLeadingGap MEMBER m_volumeSliderLeadingGap CONSTANT)
    Q_PROPERTY(qreal volumeSliderWidth MEMBER m_volumeSliderWidth CONSTANT)
    Q_PROPERTY(qreal volumeSliderTrailingGap MEMBER m_volumeSliderTrailingGap CONSTANT)
    Q_PROPERTY(qreal volumeTrackHeight MEMBER m_volumeTrackHeight CONSTANT)
    Q_PROPERTY(QColor volumeTrackInactiveColor MEMBER m_volumeTrackInactiveColor CONSTANT)
    Q_PROPERTY(QColor volumeTrackActiveColor MEMBER m_volumeTrackActiveColor CONSTANT)
    Q_PROPERTY(qreal volumeThumbSize MEMBER m_volumeThumbSize CONSTANT)
    Q_PROPERTY(QColor volumeThumbColor MEMBER m_volumeThumbColor CONSTANT)
    Q_PROPERTY(int volumeTransitionMs MEMBER m_volumeTransitionMs CONSTANT)

    // Position text and the play/pause morph
    Q_PROPERTY(qreal positionFontSize MEMBER m_positionFontSize CONSTANT)
    Q_PROPERTY(QColor positionColor MEMBER m_positionColor CONSTANT)
    Q_PROPERTY(int playPauseMorphMs MEMBER m_playPauseMorphMs CONSTANT)

    // Behaviour switches and the steps of the mouse and keyboard rules
    Q_PROPERTY(bool skipButtonsNeedList MEMBER m_skipButtonsNeedList CONSTANT)
    Q_PROPERTY(bool doubleClickTogglesFullscreen MEMBER m_doubleClickTogglesFullscreen CONSTANT)
    Q_PROPERTY(int doubleClickMs MEMBER m_doubleClickMs CONSTANT)
    Q_PROPERTY(bool wheelAndDragChangeVolume MEMBER m_wheelAndDragChangeVolume CONSTANT)
    Q_PROPERTY(bool raiseSubtitles MEMBER m_raiseSubtitles CONSTANT)
    Q_PROPERTY(qreal subtitleVerticalShiftOffset MEMBER m_subtitleVerticalShiftOffset CONSTANT)

public:
    // The object is built on the first call and lives until the program ends, so a reference to it
    // can be kept.
    static const MaterialDesktopVideoControlsThemeData &instance();
    // The factory the QML engine calls for a singleton type. Its arguments go unused, since the
    // object belongs to no engine.
    static MaterialDesktopVideoControlsThemeData *create(QQmlEngine *, QJSEngine *);

    const bool m_controlsShownAtStart = false;
    // Names ending in Ms are milliseconds, so this is 3 s; the seek steps at the end of the class
    // are microseconds.
    const int m_autoHideDelayMs = 3000;
    // Several durations here are 150 ms but independent: changing this one leaves the buffering,
    // seek bar and volume transitions as they are.
    const int m_controlsFadeMs = 150;
    // Stored as an int, because the property is one; QML's easing types use the same numbers.
    const int m_controlsFadeEasing = QEasingCurve::InOutCubic;
    const int m_bufferingFadeMs = 150;
    // Colours are written as 0xAARRGGBB, and fromRgba() keeps the alpha where fromRgb() would drop
    // it. Here alpha 0x61 is 97 of 255, a black of about 38 %.
    const QColor m_shadeColor = QColor::fromRgba(0x61000000);
    const QColor m_bufferingIndicatorColor = QColor::fromRgba(0xFFFFFFFF);
    const qreal m_bufferingIndicatorStroke = 4;

    const qreal m_barHeight = 56;
    const qreal m_barMargin = 16;
    const qreal m_buttonIconSize = 28;
    const QColor m_buttonIconColor = QColor::fromRgba(0xFFFFFFFF);
    // Alpha 0 makes this fully transparent, so the black in the other bytes never shows.
    const QColor m_highlightColor = QColor::fromRgba(0x00000000);
    const qreal m_haloRadius = 3;
    const qreal m_haloSpread = 0.7;
    // Alpha 0xCC is 204 of 255, an 80 % black.
    const QColor m_haloColor = QColor::fromRgba(0xCC000000);

    const bool m_seekBarShown = true;
    const qreal m_seekBarMargin = 16;
    const qreal m_seekBarDrop = 16;
    // SeekBarState::trackHeight() returns this value at rest and the hover height while the
    // pointer is over the bar, 1.75 times as thick.
    const qreal m_seekTrackHeight = 3.2;
    const qreal m_seekTrackHoverHeight = 5.6;
    const qreal m_seekBarAreaHeight = 36;
    // White at alpha 61 of 255, about 24 %, and the same for hover and buffer. Where two such
    // layers overlap they add up to about 42 % white, so the parts still differ without colours of
    // their own.
    const QColor m_seekTrackColor = QColor::fromRgba(0x3DFFFFFF);
    const QColor m_seekHoverColor = QColor::fromRgba(0x3DFFFFFF);
    const QColor m_seekBufferColor = QColor::fromRgba(0x3DFFFFFF);
    const QColor m_seekPositionColor = QColor::fromRgba(0xFFFF0000);
    const QColor m_seekThumbColor = QColor::fromRgba(0xFFFF0000);
    // SeekBarState::thumbSize() gives this while the bar is hovered or pressed and 0 otherwise.
    // thumbX() takes half of it off the width whether or not the thumb shows: a bar 606 wide puts
    // the thumb at 600 when the position is at the end.
    const qreal m_seekThumbSize = 12;
    const int m_seekTransitionMs = 150;
    const qreal m_seekLabelPadding = 6;
    const qreal m_seekLabelRadius = 4;
    // Dark enough for white text over a white frame.
    const QColor m_seekLabelColor = QColor::fromRgba(0xCC000000);
    const qreal m_seekChapterMarkWidth = 2;
    // Alpha 0xB3 is 179 of 255, about 70 % black.
    const QColor m_seekChapterMarkColor = QColor::fromRgba(0xB3000000);

    // Comes to 0.8 * 28 = 22.4. It has to stay below m_buttonIconSize in the class, or it would be
    // computed from a member not yet initialised.
    const qreal m_volumeIconSize = 0.8 * m_buttonIconSize;
    const qreal m_volumeLeadingGap = 4;
    // The sum of the slider's two gaps and its width: 12 + 52 + 18 = 82. It is written out, not
    // computed, so a change to one of the three has to be carried over here.
    const qreal m_volumeSliderAreaShownWidth = 82;
    // As wide as the leading gap alone, which leaves no room for the slider itself.
    const qreal m_volumeSliderAreaHiddenWidth = 12;
    const qreal m_volumeSliderLeadingGap = 12;
    const qreal m_volumeSliderWidth = 52;
    const qreal m_volumeSliderTrailingGap = 18;
    const qreal m_volumeTrackHeight = 1.2;
    const QColor m_volumeTrackInactiveColor = QColor::fromRgba(0x3DFFFFFF);
    const QColor m_volumeTrackActiveColor = QColor::fromRgba(0xFFFFFFFF);
    const qreal m_volumeThumbSize = 12;
    const QColor m_volumeThumbColor = QColor::fromRgba(0xFFFFFFFF);
    const int m_volumeTransitionMs = 150;

    const qreal m_positionFontSize = 12;
    const QColor m_positionColor = QColor::fromRgba(0xFFFFFFFF);
    const int m_playPauseMorphMs = 200;

    const bool m_skipButtonsNeedList = true;
    const bool m_doubleClickTogglesFullscreen = true;
    const int m_doubleClickMs = 400;
    const bool m_wheelAndDragChangeVolume = true;
    const bool m_raiseSubtitles = true;
    // The bottom bar's height alone: the seek bar above it overlaps the picture anyway.
    const qreal m_subtitleVerticalShiftOffset = m_barHeight;

    // The steps of the wheel, the drag and the keys.
    static constexpr double volumeStep = 5;
    // In microseconds like the positions they are added to in PlayerShortcuts::actionFor, so 2 s
    // and, below, 10 s. The keyboard map states both in words and has to follow a change.
    static constexpr qint64 shortSeekStepUs = 2'000'000;
    static constexpr qint64 longSeekStepUs = 10'000'000;

private:
    // Private, so that code outside the class cannot make a second instance and QML has to go
    // through create().
    MaterialDesktopVideoControlsThemeData() = default;
};
