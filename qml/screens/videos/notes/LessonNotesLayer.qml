// The lesson's notes over the player: the field a note is taken in (N, or the page's button) and
// the panel listing them. The keys go back to the player's controls whenever either closes.
//   LessonNotesLayer { player: thePlayer; lessonUrl: url; picture: pictureItem
//                      onKeysDone: controls.giveKeysBack() }
import QtQuick
import Quorvel

Item {
    id: layer

    required property MediaPlayer player
    required property string lessonUrl
    // The picture, on the page or in fullscreen: the note field stands over its top.
    required property Item picture
    readonly property LessonNotes notes: LessonNotes {
        lessonUrl: layer.lessonUrl
    }

    signal keysDone()

    function takeNote() {
        noteField.take()
    }

    function showNotes() {
        notesPanel.open()
    }

    // For the player's keys: true when the key was the note key and the field opened.
    function keyPressed(key, modifiers) {
        if (!layer.notes.isNoteKey(key, modifiers))
            return false
        layer.takeNote()
        return true
    }

    NoteField {
        id: noteField

        parent: layer.picture
        notes: layer.notes
        player: layer.player
        onFinished: layer.keysDone()
    }

    NotesPanel {
        id: notesPanel

        notes: layer.notes
        player: layer.player
        onClosed: layer.keysDone()
    }
}
