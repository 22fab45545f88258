// A lesson: its Vimeo link is resolved into renditions, then the player shows the lowest. Until
// at least one rendition has arrived (for good when none does) the page shows a progress
// indicator; the back control is the way out.
import QtQuick
import QtQuick.Controls
import Quorvel

Page {
    id: page

    required property string url
    required property string name
    // Where to play from, in microseconds: a note's stamp or where a started lesson was left;
    // 0 plays from the start.
    property real startPosition: 0
    readonly property PlayingVideoState lesson: PlayingVideoState {
        url: page.url
    }
    // Asked for beside the renditions, so the picture never waits for them.
    readonly property LessonTextTracks textTracks: LessonTextTracks {
        url: page.url
    }

    // The transcript panel: beside the picture on a wide window, over it on a narrow one.
    property bool transcriptOpen: false
    readonly property bool transcriptBeside: page.width >= 900

    function toggleTranscript() {
        page.transcriptOpen = !page.transcriptOpen
    }

    readonly property alias transcriptPanel: transcriptPanel
    readonly property VideoPlayerTwo playerView: lessonPlayer.item as VideoPlayerTwo

    objectName: "PlayingVideo"
    // Named as its top reads, for the reader to say where the student is.
    Accessible.name: page.name

    header: PageAppBar {
        id: appBar

        title: page.name
        centerTitle: true
        showBack: true
        // Escape only leaves fullscreen here: the second press of a student who presses twice
        // to be sure lands on this page and must not close the lesson.
        escapeGoesBack: false
        rightPadding: leftPadding

        // Over the bar's right end, out of its action row: the title keeps its place.
        property Item noteButtons: LessonNoteButtons {
            parent: appBar
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            iconColor: appBar.iconColor
            enabled: lessonPlayer.item !== null
            onTakeNoteAsked: (lessonPlayer.item as VideoPlayerTwo).takeNote()
            onShowNotesAsked: (lessonPlayer.item as VideoPlayerTwo).showNotes()
        }

        // Beside the note buttons, out of the bar's action row as they are.
        property Item transcriptButton: ToolButton {
            id: transcriptButton

            objectName: "transcriptButton"
            parent: appBar
            visible: page.textTracks.hasTracks
            // Placed by position: the note buttons take their place only once the bar is made.
            x: appBar.noteButtons.x - width
            y: (appBar.height - height) / 2
            focusPolicy: Qt.TabFocus
            checkable: true
            checked: page.transcriptOpen
            onClicked: page.toggleTranscript()
            Accessible.name: "Transcript"
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()

            FocusRing {
                target: transcriptButton
                radius: transcriptButton.height / 2
                offset: -4
            }

            contentItem: MaterialIcon {
                glyph: "subject"
                color: AppColors.brightnessColor
            }
        }

        // Beside the transcript button (or the note buttons without it), out of the action row.
        property Item bookmarkButton: ToolButton {
            id: bookmarkButton

            objectName: "lessonPageBookmarkButton"
            parent: appBar
            x: (transcriptButton.visible ? transcriptButton.x : appBar.noteButtons.x) - width
            y: (appBar.height - height) / 2
            focusPolicy: Qt.TabFocus
            checkable: true
            checked: pageBookmark.bookmarked
            onClicked: pageBookmark.toggle()
            Accessible.name: pageBookmark.bookmarked ? "Remove bookmark" : "Bookmark"
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()

            FocusRing {
                target: bookmarkButton
                radius: bookmarkButton.height / 2
                offset: -4
            }

            contentItem: MaterialIcon {
                glyph: pageBookmark.bookmarked ? "bookmark" : "bookmark_border"
                color: AppColors.brightnessColor
            }
        }
    }

    LessonBookmark {
        id: pageBookmark

        lessonUrl: page.url
        title: page.name
    }

    // Left of the bookmark, transcript and note buttons, out of the bar's action row as they are.
    DownloadButton {
        parent: appBar
        x: appBar.bookmarkButton.x - width
        y: (appBar.height - height) / 2
        lessonUrl: page.url
        lessonTitle: page.name
        qualityUrls: page.lesson.qualityUrls
        iconColor: appBar.iconColor
    }

    Shortcut {
        sequence: "T"
        enabled: page.textTracks.hasTracks && page.StackView.status === StackView.Active
        onActivated: page.toggleTranscript()
    }

    Shortcut {
        sequence: "Ctrl+F"
        enabled: page.transcriptOpen
        onActivated: page.transcriptPanel.focusSearch()
    }
    background: Rectangle {
        color: AppColors.background
    }

    CircularProgress {
        objectName: "lessonProgress"
        anchors.centerIn: parent
        visible: page.lesson.loading
    }

    Loader {
        id: lessonPlayer

        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: page.transcriptOpen && page.transcriptBeside ? transcriptPanel.left
                                                                    : parent.right
        active: !page.lesson.loading
        // Loaded: Qt 6.4 will not make a bound component in a Loader's context, so the ids are
        // read across the component's edge, which qmllint takes for unqualified access.
        // qmllint disable unqualified
        sourceComponent: VideoPlayerTwo {
            qualityUrls: page.lesson.qualityUrls
            lessonUrl: page.url
            lessonTitle: page.name
            startPosition: page.startPosition
            lessonChapters: page.lesson.chapters
            lessonTracks: page.textTracks
        }
        // qmllint enable unqualified
    }

    TranscriptPanel {
        id: transcriptPanel

        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: page.transcriptBeside ? 320 : Math.min(parent.width, 360)
        visible: page.transcriptOpen
        transcript: TranscriptState {
            captions: page.playerView ? page.playerView.captions : null
            player: page.playerView ? page.playerView.player : null
        }
        onCloseRequested: page.transcriptOpen = false
    }
}
