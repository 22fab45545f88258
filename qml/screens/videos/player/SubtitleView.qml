// The current subtitle line over the picture: white 32-pixel text on black at two-thirds
// opacity, centred at the bottom inside a padding the controls can raise. Laid over the
// picture itself: over a black band around it, the line's box would be lost.
import QtQuick
import Quorvel

Item {
    id: subtitles

    property string text
    // The base padding until the controls ask for more.
    property subtitlePadding padding

    objectName: "subtitles"

    Rectangle {
        objectName: "subtitleBackground"
        visible: subtitles.text !== ""
        color: "#AA000000"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.horizontalCenterOffset: (subtitles.padding.left - subtitles.padding.right) / 2
        anchors.bottom: parent.bottom
        anchors.bottomMargin: subtitles.padding.bottom
        width: line.width
        height: line.height

        Text {
            id: line

            objectName: "subtitleText"
            width: Math.min(implicitWidth,
                            subtitles.width - subtitles.padding.left - subtitles.padding.right)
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
