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

        SnackDesgin {
            id: snack

            objectName: "snack"
            anchors.fill: parent
            kind: Alerts.snackKind
            message: Alerts.snackMessage
            opacity: 0
            visible: opacity > 0
        }
    }

    NumberAnimation {
        id: fadeIn
        target: snack
        property: "opacity"
        from: 0
        to: 1
        duration: Alerts.fadeDuration
    }

    NumberAnimation {
        id: fadeOut
        target: snack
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
                fadeOut.stop()
                snack.restartAnimation()
                fadeIn.restart()
            } else if (!Alerts.snackShown) {
                fadeIn.stop()
                fadeOut.restart()
            }
        }
    }
}
