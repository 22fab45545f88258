// The lesson's chapters as a list: a chip in the picture's top right corner, shown while the
// lesson has chapters, opens it below itself; a click on a row plays from that chapter's start.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Quorvel

Button {
    id: chip

    required property MediaPlayer player

    objectName: "chapterListButton"
    // The keys belong to the player's controls: focused, the chip would keep them.
    focusPolicy: Qt.NoFocus
    visible: chapters.rows.length > 0
    text: "Chapters"
    flat: false
    font.pixelSize: 14
    font.capitalization: Font.MixedCase
    onClicked: list.open()

    SeekChapters {
        id: chapters

        chapters: chip.player.chapters
        // qmllint disable type
        duration: chip.player.duration
        // qmllint enable type
    }

    Popup {
        id: list

        objectName: "chapterList"
        y: chip.height + 4
        x: chip.width - width
        width: 260
        height: Math.min(rows.contentHeight, 320) + topPadding + bottomPadding
        padding: 4
        focus: false

        background: Rectangle {
            color: AppColors.surface
            radius: 12
        }

        ListView {
            id: rows

            anchors.fill: parent
            clip: true
            model: chapters.rows
            Accessible.role: Accessible.List
            Accessible.name: "Chapters"

            delegate: ItemDelegate {
                id: row

                required property var modelData
                required property int index

                objectName: "chapterRow" + row.index
                width: ListView.view.width
                focusPolicy: Qt.NoFocus
                Accessible.name: row.modelData.time + " " + row.modelData.title
                contentItem: Row {
                    spacing: 12

                    Text {
                        text: row.modelData.time
                        color: AppColors.onSurfaceVariant
                        font.pixelSize: 14
                    }
                    Text {
                        text: row.modelData.title
                        color: AppColors.onSurface
                        font.pixelSize: 14
                        elide: Text.ElideRight
                        width: row.availableWidth - x
                    }
                }
                onClicked: {
                    // qmllint disable type
                    chip.player.seek(row.modelData.start)
                    // qmllint enable type
                    list.close()
                }
            }
        }
    }
}
