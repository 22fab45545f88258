import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The empty window again, with the program's logo fading in at the size the splash shows it:
// what drawing one picture costs under the same renderer, for scale.
ApplicationWindow {
    width: 1100
    height: 760
    visible: true
    title: "reference with a picture"

    Image {
        anchors.centerIn: parent
        source: "qrc:/logo.png"
        sourceSize.height: 150
        opacity: 0

        NumberAnimation on opacity {
            from: 0
            to: 1
            duration: 1000
        }
    }
}
