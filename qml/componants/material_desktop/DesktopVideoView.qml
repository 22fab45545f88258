// The video view as the controls use it: the picture with the controls over it, fullscreen
// (the window goes native fullscreen and the same picture moves to a page over the whole
// window, with controls of its own) and the subtitles' padding the controls on screen ask for.
//   DesktopVideoView { player: thePlayer; picture: videoWithSubtitles; extra: qualityButton }
import QtQuick
import Quorvel

Item {
    id: videoView

    required property MediaPlayer player
    // Draws the picture and the subtitles, filling whatever holds it; shown here at first.
    required property Item picture
    // Put at the very end of the controls' bottom bar, on both pages.
    property Component extra
    // Over the fullscreen page's controls, in its top right corner (the normal page's holder
    // places its own), and the one made while the page is open.
    property Component fullscreenCorner
    readonly property Item fullscreenCornerItem: page.cornerItem
    readonly property bool isFullscreen: fullscreen.isFullscreen
    // The bars of the controls on screen (the fullscreen page's while it is open) are shown.
    readonly property bool controlsShown: (page.controls ?? normalControls).barsShown
    // For the picture's subtitles: the padding asked for by the controls on screen, the
    // fullscreen page's while it is open and this page's otherwise.
    readonly property subtitlePadding subtitlePadding: (page.controls ?? normalControls)
                                                       .subtitlePadding

    // For a sheet or dialog over the picture that took the keys: the controls on screen act on
    // them again at once, before the mouse moves.
    function giveKeysBack() {
        (page.controls ?? normalControls).forceActiveFocus()
    }

    // A key the fullscreen page's controls leave; those the page's own leave go on to the items
    // holding the view.
    signal fullscreenKeyLeft(var event)

    objectName: "desktopVideoView"
    Component.onCompleted: {
        videoView.picture.parent = home
        // The keys act on the lesson from the moment it is shown, before the mouse moves.
        normalControls.forceActiveFocus()
    }

    WindowFullscreen {
        id: fullscreen

        window: videoView.Window.window
        onIsFullscreenChanged: {
            if (fullscreen.isFullscreen) {
                page.open()
                return
            }
            page.close()
            // The keys act on the normal page again at once, before the mouse moves.
            normalControls.forceActiveFocus()
        }
    }

    Item {
        id: home

        anchors.fill: parent
    }

    MaterialDesktopVideoControls {
        id: normalControls

        player: videoView.player
        fullscreen: fullscreen
        extra: videoView.extra
    }

    FullscreenVideoPage {
        id: page

        picture: videoView.picture
        player: videoView.player
        fullscreen: fullscreen
        extra: videoView.extra
        corner: videoView.fullscreenCorner
        onKeyLeft: event => videoView.fullscreenKeyLeft(event)
    }
}
