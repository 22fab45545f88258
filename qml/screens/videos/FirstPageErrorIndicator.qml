// Shown in place of the grid when its first page failed; "Try Again" asks for it again.
import QtQuick
import Quorvel

Item {
    id: indicator

    signal retry

    objectName: "firstPageError"
    implicitHeight: column.implicitHeight + 32

    Column {
        id: column

        anchors.centerIn: parent
        width: parent.width - 64
        spacing: 0

        CustomText {
            width: parent.width
            text: "Something went wrong"
            kind: TextStyleEnum.title
            horizontalAlignment: Text.AlignHCenter
        }
        Item {
            width: 1
            height: 16
        }
        CustomText {
            width: parent.width
            text: "The application has encountered an unknown error.\nPlease try again later."
            horizontalAlignment: Text.AlignHCenter
        }
        Item {
            width: 1
            height: 48
        }
        RaisedButton {
            objectName: "tryAgainButton"
            width: parent.width
            height: 50
            topInset: 0
            bottomInset: 0

            contentItem: Item {
                Row {
                    anchors.centerIn: parent
                    spacing: 8

                    MaterialIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: "refresh"
                        size: 20
                        color: "white"
                    }
                    CustomText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Try Again"
                        fontSize: 16
                        color: "white"
                    }
                }
            }
            onClicked: indicator.retry()
        }
    }
}
