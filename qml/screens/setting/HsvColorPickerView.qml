// The HSV picker: a 300-pixel saturation/value square with square corners, and a hue track
// beside a swatch of the colour. No alpha, no value labels, no hexadecimal input. Tab reaches
// the square and the track, and the arrows move their thumbs.
//   HsvColorPickerView { color: controller.pickedColor; onMoved: c => controller.pickedColor = c }
import QtQuick
import Quorvel

Column {
    id: root

    property alias color: picker.color
    signal moved(color color)

    spacing: 16

    HsvColorPicker {
        id: picker
        onMoved: root.moved(color)
    }

    Item {
        id: area

        objectName: "saturationValueArea"
        width: 300
        height: 300
        // The arrows move the thumb: left and right the saturation, up and down the value.
        activeFocusOnTab: true
        Keys.onLeftPressed: picker.stepInArea(-1, 0)
        Keys.onRightPressed: picker.stepInArea(1, 0)
        Keys.onUpPressed: picker.stepInArea(0, 1)
        Keys.onDownPressed: picker.stepInArea(0, -1)

        FocusRing {
            target: area
        }

        Rectangle {
            anchors.fill: parent
            color: picker.hueColor
        }
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: "#ffffffff" }
                GradientStop { position: 1; color: "#00ffffff" }
            }
        }
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: "#00000000" }
                GradientStop { position: 1; color: "#ff000000" }
            }
        }
        PickerThumb {
            x: picker.saturation * area.width - width / 2
            y: (1 - picker.value) * area.height - height / 2
            color: picker.color
        }
        MouseArea {
            anchors.fill: parent
            preventStealing: true
            onPressed: mouse => picker.pickInArea(mouse.x, mouse.y, width)
            onPositionChanged: mouse => picker.pickInArea(mouse.x, mouse.y, width)
        }
    }

    Row {
        spacing: 14

        Rectangle {
            objectName: "pickedSwatch"
            width: 36
            height: 36
            radius: 18
            anchors.verticalCenter: parent.verticalCenter
            color: picker.color
            border.width: 1
            border.color: "#33000000"
        }
        Item {
            id: hueTrack

            objectName: "hueTrack"
            width: area.width - 50
            height: 36
            activeFocusOnTab: true
            Keys.onLeftPressed: picker.stepOnHueTrack(-1)
            Keys.onRightPressed: picker.stepOnHueTrack(1)

            FocusRing {
                target: hueTrack
                radius: 18
            }

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                height: 14
                radius: 7
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0 / 6; color: "#ff0000" }
                    GradientStop { position: 1 / 6; color: "#ffff00" }
                    GradientStop { position: 2 / 6; color: "#00ff00" }
                    GradientStop { position: 3 / 6; color: "#00ffff" }
                    GradientStop { position: 4 / 6; color: "#0000ff" }
                    GradientStop { position: 5 / 6; color: "#ff00ff" }
                    GradientStop { position: 6 / 6; color: "#ff0000" }
                }
            }
            PickerThumb {
                x: picker.hue * hueTrack.width - width / 2
                anchors.verticalCenter: parent.verticalCenter
                color: picker.hueColor
            }
            MouseArea {
                anchors.fill: parent
                preventStealing: true
                onPressed: mouse => picker.pickOnHueTrack(mouse.x, width)
                onPositionChanged: mouse => picker.pickOnHueTrack(mouse.x, width)
            }
        }
    }
}
