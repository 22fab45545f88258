// The seek bar: track, hover, buffer and position bars and the thumb, all from the left end.
// A click seeks to the point under the mouse; a drag moves the bar and seeks on release.
import QtQuick
import Quorvel

Item {
    id: root

    required property MediaPlayer player

    signal seekStart
    signal seekEnd
    // A drag on the bar changes the volume with its vertical movement, as on the rest of the video.
    signal verticalDragMoved(real delta)

    // Qt's accessibility reads a slider's numbers from these properties of the item; Qt 6.4
    // passes no value text on, so the time as words goes in the description. A screen reader
    // sets the value by writing it, and steps it by 10 s, as J and I do.
    property real value: bar.shownSeconds
    readonly property real minimumValue: 0
    readonly property real maximumValue: bar.durationSeconds

    objectName: "seekBar"
    Accessible.role: Accessible.Slider
    Accessible.name: "Seek"
    Accessible.description: bar.valueText
    Accessible.onIncreaseAction: bar.secondsChosen(bar.shownSeconds + 10)
    Accessible.onDecreaseAction: bar.secondsChosen(bar.shownSeconds - 10)
    onValueChanged: bar.secondsChosen(root.value)
    implicitHeight: MaterialDesktopVideoControlsThemeData.seekBarAreaHeight
    // Tab reaches it; Left and Right, the controls' own keys, seek while it has the focus.
    activeFocusOnTab: true

    PictureFocusRing {
        target: root
        around: hitArea
        radius: 4
        offset: -6
    }

    SeekBarState {
        id: bar

        width: hitArea.width
        onSeekStarted: root.seekStart()
        onSeekEnded: root.seekEnd()
        onSeekRequested: position => root.player.seek(position)
    }

    // The player's times are 64-bit integers, a type Qt 6.4's qmllint does not know; the engine
    // passes them whole.
    // qmllint disable type
    Connections {
        target: root.player

        function onPositionChanged() {
            bar.positionReported(root.player.position)
        }
        function onDurationChanged() {
            bar.durationReported(root.player.duration)
        }
        function onBufferedPositionChanged() {
            bar.bufferReported(root.player.bufferedPosition)
        }
        function onCompletedChanged() {
            bar.completedReported()
        }
    }

    Component.onCompleted: bar.start(root.player.position, root.player.duration,
                                     root.player.bufferedPosition)
    // qmllint enable type
    Component.onDestruction: bar.detach()

    SeekChapters {
        id: chapters

        chapters: root.player.chapters
        // qmllint disable type
        duration: bar.duration
        // qmllint enable type
        trackWidth: bar.width
    }

    MaterialDesktopSeekPointerLabel {
        id: pointerLabel

        bar: bar
        chapters: chapters
        trackX: hitArea.x
        trackCentreY: hitArea.y + hitArea.height / 2
        z: 1
    }

    MaterialDesktopSeekPreview {
        bar: bar
        preview: root.player.preview
        trackX: hitArea.x
        bottomY: pointerLabel.y - 4
        z: 1
    }

    MouseArea {
        id: hitArea

        property real lastY

        anchors.fill: parent
        anchors.leftMargin: MaterialDesktopVideoControlsThemeData.seekBarMargin
        anchors.rightMargin: MaterialDesktopVideoControlsThemeData.seekBarMargin
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor

        onEntered: bar.pointerHovered(hitArea.mouseX)
        onExited: bar.pointerExited()
        onPressed: mouse => {
            hitArea.lastY = mouse.y
            bar.pointerPressed()
        }
        onPositionChanged: mouse => {
            if (!hitArea.pressed) {
                bar.pointerHovered(mouse.x)
                return
            }
            bar.pointerMoved(mouse.x)
            root.verticalDragMoved(mouse.y - hitArea.lastY)
            hitArea.lastY = mouse.y
        }
        onReleased: bar.pointerReleased()

        Rectangle {
            objectName: "seekTrack"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: bar.trackHeight
            color: MaterialDesktopVideoControlsThemeData.seekTrackColor

            Behavior on height {
                NumberAnimation {
                    duration: MaterialDesktopVideoControlsThemeData.seekTransitionMs
                }
            }

            Rectangle {
                objectName: "seekHoverBar"
                width: bar.hoverBarWidth
                height: parent.height
                color: MaterialDesktopVideoControlsThemeData.seekHoverColor
            }
            Rectangle {
                width: bar.bufferBarWidth
                height: parent.height
                color: MaterialDesktopVideoControlsThemeData.seekBufferColor
            }
            Rectangle {
                objectName: "seekPositionBar"
                width: bar.positionBarWidth
                height: parent.height
                color: MaterialDesktopVideoControlsThemeData.seekPositionColor
            }
        }

        MaterialDesktopSeekChapterMarks {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: bar.trackHeight
            chapters: chapters
        }

        Rectangle {
            objectName: "seekThumb"
            x: bar.thumbX
            anchors.verticalCenter: parent.verticalCenter
            width: bar.thumbSize
            height: width
            radius: width / 2
            color: MaterialDesktopVideoControlsThemeData.seekThumbColor

            Behavior on width {
                NumberAnimation {
                    duration: MaterialDesktopVideoControlsThemeData.seekTransitionMs
                }
            }
        }
    }
}
