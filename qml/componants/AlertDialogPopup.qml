// One dialog of Alerts.dialog, made by the DialogHost: modal, dimming barrier that closes it,
// 30/20 px from the window's edges, radius 17, the request's colour or the dialog colour.
// A navigation closes it too.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quorvel

Popup {
    id: popup

    required property AlertDialogRequest request

    objectName: "alertDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    dim: true
    // It takes the keyboard when it opens (Tab stays inside, Escape closes it) and gives it
    // back to where it was when it closes.
    focus: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    leftMargin: 30
    rightMargin: 30
    topMargin: 20
    bottomMargin: 20
    padding: 0

    Overlay.modal: ModalBarrier {}

    background: Rectangle {
        objectName: "alertDialogCard"
        radius: 17
        color: popup.request && popup.request.hasBackgroundColor ? popup.request.backgroundColor
                                                                  : popup.Material.dialogColor
    }

    contentItem: Loader {
        // The dialog as a reader finds it, named by its content's `title` (a popup itself takes
        // no accessible name in Qt 6.4).
        Accessible.role: Accessible.Dialog
        Accessible.name: item && item.title !== undefined ? item.title : "" // qmllint disable

        sourceComponent: popup.request ? popup.request.content : null
        onLoaded: {
            if ("dialog" in item)
                item.dialog = popup.request
        }
    }

    Connections {
        target: popup.request
        function onCloseRequested() {
            popup.close()
        }
    }

    // A dialog belongs to the page it was opened over: any change of the navigation stack (a
    // sign-out, an account deletion, a new page) closes it.
    Connections {
        target: Navigator
        function onStackChanged() {
            popup.close()
        }
    }

    onClosed: {
        if (request)
            request.finish()
        destroy()
    }
}
