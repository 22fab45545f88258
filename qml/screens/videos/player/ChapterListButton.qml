// The lesson's chapters as a list: a chip in the picture's top right corner, shown while the
// lesson has chapters, opens it below itself; a click on a row plays from that chapter's start.
// From the keyboard (G) the list opens on the chapter playing and takes the keys: Up and Down
// choose a row, Enter plays from it, Escape closes it.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Quorvel

Button {
    id: chip

    required property MediaPlayer player

    // The list has closed; whoever had the keys before may take them back.
    signal listClosed

    function playRow(index) {
        // qmllint disable type
        chip.player.seek(chapters.rows[index].start)
        // qmllint enable type
        list.close()
    }

    // A key the player's controls left: G opens the list for the keyboard.
    function keyPressed(key, modifiers) {
        if (!chapters.isListKey(key, modifiers))
            return false
        // qmllint disable type
        rows.currentIndex = Math.max(0, chapters.indexAt(chip.player.position))
        // qmllint enable type
        list.focus = true
        list.open()
        return true
    }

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
        // Opened by the mouse, the list leaves the keys with the player's controls.
        focus: false
        // Escape is the list's own key while it has them (below): the popup's would close it on
        // the key's shortcut stage and leave the key itself to go on to the player, where it
        // leaves full screen.
        closePolicy: Popup.CloseOnPressOutside
        // The keys go back first: a popup that drops its focus while it has the keys hands them
        // to the window.
        onClosed: {
            chip.listClosed()
            list.focus = false
        }

        background: Rectangle {
            color: AppColors.surface
            radius: 12
        }

        ListView {
            id: rows

            anchors.fill: parent
            clip: true
            model: chapters.rows
            // The list's keys whenever the popup has them, that is when opened by G.
            focus: true
            keyNavigationEnabled: true
            Accessible.role: Accessible.List
            Accessible.name: "Chapters"
            Keys.onReturnPressed: chip.playRow(rows.currentIndex)
            Keys.onEnterPressed: chip.playRow(rows.currentIndex)
            Keys.onEscapePressed: list.close()

            delegate: ItemDelegate {
                id: row

                required property var modelData
                required property int index

                objectName: "chapterRow" + row.index
                width: ListView.view.width
                focusPolicy: Qt.NoFocus
                highlighted: row.ListView.isCurrentItem && rows.activeFocus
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
                onClicked: chip.playRow(row.index)
            }
        }
    }
}
