// Shown in place of the grid when its first page failed; "Try Again" asks for it again.
import QtQuick
import Quorvel

CentredMessage {
    id: indicator

    signal retry

    objectName: "firstPageError"
    title: "Something went wrong"
    message: "The application has encountered an unknown error.\nPlease try again later."

    Item {
        width: 1
        height: 48
    }
    RaisedButton {
        objectName: "tryAgainButton"
        Accessible.name: "Try Again"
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
