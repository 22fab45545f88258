// One lesson of the grid: its poster over two thirds of the free height, a 10-pixel gap, and
// its title (at most three lines) centred in the remaining third, inside 8 pixels of padding.
// A started lesson shows how far it was watched in a thin bar along the lower edge, a complete
// one a check badge in the corner. The bookmark stands in the other top corner while the lesson
// is bookmarked, and while the pointer or the keyboard is on the tile.
// The poster loads in the background, decoded no larger than a tile can be drawn; one that
// cannot be loaded leaves its place empty.
import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Quorvel

CatalogueTile {
    id: tile

    property string title
    property url poster
    // The share of the lesson watched, 0.0 for one never started.
    property real progress
    property bool complete
    property bool bookmarked

    signal bookmarkToggled()

    Accessible.name: title
    Accessible.description: complete ? "Complete" : progress > 0 ? Math.round(progress * 100) + " % watched" : ""

    Item {
        id: area

        readonly property real gap: 10
        readonly property real free: height - gap

        // Sized from the tile itself rather than anchored in the card's content item, which the
        // card sizes only once it is complete: the title then has its size when it is first laid
        // out, and is not laid out again for each size on the way.
        x: 8
        y: 8
        width: tile.width - 16
        height: tile.height - 16

        Image {
            id: picture

            objectName: "lessonPoster"
            width: area.width
            height: area.free * 2 / 3
            source: tile.poster
            asynchronous: true
            fillMode: Image.PreserveAspectFit
            smooth: true
            // Decoded once, at a third of the screen (the grid's three columns never make a
            // tile wider), not again for each new width: a poster whose loading was replaced
            // by one at another size, as resizing the window did, could stay loading for good.
            sourceSize.width: Math.ceil(Screen.width * Screen.devicePixelRatio / 3)
        }

        // Placed from the area alone, not below the picture, whose height follows the area's a
        // step later.
        CustomText {
            objectName: "lessonTitle"
            y: area.free * 2 / 3 + area.gap
            width: area.width
            height: area.free / 3
            text: tile.title
            fontSize: 16
            fontWeight: 700
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            maximumLineCount: 3
            elide: Text.ElideRight
        }
    }

    // The bar and the badge are built only for a lesson that shows them: most tiles never do,
    // and the grid makes its tiles again whenever it scrolls them into view. (Read from inside
    // a component, the tile's properties are unqualified access to qmllint; see FocusRing.)
    Loader {
        objectName: "lessonProgressBar"
        visible: tile.progress > 0 && !tile.complete
        active: visible
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        // Inside the card's rounded corners.
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        anchors.bottomMargin: 3
        height: 4

        // qmllint disable unqualified
        sourceComponent: Item {
            // The whole lesson, faint, under the part watched.
            Rectangle {
                anchors.fill: parent
                radius: 2
                color: ContrastColors.accentGraphic
                opacity: 0.25
            }
            Rectangle {
                objectName: "lessonProgressWatched"
                width: parent.width * tile.progress
                height: parent.height
                radius: 2
                color: ContrastColors.accentGraphic
            }
        }
        // qmllint enable unqualified
    }

    Loader {
        objectName: "lessonCompleteBadge"
        visible: tile.complete
        active: visible
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 8
        width: 26
        height: 26

        sourceComponent: Rectangle {
            radius: 13
            color: ContrastColors.accentGraphic

            MaterialIcon {
                anchors.centerIn: parent
                glyph: "\ue5ca"
                size: 18
                color: ContrastColors.onAccentGraphic
            }
        }
    }

    // Built while shown, as the bar and the badge are.
    Loader {
        objectName: "lessonBookmarkButton"
        visible: tile.bookmarked || tile.hovered || tile.visualFocus
        active: visible
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: 2

        // qmllint disable unqualified
        sourceComponent: ToolButton {
            // The tile keeps the keys; B does what a click here does.
            focusPolicy: Qt.NoFocus
            onClicked: tile.bookmarkToggled()
            Accessible.name: tile.bookmarked ? "Remove bookmark" : "Bookmark"

            contentItem: MaterialIcon {
                glyph: tile.bookmarked ? "bookmark" : "bookmark_border"
                size: 22
                color: ContrastColors.accentGraphic
            }
        }
        // qmllint enable unqualified
    }
}
