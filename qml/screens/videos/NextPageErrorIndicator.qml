// The grid's last child when a later page failed; a tap asks for that page again.
import QtQuick
import QtQuick.Controls
import Quorvel

AbstractButton {
    id: indicator

    signal retry

    objectName: "nextPageError"
    onClicked: retry()
    Accessible.name: "Something went wrong. Tap to try again."
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    FocusRing {
        target: indicator
        radius: 8
        offset: -3
    }

    contentItem: Item {
        Column {
            anchors.centerIn: parent
            spacing: 4

            CustomText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Something went wrong. Tap to try again."
                horizontalAlignment: Text.AlignHCenter
            }
            MaterialIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                glyph: "refresh"
                size: 16
                color: AppColors.brightnessColor
            }
        }
    }
}
