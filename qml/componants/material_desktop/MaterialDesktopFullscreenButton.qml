// Enters fullscreen, or leaves it when already there.
import QtQuick
import Quorvel

ControlIconButton {
    id: root

    required property WindowFullscreen fullscreen

    objectName: "fullscreenButton"
    glyph: root.fullscreen.isFullscreen ? "\ue5d1" : "\ue5d0"
    onClicked: root.fullscreen.toggleFullscreen()
    Accessible.name: root.fullscreen.isFullscreen ? "Exit full screen" : "Full screen"
}
