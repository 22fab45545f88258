// The raised button of the theme: the scheme's primary colour (its tone 40 where a white label
// would not read on it), a white label, corners of radius 15. (The program's stadium-shaped main button is DefaultButton.)
//   RaisedButton { text: "Select" ; onClicked: ... }
import QtQuick
import QtQuick.Controls
import Quorvel

Button {
    id: button

    leftPadding: 16
    rightPadding: 16
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    FocusRing {
        target: button
        radius: 15
    }

    contentItem: Text {
        text: button.text
        font: button.font
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Rectangle {
        implicitWidth: 64
        implicitHeight: 40
        radius: 15
        // The label is white: the accent where white reads on it, else the accent's tone 40.
        color: ContrastColors.accentUnderWhite
        Behavior on color { ThemeColorAnimation {} }

        // Hover and press tint over the primary colour.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: "white"
            opacity: button.pressed ? 0.24 : button.hovered ? 0.08 : 0
        }
    }
}
