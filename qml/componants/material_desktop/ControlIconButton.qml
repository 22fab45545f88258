// A bare icon button of the player's bars: the glyph (or the drawing put inside) in the bars'
// icon colour, no hover or press highlight, the whole square answering the pointer. Tab reaches
// it and Space or Enter presses it; a click leaves the keyboard where it was.
//   ControlIconButton { glyph: "\ue044"; onClicked: player.next() }
import QtQuick
import Quorvel

Item {
    id: root

    property string glyph
    property real iconSize: MaterialDesktopVideoControlsThemeData.buttonIconSize
    default property alias drawing: face.data

    signal clicked

    // A button to a screen reader, named by each use.
    Accessible.role: Accessible.Button
    Accessible.onPressAction: root.clicked()

    implicitWidth: iconSize + 16
    implicitHeight: iconSize + 16
    activeFocusOnTab: true
    Keys.onSpacePressed: root.clicked()
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    PictureFocusRing {
        target: root
        radius: root.width / 2
        offset: -2
    }

    Item {
        id: face

        anchors.centerIn: parent
        width: root.iconSize
        height: root.iconSize

        MaterialIcon {
            anchors.fill: parent
            visible: root.glyph !== ""
            glyph: root.glyph
            size: root.iconSize
            color: MaterialDesktopVideoControlsThemeData.buttonIconColor
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
        // A quick second press is one more press, not a gesture of its own.
        onDoubleClicked: root.clicked()
    }
}
