// The seek bar: track, hover, buffer and position bars and the thumb, all from the left end.
// A click seeks to the point under the mouse; a drag moves the bar and seeks on release.
import QtQuick
import Quorvel

Item {
    id: root

    required property QtObject player

    signal seekStart
    signal seekEnd
    // A drag on the bar changes the volume with its vertical movement, as on the rest of the video.
    signal verticalDragMoved(real delta)

    objectName: "seekBar"
    implicitHeight: MaterialDesktopVideoControlsThemeData.seekBarAreaHeight

    SeekBarState {
        id: bar

        width: hitArea.width
        onSeekStarted: root.seekStart()
        onSeekEnded: root.seekEnd()
        onSeekRequested: position => root.player.seek(position)
    }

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
    Component.onDestruction: bar.detach()

    MouseArea {
        id: hitArea

        property real lastY

        anchors.fill: parent
        anchors.leftMargin: MaterialDesktopVideoControlsThemeData.seekBarMargin
        anchors.rightMargin: MaterialDesktopVideoControlsThemeData.seekBarMargin
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor

        onEntered: bar.pointerHovered(mouseX)
        onExited: bar.pointerExited()
        onPressed: mouse => {
            lastY = mouse.y
            bar.pointerPressed()
        }
        onPositionChanged: mouse => {
            if (!pressed) {
                bar.pointerHovered(mouse.x)
                return
            }
            bar.pointerMoved(mouse.x)
            root.verticalDragMoved(mouse.y - lastY)
            lastY = mouse.y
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
