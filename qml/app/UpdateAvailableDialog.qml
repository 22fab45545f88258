import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// Tells the user once about a newer release, with a link to download it.
Dialog {
    id: dialog

    property string version
    property url downloadUrl

    objectName: "updateAvailableDialog"
    anchors.centerIn: Overlay.overlay
    modal: true
    title: "Quorvel " + version + " is available"
    standardButtons: Dialog.Close
    // Made on demand for one piece of news: shown as soon as it exists, gone once read.
    Component.onCompleted: dialog.open()
    onClosed: dialog.destroy()

    ColumnLayout {
        spacing: 12

        Label {
            text: "A newer version of Quorvel is ready to download."
        }
        Button {
            objectName: "updateDownloadButton"
            visible: String(dialog.downloadUrl).length > 0
            text: "Download"
            highlighted: true
            onClicked: {
                Qt.openUrlExternally(dialog.downloadUrl)
                dialog.close()
            }
        }
    }
}
