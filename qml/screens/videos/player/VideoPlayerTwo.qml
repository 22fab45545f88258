// The player view: the picture in a 16:9 box as wide as the window (each side limited to what
// the page offers), the subtitles over it, the controls over both, and the quality sheet.
// Opens the lowest rendition when made and disposes the player when destroyed.
import QtQuick
import Quorvel

Item {
    id: view

    required property var qualityUrls
    // The lesson's chapters as the API lists them; they take the place of the file's own.
    property var lessonChapters: []
    readonly property MediaPlayer player: MediaPlayer {
        listedChapters: view.lessonChapters
        // The seek bar's pictures come from the smallest rendition, the quickest to read.
        preview.link: view.qualityUrls.length > 0 ? view.qualityUrls[0].url : ""
    }
    readonly property VideoPlayerTwoState viewState: VideoPlayerTwoState {
        player: view.player
        qualityUrls: view.qualityUrls
    }
    // The lesson's link and title, for its progress, its resume offer and the desktop's media
    // controls.
    property string lessonUrl
    property string lessonTitle
    // Microseconds to play from; 0 plays from the start (and the resume offer may show).
    property real startPosition: 0
    // The lesson's text tracks on the video host; none when the page asks for none.
    property LessonTextTracks lessonTracks
    readonly property CaptionChoice captions: CaptionChoice {
        player: view.player
        lessonTracks: view.lessonTracks
    }
    // The picture, for a fullscreen page that moves it (one render context per player).
    readonly property alias videoOutput: video
    readonly property alias subtitles: subtitleView
    // The end of the bottom bar: the captions button (only for a lesson with tracks), then the
    // quality button. Loaded by the controls: Qt 6.4 will not make a bound component in a
    // Loader's context, so the id is read across the component's edge, which qmllint takes for
    // unqualified access.
    readonly property Component controlsExtra: Component {
        Row {
            // qmllint disable unqualified
            CaptionsButton {
                visible: view.captions.hasTracks
                onClicked: view.openCaptionsSheet()
            }
            QualityButton {
                onClicked: view.openQualitySheet()
            }
            // qmllint enable unqualified
        }
    }

    function openQualitySheet() {
        sheet.open()
    }

    // For the lesson page's buttons.
    function takeNote() {
        notesLayer.takeNote()
    }

    function showNotes() {
        notesLayer.showNotes()
    }

    function openCaptionsSheet() {
        captionsSheet.open()
    }

    // The keys the controls leave: N takes a note, G opens the chapter list of the page shown.
    function keyLeft(event) {
        const chapterList = desktopVideoView.isFullscreen
                ? desktopVideoView.fullscreenCornerItem as ChapterListButton : chapterChip
        return notesLayer.keyPressed(event.key, event.modifiers)
                || (chapterList !== null && chapterList.keyPressed(event.key, event.modifiers))
    }

    // The chapter list on the fullscreen page, where the normal page's corner is covered.
    readonly property Component fullscreenChapters: Component {
        ChapterListButton {
            // qmllint disable unqualified
            player: view.player
            onListClosed: desktopVideoView.giveKeysBack()
            // qmllint enable unqualified
        }
    }

    objectName: "VideoPlayerTwo"
    Keys.onPressed: event => event.accepted = view.keyLeft(event)

    Item {
        id: box

        objectName: "videoBox"
        anchors.centerIn: parent
        width: Math.min(view.Window.width, view.width)
        height: Math.min(view.Window.width * 9 / 16, view.height)

        // The desktop controls over the picture; fullscreen moves `pictureItem` (one render
        // context per player) to a page over the whole window with controls of its own.
        DesktopVideoView {
            id: desktopVideoView

            objectName: "desktopVideoView"
            anchors.fill: parent
            player: view.player
            picture: pictureItem
            extra: view.controlsExtra
            fullscreenCorner: view.fullscreenChapters
            onFullscreenKeyLeft: event => event.accepted = view.keyLeft(event)
        }

        // Above the controls, which take every click on the picture, and clear of their bars: in
        // the lower left corner, over the part of the picture the controls' shade darkens, away
        // from a slide's title at the top and beside the centred subtitle line. A hidden chip
        // takes no room, so each stands in the corner while it is the only one.
        Row {
            objectName: "lessonChips"
            x: 16
            anchors.bottom: parent.bottom
            anchors.bottomMargin: MaterialDesktopVideoControlsThemeData.barHeight
                                  + MaterialDesktopVideoControlsThemeData.seekBarAreaHeight + 8
            spacing: 8

            ResumeChip {
                offer: resumeOffer
            }

            RetryChip {
                retry: playbackRetry
            }
        }

        // The chapter list, in the other top corner, as clear of the bars.
        ChapterListButton {
            id: chapterChip

            anchors.right: parent.right
            anchors.rightMargin: 16
            y: 16
            player: view.player
            onListClosed: desktopVideoView.giveKeysBack()
        }
    }

    Item {
        id: pictureItem

        anchors.fill: parent

        VideoOutput {
            id: video

            objectName: "videoOutput"
            anchors.fill: parent
            player: view.player
        }

        // Over the picture between the bands, where its box stays whole; raised by the controls
        // on screen while they show, so that a line never hides under them.
        SubtitleView {
            id: subtitleView

            x: video.pictureRect.x
            y: video.pictureRect.y
            width: video.pictureRect.width
            height: video.pictureRect.height
            text: view.captions.text
            padding: desktopVideoView.subtitlePadding
        }
    }

    QualitySheet {
        id: sheet

        qualityUrls: view.qualityUrls
        currentUrl: view.viewState.currentUrl
        onChosen: url => view.viewState.switchTo(url)
        // A closing sheet drops the keys at once but hands them on only when its slide has
        // ended, and then to the window; the controls take them at both moments.
        onAboutToHide: desktopVideoView.giveKeysBack()
        onClosed: desktopVideoView.giveKeysBack()
    }

    LessonNotesLayer {
        id: notesLayer

        player: view.player
        lessonUrl: view.lessonUrl
        picture: pictureItem
        onKeysDone: desktopVideoView.giveKeysBack()
    }

    CaptionsSheet {
        id: captionsSheet

        rows: view.captions.rows
        onChosen: key => view.captions.choose(key)
        onAboutToHide: desktopVideoView.giveKeysBack()
        onClosed: desktopVideoView.giveKeysBack()
    }

    LessonProgressTracker {
        player: view.player
        lessonUrl: view.lessonUrl
    }

    MprisService {
        player: view.player
        title: view.lessonTitle
        lessonUrl: view.lessonUrl
    }

    ResumeOffer {
        id: resumeOffer

        player: view.player
        lessonUrl: view.lessonUrl
        openedAtAPlace: view.startPosition > 0
    }

    // The next lesson of the grid, at the end of this one.
    UpNextCard {
        parent: pictureItem
        upNext: UpNext {
            player: view.player
            lessonUrl: view.lessonUrl
            fullscreen: desktopVideoView.isFullscreen
            controlsShown: desktopVideoView.controlsShown
        }
    }

    PlaybackRetry {
        id: playbackRetry

        player: view.player
        url: view.viewState.currentUrl
    }

    DisplayKeepAwake {
        active: view.player.playing
    }

    Component.onCompleted: {
        viewState.start()
        // Waits for the file to load.
        if (startPosition > 0)
            player.seek(startPosition)
    }
    Component.onDestruction: viewState.dispose()
}
