// The lesson page's note buttons, at the app bar's right end: take a note at the current time,
// and show the lesson's notes.
import QtQuick
import QtQuick.Controls
import Quorvel

Row {
    id: buttons

    required property color iconColor

    signal takeNoteAsked()
    signal showNotesAsked()

    objectName: "lessonNoteButtons"
    spacing: 0

    ToolButton {
        id: takeNote

        objectName: "takeNoteButton"
        implicitWidth: 40
        // A click leaves the keys with the player's controls; Tab still reaches the button.
        focusPolicy: Qt.TabFocus
        Accessible.name: "Take a note"
        ToolTip.visible: hovered
        ToolTip.text: "Take a note (N)"
        onClicked: buttons.takeNoteAsked()
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()

        FocusRing {
            target: takeNote
            radius: takeNote.height / 2
            offset: -4
        }

        contentItem: MaterialIcon {
            glyph: "note_add"
            color: buttons.iconColor
        }
    }

    ToolButton {
        id: showNotes

        objectName: "showNotesButton"
        implicitWidth: 40
        focusPolicy: Qt.TabFocus
        Accessible.name: "Notes"
        ToolTip.visible: hovered
        ToolTip.text: "Notes"
        onClicked: buttons.showNotesAsked()
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()

        FocusRing {
            target: showNotes
            radius: showNotes.height / 2
            offset: -4
        }

        contentItem: MaterialIcon {
            glyph: "notes"
            color: buttons.iconColor
        }
    }
}
