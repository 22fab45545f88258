// The player over the whole window: the one picture item is moved in here while the page is
// open and moved back when it closes, so the engine keeps drawing into the same place and
// playback goes on untouched. The page has its own controls, created hidden.
//   FullscreenVideoPage { picture: videoBox; player: thePlayer; fullscreen: theSwitch
//                         extra: quality; corner: chapters }
import QtQuick
import QtQuick.Controls
import Quorvel

Popup {
    id: page

    // The item drawing the picture and its subtitles; it fills whatever holds it.
    required property Item picture
    required property MediaPlayer player
    required property WindowFullscreen fullscreen
    property Component extra
    // Over the page's controls in the picture's top right corner, clear of their bars.
    property Component corner
    readonly property Item cornerItem: cornerLoader.item as Item
    property Item pictureHome
    // The page's controls, which exist only while the page is open.
    readonly property MaterialDesktopVideoControls controls:
        controlsLoader.item as MaterialDesktopVideoControls

    // A key the page's controls leave: it goes no further, the page standing outside the view.
    signal keyLeft(var event)

    objectName: "fullscreenVideoPage"
    parent: Overlay.overlay
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    modal: true
    // The keyboard while it is open only: Qt gives the focus back, when another popup closes,
    // to any popup that wants it, a closed one included.
    onClosed: page.focus = false
    closePolicy: Popup.NoAutoClose
    // In and out at once, as the window itself changes at once.
    enter: null
    exit: null
    background: Rectangle {
        color: "black"
    }

    onAboutToShow: {
        page.focus = true
        page.pictureHome = page.picture.parent
        page.picture.parent = holder
    }
    // Back before the page leaves the window: a picture taken out of the window with it would
    // give up its render context, and the engine, left without a picture to draw, ends the
    // lesson.
    onAboutToHide: page.picture.parent = page.pictureHome

    Item {
        id: holder

        anchors.fill: parent
    }

    Loader {
        id: controlsLoader

        anchors.fill: parent
        active: page.opened
        focus: true
        Keys.onPressed: event => page.keyLeft(event)
        // Loaded: Qt 6.4 will not make a bound component in a Loader's context, so the ids are
        // read across the component's edge, which qmllint takes for unqualified access.
        // qmllint disable unqualified
        sourceComponent: MaterialDesktopVideoControls {
            objectName: "fullscreenControls"
            player: page.player
            fullscreen: page.fullscreen
            extra: page.extra
        }
        // qmllint enable unqualified
    }

    Loader {
        id: cornerLoader

        anchors.right: parent.right
        anchors.rightMargin: 16
        y: 16
        active: page.opened
        sourceComponent: page.corner
    }
}
