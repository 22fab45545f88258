// A plain text button of the deletion dialog: no fill, its label 18 pixels bold.
//   DialogTextButton { text: "Cancel"; textColor: "grey" }
import QtQuick
import QtQuick.Controls
import Quorvel

Button {
    id: button

    property color textColor

    flat: true
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    FocusRing {
        target: button
        radius: 4
        offset: -4
    }

    contentItem: CustomText {
        text: button.text
        fontSize: 18
        fontWeight: 700
        color: button.textColor
        horizontalAlignment: Text.AlignHCenter
    }
}
