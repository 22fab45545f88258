// All the student's notes, by lesson title and stamp: the search field narrows them by words,
// a note opens its lesson at its stamp, and the export action writes them all as Markdown to a
// file the student chooses.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import Quorvel

Page {
    id: screen

    readonly property StudentNotes notes: StudentNotes {
        query: search.text
    }

    objectName: "StudentNotesScreen"
    Accessible.name: "My notes"

    // Coming back from a lesson shows the notes taken there (the first showing has them).
    property bool shownBefore: false
    StackView.onActivated: {
        if (screen.shownBefore)
            screen.notes.reload()
        screen.shownBefore = true
    }

    header: PageAppBar {
        id: appBar

        title: "My notes"
        showBack: true

        property Item exportButton: ToolButton {
            id: exportButton

            objectName: "exportNotesButton"
            parent: appBar
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            enabled: screen.notes.total > 0
            focusPolicy: Qt.TabFocus
            onClicked: exportDialog.open()
            Accessible.name: "Export as Markdown"
            ToolTip.visible: hovered
            ToolTip.text: "Export as Markdown"
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()

            FocusRing {
                target: exportButton
                radius: exportButton.height / 2
                offset: -4
            }

            contentItem: MaterialIcon {
                glyph: "file_download"
                color: appBar.iconColor
            }
        }
    }
    background: Rectangle {
        color: AppColors.background
    }

    TextField {
        id: search

        objectName: "notesSearch"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        focus: true
        placeholderText: "Search your notes"
        color: AppColors.onSurface
        Accessible.name: "Search your notes"
        Keys.onDownPressed: list.forceActiveFocus()
    }

    ListView {
        id: list

        objectName: "studentNotesList"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: search.bottom
        anchors.bottom: parent.bottom
        anchors.topMargin: 8
        clip: true
        model: screen.notes
        activeFocusOnTab: true
        keyNavigationEnabled: true
        ScrollBar.vertical: ScrollBar {}

        delegate: StudentNoteRow {
            width: list.width
            onOpenAsked: index => screen.notes.open(index)
        }
    }

    CustomText {
        objectName: "studentNotesEmpty"
        anchors.centerIn: list
        visible: screen.notes.count === 0
        text: screen.notes.total === 0 ? "No notes yet. Press N in a lesson to take one."
                                       : "No note holds these words."
        fontSize: 16
    }

    FileDialog {
        id: exportDialog

        objectName: "exportNotesDialog"
        title: "Export notes"
        fileMode: FileDialog.SaveFile
        defaultSuffix: "md"
        nameFilters: ["Markdown (*.md)"]
        selectedFile: screen.notes.suggestedFile
        // Qt 6.4's type information leaves out the dialog's options; the engine knows them.
        options: FileDialog.DontUseNativeDialog // qmllint disable type
        onAccepted: screen.notes.exportTo(selectedFile)
    }
}
