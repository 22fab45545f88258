// One lesson of the grid: its poster over two thirds of the free height, a 10-pixel gap, and
// its title (at most three lines) centred in the remaining third, inside 8 pixels of padding.
// The poster loads in the background, decoded at the size it is shown at; one that cannot be
// loaded leaves its place empty.
import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Quorvel

CatalogueTile {
    id: tile

    property string title
    property url poster

    Item {
        id: area

        readonly property real gap: 10
        readonly property real free: height - gap

        anchors.fill: parent
        anchors.margins: 8

        Image {
            id: picture

            objectName: "lessonPoster"
            width: area.width
            height: area.free * 2 / 3
            source: tile.poster
            asynchronous: true
            fillMode: Image.PreserveAspectFit
            smooth: true
            // Rounded up to steps of 32 pixels, so resizing the window does not decode every
            // poster again for each pixel of width.
            sourceSize.width: Math.ceil(width * Screen.devicePixelRatio / 32) * 32
            sourceSize.height: Math.ceil(height * Screen.devicePixelRatio / 32) * 32
        }

        CustomText {
            objectName: "lessonTitle"
            anchors.top: picture.bottom
            anchors.topMargin: area.gap
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            text: tile.title
            fontSize: 16
            fontWeight: 700
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            maximumLineCount: 3
            elide: Text.ElideRight
        }
    }
}
