// Previous media of the loaded list; takes no room while the list holds fewer than two.
import QtQuick
import Quorvel

ControlIconButton {
    id: root

    required property MediaPlayer player
    required property bool shown

    objectName: "skipPreviousButton"
    visible: shown
    glyph: "\ue045"
    onClicked: root.player.previous()
    Accessible.name: "Previous"
}
