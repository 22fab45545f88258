// A text link of the account panes: title style in the accent colour.
import QtQuick
import Quorvel

CustomText {
    id: link

    signal activated

    kind: TextStyleEnum.title
    color: AppColors.primary

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: link.activated()
    }
}
