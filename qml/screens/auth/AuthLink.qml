// A text link of the account panes: title style in the accent colour.
import QtQuick
import Quorvel

CustomText {
    id: link

    signal activated

    kind: TextStyleEnum.title
    color: AppColors.primary

    // Qt 6.4 reads every text as static text, whatever role it is given: the link is the area
    // over it, which a reader finds in the text's place.
    Accessible.ignored: true

    MouseArea {
        id: area

        objectName: link.objectName + "Area"
        anchors.fill: parent
        Accessible.role: Accessible.Link
        Accessible.name: link.text
        Accessible.onPressAction: link.activated()
        cursorShape: Qt.PointingHandCursor
        onClicked: link.activated()
        // The link itself takes the keyboard, so that a reader names the focused link.
        activeFocusOnTab: true
        Keys.onReturnPressed: link.activated()
        Keys.onEnterPressed: link.activated()
        Keys.onSpacePressed: link.activated()

        FocusRing {
            target: area
            radius: 4
            offset: 2
        }
    }
}
