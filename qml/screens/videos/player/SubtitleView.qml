// The current subtitle line over the picture: white 32-pixel text on black at two-thirds
// opacity, centred at the bottom inside a padding the controls can raise.
import QtQuick

Item {
    id: subtitles

    property string text
    property real leftPadding: 16
    property real topPadding: 0
    property real rightPadding: 16
    property real bottomPadding: 24

    objectName: "subtitles"

    Rectangle {
        objectName: "subtitleBackground"
        visible: subtitles.text !== ""
        color: "#AA000000"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.horizontalCenterOffset: (subtitles.leftPadding - subtitles.rightPadding) / 2
        anchors.bottom: parent.bottom
        anchors.bottomMargin: subtitles.bottomPadding
        width: line.width
        height: line.height

        Text {
            id: line

            objectName: "subtitleText"
            width: Math.min(implicitWidth,
                            subtitles.width - subtitles.leftPadding - subtitles.rightPadding)
            text: subtitles.text
            color: "#FFFFFFFF"
            font.pixelSize: 32
            font.weight: Font.Normal
            font.letterSpacing: 0
            font.wordSpacing: 0
            lineHeight: 1.4
            lineHeightMode: Text.ProportionalHeight
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
    }
}
