// The renditions a lesson can be downloaded in, by their labels ("360p"), the last choice
// first marked. A tap closes the sheet and queues the download. A lesson already playing from
// its download has nothing to offer: the sheet says where it is kept.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Quorvel

Drawer {
    id: sheet

    required property var qualityUrls
    readonly property var offered: sheet.qualityUrls.filter(entry => !String(entry.url).startsWith("quorvel-download:"))

    signal chosen(int quality, string url)

    objectName: "downloadSheet"
    parent: Overlay.overlay
    edge: Qt.BottomEdge
    modal: true
    Overlay.modal: ModalBarrier {}
    width: parent ? parent.width : 0
    height: Math.min(list.contentHeight + heading.height + 24, parent ? parent.height / 2 : 0)
    onAboutToShow: {
        const last = sheet.offered.findIndex(entry => entry.quality === Downloads.lastQuality)
        list.currentIndex = Math.max(0, last)
        sheet.focus = true
    }
    onClosed: sheet.focus = false

    background: Rectangle {
        color: AppColors.surface
        radius: 16
    }

    CustomText {
        id: heading

        x: 16
        y: 12
        text: sheet.offered.length > 0 ? "Download for watching offline"
                                       : "This lesson plays from its download"
    }

    ListView {
        id: list

        anchors.fill: parent
        anchors.topMargin: heading.height + 20
        clip: true
        model: sheet.offered
        focus: true
        Accessible.role: Accessible.List
        Accessible.name: "Download"

        delegate: ItemDelegate {
            id: row

            required property var modelData
            required property int index

            objectName: "downloadRow" + modelData.quality
            width: ListView.view.width
            leftPadding: 16
            focus: ListView.isCurrentItem
            onClicked: {
                sheet.close()
                sheet.chosen(modelData.quality, modelData.url)
            }
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            Accessible.name: row.modelData.quality + "p"

            FocusRing {
                target: row
                offset: -3
            }

            contentItem: Row {
                spacing: 16

                MaterialIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 24
                    glyph: "\ue5ca"
                    color: AppColors.onSurface
                    opacity: row.index === list.currentIndex ? 1 : 0
                }
                CustomText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.modelData.quality + "p"
                }
            }
        }
    }
}
