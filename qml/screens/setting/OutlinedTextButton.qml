// The colour dialog's buttons: no fill, an outline of 1 pixel with corners of radius 10, the
// label, icon and press feedback black on a light scheme and white on a dark one.
//   OutlinedTextButton { glyph: "replay"; text: "..."; onClicked: ... }
import QtQuick
import QtQuick.Controls
import Quorvel

Button {
    id: button

    property string glyph
    property int labelPadding: 0
    property int labelWeight: 0
    readonly property color foreground: AppColors.brightnessColor

    flat: true
    leftPadding: 12
    rightPadding: 12
    topInset: 0
    bottomInset: 0
    // Tab reaches it; a click leaves the focus where it was.
    focusPolicy: Qt.TabFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    FocusRing {
        target: button
        radius: 10
    }

    background: Item {
        implicitHeight: 40

        Rectangle {
            anchors.fill: parent
            radius: 10
            color: button.foreground
            opacity: button.down ? 0.12 : button.hovered ? 0.05 : 0
        }
        Rectangle {
            objectName: "buttonOutline"
            anchors.fill: parent
            radius: 10
            color: "transparent"
            border.width: 1
            border.color: button.foreground
        }
    }
    contentItem: Row {
        spacing: 8

        MaterialIcon {
            visible: button.glyph !== ""
            anchors.verticalCenter: parent.verticalCenter
            glyph: button.glyph
            size: 20
            color: button.foreground
        }
        CustomText {
            anchors.verticalCenter: parent.verticalCenter
            padding: button.labelPadding
            text: button.text
            fontWeight: button.labelWeight
            color: button.foreground
        }
    }
}
