// Above the catalogue's categories: the lessons the student started and did not finish, the one
// watched last first, each with its poster, its title and how far it was watched. A tap opens
// the lesson where it was left. Nothing shows while there is none.
//   ContinueWatchingRow { width: parent.width }
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Quorvel

Column {
    id: row

    readonly property ContinueWatching lessons: ContinueWatching {}

    objectName: "continueWatchingRow"
    visible: row.lessons.count > 0
    spacing: 8

    CustomText {
        x: 8
        topPadding: 8
        text: "Continue watching"
        fontSize: 16
        fontWeight: 700
    }

    ListView {
        id: list

        objectName: "continueWatchingList"
        width: row.width
        height: 160
        orientation: ListView.Horizontal
        spacing: 10
        clip: true
        model: row.lessons
        activeFocusOnTab: true
        keyNavigationEnabled: true
        Accessible.name: "Continue watching"

        delegate: CatalogueTile {
            id: tile

            required property int index
            required property string title
            required property string poster
            required property real fraction

            objectName: "continueTile" + index
            width: 200
            height: list.height
            focus: ListView.isCurrentItem
            Accessible.name: title
            Accessible.description: Math.round(fraction * 100) + " % watched"
            onClicked: row.lessons.open(index)

            Image {
                id: picture

                objectName: "continuePoster"
                x: 8
                y: 8
                width: tile.width - 16
                height: 96
                source: tile.poster
                asynchronous: true
                fillMode: Image.PreserveAspectFit
                sourceSize.width: Math.ceil(tile.width * Screen.devicePixelRatio)
            }

            CustomText {
                anchors.top: picture.bottom
                anchors.topMargin: 6
                x: 8
                width: tile.width - 16
                text: tile.title
                fontSize: 14
                fontWeight: 700
                horizontalAlignment: Text.AlignHCenter
                maximumLineCount: 2
                elide: Text.ElideRight
            }

            // As the lessons grid draws it.
            Item {
                objectName: "continueProgressBar"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.leftMargin: 14
                anchors.rightMargin: 14
                anchors.bottomMargin: 3
                height: 4

                Rectangle {
                    anchors.fill: parent
                    radius: 2
                    color: ContrastColors.accentGraphic
                    opacity: 0.25
                }
                Rectangle {
                    width: parent.width * tile.fraction
                    height: parent.height
                    radius: 2
                    color: ContrastColors.accentGraphic
                }
            }
        }
    }
}
