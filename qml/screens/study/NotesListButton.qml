// The way to the student's notes from the catalogue tab: an icon button laid over the right end
// of its app bar, out of the bar's action row, so that the title keeps its place.
import QtQuick
import QtQuick.Controls
import Quorvel

ToolButton {
    id: button

    required property color iconColor

    objectName: "notesListButton"
    focusPolicy: Qt.TabFocus
    onClicked: Navigator.pushNamed("studentNotes")
    Accessible.name: "My notes"
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    FocusRing {
        target: button
        radius: button.height / 2
        offset: -4
    }

    contentItem: MaterialIcon {
        glyph: "speaker_notes"
        color: button.iconColor
    }
}
