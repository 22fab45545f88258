// Shown in place of the grid when the list has no lessons at all.
import QtQuick
import Quorvel

Item {
    objectName: "noItemsFound"
    implicitHeight: column.implicitHeight + 32

    Column {
        id: column

        anchors.centerIn: parent
        width: parent.width - 64

        CustomText {
            width: parent.width
            text: "No items found"
            kind: TextStyleEnum.title
            horizontalAlignment: Text.AlignHCenter
        }
        Item {
            width: 1
            height: 16
        }
        CustomText {
            width: parent.width
            text: "The list is currently empty."
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
