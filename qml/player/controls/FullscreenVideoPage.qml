// The player over the whole window: the one picture item is moved in here while the page is
// open and moved back when it closes, so the engine keeps drawing into the same place and
// playback goes on untouched. The page has its own controls, created hidden.
//   FullscreenVideoPage { picture: videoBox; player: thePlayer; view: theView; extra: quality }
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Quorvel

Popup {
    id: page

    // The item drawing the picture and its subtitles; it fills whatever holds it.
    required property Item picture
    required property QtObject player
    // The video view: isFullscreen, toggleFullscreen(), exitFullscreen(), setSubtitlePadding().
    required property QtObject view
    property Component extra
    property Item pictureHome

    objectName: "fullscreenVideoPage"
    parent: Overlay.overlay
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    // In and out at once, as the window itself changes at once.
    enter: null
    exit: null
    background: Rectangle {
        color: "black"
    }

    onAboutToShow: {
        page.pictureHome = page.picture.parent
        page.picture.parent = holder
    }
    onClosed: page.picture.parent = page.pictureHome

    Item {
        id: holder

        anchors.fill: parent
    }

    Loader {
        anchors.fill: parent
        active: page.opened
        focus: true
        sourceComponent: MaterialDesktopVideoControls {
            objectName: "fullscreenControls"
            player: page.player
            view: page.view
            extra: page.extra
        }
    }
}
