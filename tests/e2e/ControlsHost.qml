// The desktop controls over a black picture, for driving them with a fake player and view.
import QtQuick
import Quorvel

Rectangle {
    id: host

    required property QtObject player
    required property QtObject view

    color: "black"

    // Stands in for the subtitle line, so that the pictures show where it sits.
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: host.view.subtitleBottom
        text: "Subtitle line"
        color: "white"
        font.pixelSize: 32
    }

    MaterialDesktopVideoControls {
        player: host.player
        view: host.view
        extra: Component {
            ControlIconButton {
                objectName: "qualityButton"
                glyph: "\ue024"
            }
        }
    }
}
