// Draws the messages of Alerts.snack over everything in the window, the loading overlay and
// dialogs included, one at a time with 256 ms fades. It takes no clicks: the page stays usable.
// Installed once in the root window:  ToastHost {}
import QtQuick
import QtQuick.Controls
import Quorvel

Item {
    id: host

    Item {
        id: layer

        objectName: "toastLayer"
        // The window's overlay layer holds the dialogs and the loading overlay; stacked over them.
        parent: host.Overlay.overlay
        anchors.fill: parent
        z: 1000000

        // Built with the first message, and by address so that even the card's imports (a
        // shader effect, the animation player) wait for it: they would otherwise cost every
        // start some 80 ms and 10 MB for a message that may never come.
        Loader {
            id: snackLoader

            anchors.fill: parent
            active: false
            source: "SnackDesgin.qml"
            onLoaded: {
                item.objectName = "snack"
                item.opacity = 0
                item.visible = Qt.binding(() => item.opacity > 0)
                item.kind = Qt.binding(() => Alerts.snackKind)
                item.message = Qt.binding(() => Alerts.snackMessage)
            }
        }
    }

    NumberAnimation {
        id: fadeIn
        target: snackLoader.item
        property: "opacity"
        from: 0
        to: 1
        duration: Alerts.fadeDuration
    }

    NumberAnimation {
        id: fadeOut
        target: snackLoader.item
        property: "opacity"
        to: 0
        duration: Alerts.fadeDuration
    }

    Connections {
        target: Alerts
        property int shownSerial: 0

        function onSnackChanged() {
            if (Alerts.snackShown && Alerts.snackSerial !== shownSerial) {
                // A new message replaces the shown one and fades in from nothing.
                shownSerial = Alerts.snackSerial
                snackLoader.active = true
                fadeOut.stop()
                fadeIn.restart()
            } else if (!Alerts.snackShown && snackLoader.item) {
                fadeIn.stop()
                fadeOut.restart()
            }
        }
    }
}
