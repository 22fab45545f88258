// The raised button of the program: accent background, white label, stadium shape.
//   DefaultButton { label: "Login"; width: 200; onPressAction: submit() }
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Quorvel

Button {
    id: root

    property string label

    signal pressAction

    leftPadding: 15
    rightPadding: 15
    topPadding: 10
    bottomPadding: 10
    topInset: 0
    bottomInset: 0
    leftInset: 0
    rightInset: 0

    onClicked: pressAction()
    // Space presses a button; Enter does too, as on the web and in the platform's dialogs.
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    FocusRing {
        target: root
        radius: root.height / 2
    }

    // The label is drawn by the content, not the button's own text.
    Accessible.name: label

    contentItem: Item {
        implicitWidth: content.implicitWidth
        implicitHeight: content.implicitHeight

        Row {
            id: content
            anchors.centerIn: parent

            Item {
                width: 5
                height: 1
            }
            CustomText {
                objectName: "buttonLabel"
                text: root.label
                kind: TextStyleEnum.caption
                fontSize: 19
                fontWeight: 700
                color: "white"
            }
        }
    }

    background: Rectangle {
        implicitHeight: 44
        radius: height / 2
        color: AppColors.primary
        layer.enabled: root.enabled
        layer.effect: DropShadow {
            verticalOffset: root.pressed ? 3 : 1
            radius: root.pressed ? 8 : 4
            samples: 17
            color: "#40000000"
        }

        // Hover and press tint over the accent colour.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: "white"
            opacity: root.pressed ? 0.24 : root.hovered ? 0.08 : 0
        }
    }
}
