import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

// Tells the user once about a newer release, with a link to download it.
Dialog {
    id: dialog

    property string version
    property url downloadUrl

    objectName: "updateAvailableDialog"
    anchors.centerIn: Overlay.overlay
    modal: true
    // It takes the keyboard when it opens; Escape closes it.
    focus: true
    title: "Quorvel " + version + " is available"
    // Made on demand for one piece of news: shown as soon as it exists, gone once read.
    Component.onCompleted: dialog.open()
    onClosed: dialog.destroy()

    footer: DialogButtonBox {
        Button {
            id: close

            objectName: "updateCloseButton"
            text: "Close"
            flat: true
            // Qt 6.4's type information leaves out the box's roles, so qmllint knows none.
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole // qmllint disable
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()

            FocusRing {
                target: close
                radius: 4
                offset: -4
            }
        }
    }

    ColumnLayout {
        spacing: 12

        Label {
            text: "A newer version of Quorvel is ready to download."
        }
        Button {
            id: download

            objectName: "updateDownloadButton"
            visible: String(dialog.downloadUrl).length > 0
            text: "Download"
            highlighted: true
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: {
                Qt.openUrlExternally(dialog.downloadUrl)
                dialog.close()
            }

            FocusRing {
                target: download
                radius: 4
                offset: -4
            }
        }
    }
}
