// The window-wide loading overlay: up exactly while MyLoading.isLoadingShown. A click on its
// mask does nothing; only MyLoading.dismis takes it down.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quorvel

Popup {
    id: overlay

    objectName: "loadingOverlay"
    parent: Overlay.overlay
    anchors.centerIn: parent
    // Above the dialogs; the toast layer is higher still.
    z: 100
    modal: true
    dim: true
    // Holds the keyboard as its mask holds the mouse: a key meant for the page waits until the
    // request is over (Enter would send it again), and the focus then goes back. Only while it
    // is up: Qt gives the focus back, when another popup closes, to any popup that wants it, a
    // closed one included.
    onAboutToShow: overlay.focus = true
    onClosed: overlay.focus = false
    closePolicy: Popup.NoAutoClose
    padding: 0

    Overlay.modal: ModalBarrier {}
    visible: MyLoading.isLoadingShown

    enter: Transition {
        NumberAnimation {
            property: "scale"
            from: 0
            to: 1
            duration: 100
        }
    }
    exit: Transition {}

    background: Rectangle {
        radius: 17
        color: overlay.Material.dialogColor
    }

    contentItem: Item {
        implicitWidth: 200
        implicitHeight: 200

        Accessible.role: Accessible.Dialog
        Accessible.name: "Loading"

        // Only while shown: most runs never need the animation.
        Loader {
            anchors.centerIn: parent
            active: overlay.visible
            source: MyLoading.loadingWidget()
        }
    }
}
