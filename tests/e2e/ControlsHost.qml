// The desktop video view over a stand-in picture, for driving the controls of a player whose
// engine is a stand-in.
import QtQuick
import Quorvel

Item {
    id: host

    required property MediaPlayer player
    property int qualityPresses: 0

    DesktopVideoView {
        id: videoView

        anchors.fill: parent
        player: host.player
        picture: Rectangle {
            objectName: "picture"
            anchors.fill: parent
            color: "#1d3557"

            // Where the subtitle line sits, so that the pictures show its raise.
            Text {
                id: subtitle

                objectName: "subtitle"
                readonly property real padding: videoView.subtitlePadding.bottom

                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: subtitle.padding
                text: "A subtitle line"
                color: "white"
                font.pixelSize: 32
            }
        }
        extra: Component {
            ControlIconButton {
                objectName: "qualityButton"
                glyph: "\ue024"
                onClicked: host.qualityPresses++
            }
        }
    }
}
