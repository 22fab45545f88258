// The controls until the desktop controls take their place: the view's quality button alone, in
// a plain row at the bottom of the picture.
import QtQuick
import Quorvel

Item {
    id: controls

    // The VideoPlayerTwo the controls serve (set by the view when it builds them).
    property Item view

    Row {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 8

        Loader {
            sourceComponent: controls.view ? controls.view.qualityButton : null
        }
    }
}
