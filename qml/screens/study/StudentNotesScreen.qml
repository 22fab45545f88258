// All the student's notes, by lesson title and stamp: the search field narrows them by words,
// a note opens its lesson at its stamp, and the export action writes them all as Markdown to a
// file the student chooses. Beside them, in the second tab, the lessons bookmarked.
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

    TabBar {
        id: tabs

        objectName: "studyTabs"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top

        TabButton {
            objectName: "notesTab"
            text: "Notes"
            font.capitalization: Font.MixedCase
        }
        TabButton {
            objectName: "bookmarksTab"
            text: "Bookmarks"
            font.capitalization: Font.MixedCase
        }
    }

    Item {
        id: notesPane

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: tabs.bottom
        anchors.bottom: parent.bottom
        visible: tabs.currentIndex === 0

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
    }

    Item {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: tabs.bottom
        anchors.bottom: parent.bottom
        visible: tabs.currentIndex === 1

        ListView {
            id: bookmarkList

            objectName: "bookmarkList"
            anchors.fill: parent
            anchors.topMargin: 8
            clip: true
            model: BookmarkedLessons {
                id: bookmarks
            }
            activeFocusOnTab: true
            keyNavigationEnabled: true
            ScrollBar.vertical: ScrollBar {}

            delegate: BookmarkRow {
                width: bookmarkList.width
                onOpenAsked: index => bookmarks.open(index)
                onRemoveAsked: index => bookmarks.remove(index)
            }
        }

        CustomText {
            objectName: "bookmarksEmpty"
            anchors.centerIn: parent
            visible: bookmarks.count === 0
            text: "No bookmarks yet. The bookmark on a lesson's tile or page keeps it here."
            fontSize: 16
        }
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
