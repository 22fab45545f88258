// "position / duration" in the duration's form.
import QtQuick
import Quorvel

Text {
    id: root

    required property QtObject player

    objectName: "positionIndicator"
    text: indicator.text
    color: MaterialDesktopVideoControlsThemeData.positionColor
    font.pixelSize: MaterialDesktopVideoControlsThemeData.positionFontSize
    lineHeight: 1.0
    verticalAlignment: Text.AlignVCenter

    PositionIndicatorState {
        id: indicator
    }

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
    Component.onDestruction: indicator.detach()
}
