// A title over a message, centred in the free space: the title in the title style, a 16 px
// gap, the message; 32 px clear of the sides. What it holds besides follows below the message.
//   CentredMessage { title: "No items found"; message: "The list is currently empty." }
import QtQuick
import Quorvel

Item {
    id: root

    property string title
    property string message
    default property alias below: column.data

    implicitHeight: column.implicitHeight + 32

    Column {
        id: column

        anchors.centerIn: parent
        width: parent.width - 64
        spacing: 0

        CustomText {
            width: parent.width
            text: root.title
            kind: TextStyleEnum.title
            horizontalAlignment: Text.AlignHCenter
        }
        Item {
            width: 1
            height: 16
        }
        CustomText {
            width: parent.width
            text: root.message
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
