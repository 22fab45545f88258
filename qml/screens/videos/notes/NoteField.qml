// The field a note is written in, over the top of the picture. Opening it pauses the lesson and
// stamps the note with the position of that moment; Enter saves the note, Escape drops it, and
// either way the lesson goes on if it was playing.
//   NoteField { notes: lessonNotes; player: thePlayer; onFinished: giveKeysBack() }
import QtQuick
import QtQuick.Controls
import Quorvel

Popup {
    id: field

    required property LessonNotes notes
    required property MediaPlayer player
    // A 64-bit integer, a type Qt 6.4's qmllint does not know; the engine passes it whole.
    property var stamp: 0 // qmllint disable type
    property bool wasPlaying: false

    // The note is written or dropped and the field closed.
    signal finished()

    function take() {
        // A second press keeps the note begun and the lesson's state from before the first.
        if (field.opened)
            return
        field.wasPlaying = field.player.playing
        field.player.pause()
        field.stamp = field.player.position // qmllint disable type
        input.text = ""
        field.open()
    }

    function finish(save) {
        if (save && !field.notes.add(field.stamp, input.text))
            return
        field.close()
        if (field.wasPlaying)
            field.player.play()
        field.finished()
    }

    objectName: "noteField"
    x: (parent.width - width) / 2
    y: 16
    width: Math.min(480, parent.width - 32)
    padding: 12
    modal: false
    focus: true
    // Escape is the field's own: it drops the note and the lesson goes on.
    closePolicy: Popup.NoAutoClose
    onOpened: input.forceActiveFocus()

    background: Rectangle {
        radius: 12
        color: AppColors.surface
        border.color: AppColors.outline
    }

    contentItem: Column {
        spacing: 8

        Label {
            objectName: "noteFieldStamp"
            text: "Note at " + field.notes.stampOf(field.stamp)
            color: AppColors.onSurfaceVariant
            font.pixelSize: 14
        }

        TextField {
            id: input

            objectName: "noteFieldInput"
            width: parent.width
            placeholderText: "Write your note; Enter saves it, Escape drops it"
            maximumLength: 10000
            color: AppColors.onSurface
            Accessible.name: "Note at " + field.notes.stampOf(field.stamp)
            Keys.onReturnPressed: field.finish(true)
            Keys.onEnterPressed: field.finish(true)
            Keys.onEscapePressed: field.finish(false)
        }
    }
}
