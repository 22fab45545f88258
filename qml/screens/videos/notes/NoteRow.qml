// One note in the notes panel: its stamp and text. A click or Enter takes the lesson to the
// stamp; the pencil (or F2) turns the text into a field (Enter keeps the change, Escape drops
// it) and the bin (or Delete) deletes the note.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

ItemDelegate {
    id: row

    required property int index
    // A 64-bit integer, a type Qt 6.4's qmllint does not know; the engine passes it whole.
    required property var position // qmllint disable type
    required property string stamp
    required property string noteText
    property bool editing: false

    signal seekAsked(var position)
    signal editAsked(string text)
    signal removeAsked()

    function startEditing() {
        row.editing = true
        editor.text = row.noteText
        editor.forceActiveFocus()
    }

    function stopEditing(keep) {
        if (keep)
            row.editAsked(editor.text)
        row.editing = false
        // The keys back on the note, not on the hidden field.
        row.forceActiveFocus()
    }

    objectName: "noteRow"
    Accessible.name: row.stamp + " " + row.noteText
    // The list's keys go to its current note.
    focus: row.ListView.isCurrentItem
    highlighted: row.ListView.isCurrentItem && row.ListView.view.activeFocus
    onClicked: {
        row.ListView.view.currentIndex = row.index
        if (!row.editing)
            row.seekAsked(row.position)
    }
    Keys.onReturnPressed: row.seekAsked(row.position)
    Keys.onEnterPressed: row.seekAsked(row.position)
    // The buttons' work by keys: they take no focus, so that the list keeps it.
    Keys.onDeletePressed: row.removeAsked()
    Keys.onPressed: event => {
        if (event.key !== Qt.Key_F2 || row.editing)
            return
        row.startEditing()
        event.accepted = true
    }

    contentItem: RowLayout {
        spacing: 8

        Label {
            objectName: "noteStamp"
            Layout.alignment: Qt.AlignTop
            text: row.stamp
            color: AppColors.primary
        }

        Label {
            Layout.fillWidth: true
            visible: !row.editing
            text: row.noteText
            wrapMode: Text.Wrap
            color: AppColors.onSurface
        }

        TextField {
            id: editor

            objectName: "noteEditor"
            Layout.fillWidth: true
            visible: row.editing
            maximumLength: 10000
            color: AppColors.onSurface
            Keys.onReturnPressed: row.stopEditing(true)
            Keys.onEnterPressed: row.stopEditing(true)
            Keys.onEscapePressed: row.stopEditing(false)
        }

        ToolButton {
            objectName: "noteEditButton"
            focusPolicy: Qt.NoFocus
            Accessible.name: "Edit note"
            onClicked: row.editing ? row.stopEditing(true) : row.startEditing()
            contentItem: MaterialIcon {
                glyph: row.editing ? "check" : "edit"
                size: 20
                color: AppColors.onSurfaceVariant
            }
        }

        ToolButton {
            objectName: "noteDeleteButton"
            focusPolicy: Qt.NoFocus
            Accessible.name: "Delete note"
            onClicked: row.removeAsked()
            contentItem: MaterialIcon {
                glyph: "delete"
                size: 20
                color: AppColors.onSurfaceVariant
            }
        }
    }
}
