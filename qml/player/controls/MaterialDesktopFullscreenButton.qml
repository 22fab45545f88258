// Enters fullscreen, or leaves it when already there.
import QtQuick
import Quorvel

ControlIconButton {
    id: root

    // The video view: isFullscreen, toggleFullscreen().
    required property QtObject view

    objectName: "fullscreenButton"
    glyph: root.view.isFullscreen ? "\ue5d1" : "\ue5d0"
    onClicked: root.view.toggleFullscreen()
}
