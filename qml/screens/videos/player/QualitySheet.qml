// The modal bottom sheet of renditions, lowest first: each row shows its quality as a plain
// number, with a check mark before the one now playing. A tap closes the sheet and chooses.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Quorvel

Drawer {
    id: sheet

    required property var qualityUrls
    required property string currentUrl

    signal chosen(string url)

    objectName: "qualitySheet"
    parent: Overlay.overlay
    edge: Qt.BottomEdge
    modal: true
    Overlay.modal: ModalBarrier {}
    width: parent ? parent.width : 0
    height: Math.min(list.contentHeight + 16, parent ? parent.height / 2 : 0)

    background: Rectangle {
        color: AppColors.surface
        radius: 16
    }

    ListView {
        id: list

        anchors.fill: parent
        anchors.topMargin: 8
        clip: true
        model: sheet.qualityUrls

        Accessible.role: Accessible.List
        Accessible.name: "Quality"

        delegate: ItemDelegate {
            id: row

            required property var modelData

            objectName: "qualityRow" + modelData.quality
            width: ListView.view.width
            leftPadding: 16
            onClicked: {
                sheet.close()
                sheet.chosen(modelData.url)
            }
            Accessible.name: String(modelData.quality)
            // The list view writes its own selection over a row's; the description says it.
            Accessible.description: modelData.url === sheet.currentUrl ? "Playing" : ""
            Accessible.onPressAction: row.clicked()

            contentItem: Row {
                spacing: 16

                MaterialIcon {
                    objectName: "qualityCheck"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 24
                    glyph: "\ue5ca"
                    color: AppColors.onSurface
                    opacity: row.modelData.url === sheet.currentUrl ? 1 : 0
                }
                CustomText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: String(row.modelData.quality)
                }
            }
        }
    }
}
