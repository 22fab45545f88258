// The player view: the picture in a 16:9 box as wide as the window (each side limited to what
// the page offers), the subtitles over it, the controls over both, and the quality sheet.
// Opens the lowest rendition when made and disposes the player when destroyed.
import QtQuick
import QtQuick.Controls
import Quorvel

Item {
    id: view

    required property var qualityUrls
    readonly property MediaPlayer player: MediaPlayer {}
    readonly property VideoPlayerTwoState viewState: VideoPlayerTwoState {
        player: view.player
        qualityUrls: view.qualityUrls
    }
    // The picture, for a fullscreen page that moves it (one render context per player).
    readonly property alias videoOutput: video
    readonly property alias subtitles: subtitleView
    // Builds the controls laid over the picture for this view (given as `view`); the controls
    // place `view.qualityButton` last in their bottom bar.
    property Component controlsBuilder: Component {
        PlainControlsBar {}
    }
    readonly property Component qualityButton: Component {
        QualityButton {
            onClicked: view.openQualitySheet()
        }
    }

    function openQualitySheet() {
        sheet.open()
    }

    // Raised by the controls while they show, so that a line never hides under them.
    function setSubtitlePadding(left, top, right, bottom) {
        subtitleView.leftPadding = left
        subtitleView.topPadding = top
        subtitleView.rightPadding = right
        subtitleView.bottomPadding = bottom
    }

    objectName: "VideoPlayerTwo"

    Item {
        id: box

        objectName: "videoBox"
        anchors.centerIn: parent
        width: Math.min(view.Window.width, view.width)
        height: Math.min(view.Window.width * 9 / 16, view.height)

        VideoOutput {
            id: video

            objectName: "videoOutput"
            anchors.fill: parent
            player: view.player
        }

        SubtitleView {
            id: subtitleView

            anchors.fill: parent
            text: view.player.subtitleText
        }

        Loader {
            id: controlsHost

            objectName: "controlsHost"
            anchors.fill: parent
            sourceComponent: view.controlsBuilder
            onLoaded: controlsHost.item.view = view
        }
    }

    QualitySheet {
        id: sheet

        qualityUrls: view.qualityUrls
        currentUrl: view.viewState.currentUrl
        onChosen: url => view.viewState.switchTo(url)
    }

    DisplayKeepAwake {
        active: view.player.playing
    }

    Component.onCompleted: viewState.start()
    Component.onDestruction: viewState.dispose()
}
