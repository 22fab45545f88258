// The modal bottom sheet of renditions, lowest first: each row shows its quality as a plain
// number, with a check mark before the one now playing. A tap closes the sheet and chooses.
// Opened from the keyboard, it takes the keyboard, on the row playing; the arrows move between
// the rows, Enter or Space chooses, Escape closes, and the keyboard goes back where it was.
// Opened by a click, it leaves the keyboard with the controls, as it always did.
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
    // The keyboard while it is open only: Qt gives the focus back, when another popup closes,
    // to any popup that wants it, a closed one included.
    onAboutToShow: {
        const playing = sheet.qualityUrls.findIndex(entry => entry.url === sheet.currentUrl)
        list.currentIndex = Math.max(0, playing)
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
        model: sheet.qualityUrls
        focus: true

        Accessible.role: Accessible.List
        Accessible.name: "Quality"

        delegate: ItemDelegate {
            id: row

            required property var modelData

            objectName: "qualityRow" + modelData.quality
            width: ListView.view.width
            leftPadding: 16
            focus: ListView.isCurrentItem
            onClicked: {
                sheet.close()
                sheet.chosen(modelData.url)
            }
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()

            // Inside the row: the list clips at its edges.
            FocusRing {
                target: row
                offset: -3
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
