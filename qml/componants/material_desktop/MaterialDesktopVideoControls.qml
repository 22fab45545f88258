// The controls over the video: they appear with the mouse or a key, fade 3 s after the last
// movement or key (at once when the mouse leaves) unless the keyboard is in their bars, and
// answer double click, wheel, vertical drag and the keyboard.
// Inside the video view:
//   MaterialDesktopVideoControls { player: thePlayer; fullscreen: theSwitch; extra: qualityButton }
import QtQuick
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Quorvel

FocusScope {
    id: root

    required property MediaPlayer player
    // The video view's fullscreen switch, not the view itself: the view holds the controls, and
    // Qt refuses a QML type that names one holding it, even as a property's type.
    required property WindowFullscreen fullscreen
    // Put at the very end of the bottom bar.
    property Component extra
    // No button in the controls shows a hover highlight, `extra` included: a Qt Quick control
    // takes the nearest hoverEnabled above it as its own. The pointer is still followed: the
    // hover handlers here are not controls.
    property bool hoverEnabled: false

    // The bars are on screen.
    readonly property bool barsShown: controls.visible
    // The subtitles' padding while these controls are on screen, raised while the bars show.
    readonly property subtitlePadding subtitlePadding: controls.subtitlePadding

    objectName: "videoControls"
    anchors.fill: parent
    focus: true
    // The speed holds from lesson to lesson for the run.
    Component.onCompleted: root.player.setRate(PlaybackSpeed.rate)
    Component.onDestruction: controls.detach()

    VideoControlsState {
        id: controls

        buffering: root.player.buffering
        playlist: root.player.playlist
        // A 64-bit integer, a type Qt 6.4's qmllint does not know; the engine passes it whole.
        position: root.player.position // qmllint disable type
        volume: root.player.volume
        chapters: root.player.chapters

        onPlayRequested: root.player.play()
        onPauseRequested: root.player.pause()
        onPlayOrPauseRequested: root.player.playOrPause()
        onNextRequested: root.player.next()
        onPreviousRequested: root.player.previous()
        onSeekRequested: position => root.player.seek(position)
        onVolumeRequested: level => root.player.setVolume(level)
        onFullscreenToggleRequested: root.fullscreen.toggleFullscreen()
        onFullscreenExitRequested: root.fullscreen.exitFullscreen()
        // The keys act from the moment the bars appear.
        onMountChanged: if (controls.mount && !bars.activeFocus) root.forceActiveFocus()

        // Tab has gone into the bars: they stay while it is there.
        focusInBars: bars.activeFocus
    }

    Keys.onPressed: event => event.accepted = controls.keyPressed(event.key, event.modifiers)
    // Tab from the controls themselves goes into their bars, which the key has just shown (Qt
    // would go on past a focus scope's own children).
    Keys.onTabPressed: event => {
        controls.keyPressed(event.key, event.modifiers)
        const first = root.Window.activeFocusItem === root && bars.item
                    ? bars.item.nextItemInFocusChain(true) : null
        if (first)
            first.forceActiveFocus(Qt.TabFocusReason)
        else
            event.accepted = false
    }

    Connections {
        target: PlaybackSpeed

        function onRateChanged() {
            root.player.setRate(PlaybackSpeed.rate)
        }
    }

    // The pointer over the video and over every button in it; the cursor is never hidden.
    HoverHandler {
        id: hover

        onPointChanged: if (hover.hovered) controls.pointerHovered(hover.point.position.x,
                                                                    hover.point.position.y)
        onHoveredChanged: hover.hovered ? controls.pointerMoved() : controls.pointerExited()
    }

    // Clicks no button took, vertical drags and the wheel.
    MouseArea {
        id: area

        property real lastY

        objectName: "videoControlsArea"
        anchors.fill: parent
        onPressed: mouse => area.lastY = mouse.y
        onPositionChanged: mouse => {
            controls.dragMoved(mouse.y - area.lastY)
            area.lastY = mouse.y
        }
        // The second click of a pair comes as a double click; it is a click here all the same.
        onClicked: controls.clickReleased()
        onDoubleClicked: controls.clickReleased()
        onWheel: wheel => controls.wheelTurned(wheel.angleDelta.y)
    }

    Item {
        id: controlsLayer

        objectName: "controlsLayer"
        anchors.fill: parent
        opacity: controls.visible ? 1 : 0

        Behavior on opacity {
            NumberAnimation {
                duration: MaterialDesktopVideoControlsThemeData.controlsFadeMs
                easing.type: MaterialDesktopVideoControlsThemeData.controlsFadeEasing
            }
        }

        // The shade: clear over the upper half, so only the lower half is drawn (a software
        // renderer blends every pixel an item covers, transparent or not).
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.height / 2
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop {
                    position: 1
                    color: MaterialDesktopVideoControlsThemeData.shadeColor
                }
            }
        }

        Loader {
            id: bars

            anchors.fill: parent
            // The state's fade timer runs on the clock, the fade on frames: on a slow machine the
            // last frames of the fade are still to be drawn when the timer ends, so the bars go
            // only once both agree.
            active: controls.mount || controlsLayer.opacity > 0
            // Loaded: Qt 6.4 will not make a bound component in a Loader's context, so the ids are
            // read across the component's edge, which qmllint takes for unqualified access.
            // qmllint disable unqualified
            sourceComponent: ColumnLayout {
                spacing: 0

                // The top bar: empty, but it keeps the centre clear of the window's top.
                Item {
                    Layout.fillWidth: true
                    Layout.preferredHeight: MaterialDesktopVideoControlsThemeData.barHeight
                }

                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                }

                MaterialDesktopSeekBar {
                    Layout.fillWidth: true
                    visible: MaterialDesktopVideoControlsThemeData.seekBarShown
                    player: root.player
                    // Drawn lower than its place, so that it overlaps the bottom bar.
                    transform: Translate {
                        y: MaterialDesktopVideoControlsThemeData.seekBarDrop
                    }
                    onSeekStart: controls.seekStarted()
                    onSeekEnd: controls.seekEnded()
                    onVerticalDragMoved: delta => controls.dragMoved(delta)
                }

                RowLayout {
                    objectName: "bottomBar"
                    Layout.fillWidth: true
                    Layout.preferredHeight: MaterialDesktopVideoControlsThemeData.barHeight
                    Layout.leftMargin: MaterialDesktopVideoControlsThemeData.barMargin
                    Layout.rightMargin: MaterialDesktopVideoControlsThemeData.barMargin
                    spacing: 0
                    // A dark halo round the white icons and time: over a white frame the shade
                    // alone left them 2.4-2.8:1 from the picture.
                    layer.enabled: true
                    layer.effect: Glow {
                        radius: MaterialDesktopVideoControlsThemeData.haloRadius
                        samples: 2 * radius + 1
                        spread: MaterialDesktopVideoControlsThemeData.haloSpread
                        color: MaterialDesktopVideoControlsThemeData.haloColor
                        transparentBorder: true
                    }

                    MaterialDesktopSkipPreviousButton {
                        player: root.player
                        shown: controls.skipButtonsShown
                    }
                    MaterialDesktopPlayOrPauseButton {
                        player: root.player
                    }
                    MaterialDesktopSkipNextButton {
                        player: root.player
                        shown: controls.skipButtonsShown
                    }
                    MaterialDesktopVolumeButton {
                        player: root.player
                    }
                    MaterialDesktopPositionIndicator {
                        player: root.player
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                    MaterialDesktopFullscreenButton {
                        fullscreen: root.fullscreen
                    }
                    Loader {
                        sourceComponent: root.extra
                    }
                }
            }
            // qmllint enable unqualified
        }
    }

    // Above the bars and never in the way of the pointer.
    Item {
        objectName: "bufferingLayer"
        anchors.fill: parent
        anchors.topMargin: MaterialDesktopVideoControlsThemeData.barHeight
        anchors.bottomMargin: MaterialDesktopVideoControlsThemeData.barHeight
        opacity: controls.buffering ? 1 : 0
        // Nothing drawn, and the spinner's animations stopped, once faded out.
        visible: opacity > 0

        Behavior on opacity {
            NumberAnimation {
                duration: MaterialDesktopVideoControlsThemeData.bufferingFadeMs
            }
        }

        CircularProgress {
            objectName: "bufferingIndicator"
            anchors.centerIn: parent
            color: MaterialDesktopVideoControlsThemeData.bufferingIndicatorColor
            strokeWidth: MaterialDesktopVideoControlsThemeData.bufferingIndicatorStroke
        }
    }

    // The new speed, for a moment after each speed key, whether the bars show or not: in the
    // lower right corner just above the bars, clear of a slide's title and of the centred
    // subtitle line, white on near-opaque black so that it reads over any frame.
    Rectangle {
        objectName: "speedBadge"
        anchors.right: parent.right
        anchors.rightMargin: MaterialDesktopVideoControlsThemeData.barMargin
        anchors.bottom: parent.bottom
        anchors.bottomMargin: MaterialDesktopVideoControlsThemeData.barHeight
                              + MaterialDesktopVideoControlsThemeData.seekBarAreaHeight + 8
        width: speedText.implicitWidth + 32
        height: 48
        radius: 24
        color: "#d9000000"
        visible: PlaybackSpeed.badgeShown

        CustomText {
            id: speedText

            objectName: "speedBadgeText"
            anchors.centerIn: parent
            text: PlaybackSpeed.text
            color: MaterialDesktopVideoControlsThemeData.buttonIconColor
            fontSize: 24
            fontWeight: 700
        }
    }
}
