// The modal bottom sheet of text tracks: "Off", then each track by its language and kind, with a
// check mark before the one shown. A tap closes the sheet and chooses. By the keyboard it works
// as the quality sheet does: opened from it, it takes it, on the row shown.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Quorvel

Drawer {
    id: sheet

    required property var rows

    signal chosen(string key)

    objectName: "captionsSheet"
    parent: Overlay.overlay
    edge: Qt.BottomEdge
    modal: true
    Overlay.modal: ModalBarrier {}
    width: parent ? parent.width : 0
    height: Math.min(list.contentHeight + 16, parent ? parent.height / 2 : 0)
    // The keyboard while it is open only: Qt gives the focus back, when another popup closes,
    // to any popup that wants it, a closed one included.
    onAboutToShow: {
        list.currentIndex = Math.max(0, sheet.rows.findIndex(row => row.checked))
        sheet.focus = input.lastInputWasKey()
    }
    onClosed: sheet.focus = false

    KeyboardFocus {
        id: input
    }

    background: Rectangle {
        color: AppColors.surface
        radius: 16
    }

    ListView {
        id: list

        anchors.fill: parent
        anchors.topMargin: 8
        clip: true
        model: sheet.rows
        focus: true

        Accessible.role: Accessible.List
        Accessible.name: "Captions"

        delegate: ItemDelegate {
            id: row

            required property var modelData
            required property int index

            objectName: "captionsRow" + index
            width: ListView.view.width
            leftPadding: 16
            focus: ListView.isCurrentItem
            onClicked: {
                sheet.close()
                sheet.chosen(modelData.key)
            }
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()

            // Inside the row: the list clips at its edges.
            FocusRing {
                target: row
                offset: -3
            }
            Accessible.name: modelData.label
            Accessible.description: modelData.checked ? "Shown" : ""
            Accessible.onPressAction: row.clicked()

            contentItem: Row {
                spacing: 16

                MaterialIcon {
                    objectName: "captionsCheck"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 24
                    glyph: "\ue5ca"
                    color: AppColors.onSurface
                    opacity: row.modelData.checked ? 1 : 0
                }
                CustomText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.modelData.label
                }
            }
        }
    }
}
