// The lesson's notes by their stamps, in a panel at the window's right edge. A click or Enter on
// a note takes the lesson there; each note can be edited in place or deleted.
//   NotesPanel { notes: lessonNotes; player: thePlayer }
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

Drawer {
    id: panel

    required property LessonNotes notes
    required property MediaPlayer player

    objectName: "notesPanel"
    parent: Overlay.overlay
    edge: Qt.RightEdge
    width: Math.min(360, parent ? parent.width * 0.8 : 360)
    height: parent ? parent.height : 0
    // Opened by its button only: a drag from the window's edge belongs to the seek bar.
    interactive: panel.opened
    dragMargin: 0
    onOpened: list.forceActiveFocus()

    background: Rectangle {
        color: AppColors.surface
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        Label {
            text: "Notes"
            color: AppColors.onSurface
            font.pixelSize: 20
            font.weight: 700
        }

        Label {
            objectName: "notesPanelEmpty"
            Layout.fillWidth: true
            visible: panel.notes.count === 0
            text: "No notes on this lesson yet. Press N while it plays to take one."
            wrapMode: Text.Wrap
            color: AppColors.onSurfaceVariant
        }

        ListView {
            id: list

            objectName: "notesList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 4
            model: panel.notes
            keyNavigationEnabled: true
            delegate: NoteRow {
                id: note

                width: ListView.view.width
                onSeekAsked: position => panel.player.seek(position)
                onEditAsked: text => panel.notes.edit(note.index, text)
                onRemoveAsked: () => panel.notes.remove(note.index)
            }
        }
    }
}
