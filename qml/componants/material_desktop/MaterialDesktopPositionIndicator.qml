// "position / duration" in the duration's form.
import QtQuick
import Quorvel

Text {
    id: root

    required property MediaPlayer player

    objectName: "positionIndicator"
    text: indicator.text
    Accessible.name: text
    color: MaterialDesktopVideoControlsThemeData.positionColor
    font.pixelSize: MaterialDesktopVideoControlsThemeData.positionFontSize
    lineHeight: 1.0
    verticalAlignment: Text.AlignVCenter

    PositionIndicatorState {
        id: indicator
    }

    // The player's times are 64-bit integers, a type Qt 6.4's qmllint does not know; the engine
    // passes them whole.
    // qmllint disable type
    Connections {
        target: root.player

        function onPositionChanged() {
            indicator.positionReported(root.player.position)
        }
        function onDurationChanged() {
            indicator.durationReported(root.player.duration)
        }
    }

    Component.onCompleted: indicator.start(root.player.position, root.player.duration)
    // qmllint enable type
    Component.onDestruction: indicator.detach()
}
