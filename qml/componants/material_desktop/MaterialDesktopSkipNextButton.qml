// Next media of the loaded list; takes no room while the list holds fewer than two.
import QtQuick
import Quorvel

ControlIconButton {
    id: root

    required property MediaPlayer player
    required property bool shown

    objectName: "skipNextButton"
    visible: shown
    glyph: "\ue044"
    onClicked: root.player.next()
    Accessible.name: "Next"
}
