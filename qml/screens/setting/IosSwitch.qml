// An on/off switch drawn the iOS way: a rounded track in the accent colour while on, a white
// knob sliding across it.
import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Quorvel

Switch {
    id: control

    implicitWidth: 51
    implicitHeight: 31
    padding: 0
    // Tab reaches it (Space and Enter toggle it); a click leaves the focus where it was.
    focusPolicy: Qt.TabFocus
    Keys.onReturnPressed: flip()
    Keys.onEnterPressed: flip()

    // As a press of Space does it.
    function flip() {
        toggle()
        toggled()
    }

    FocusRing {
        target: control
        radius: control.height / 2
    }

    indicator: Rectangle {
        implicitWidth: 51
        implicitHeight: 31
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: height / 2
        color: control.checked ? AppColors.primary : AppColors.isDark ? "#39393d" : "#e9e9ea"
        Behavior on color {
            ColorAnimation {
                duration: 200
            }
        }

        Rectangle {
            width: 27
            height: 27
            radius: width / 2
            x: control.checked ? parent.width - width - 2 : 2
            y: 2
            color: "white"
            layer.enabled: true
            layer.effect: DropShadow {
                verticalOffset: 2
                radius: 6
                samples: 13
                color: "#40000000"
            }
            Behavior on x {
                NumberAnimation {
                    duration: 200
                    easing.type: Easing.OutCubic
                }
            }
        }
    }
    contentItem: Item {}
}
