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
