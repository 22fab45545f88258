// The keyboard focus indicator of a control: a ring around it, drawn only while the control
// holds the focus for someone at the keyboard (KeyboardFocus), never for a mouse user. The ring
// stands out from the surfaces it is drawn on by 3:1 or more, and a line of the contrasting
// colour along its inner edge sets it off from a control of its own colour (ContrastColors).
//   Button { id: button; FocusRing { target: button; radius: button.height / 2 } }
// It lays itself over the target, whatever item it is declared in. A control that is not seen
// itself (the code field's hidden input) shows its ring around the item given as `around`,
// beside it (the two share a parent that is not a layout).
// `offset` is the space between the control's edge and the ring; a negative one draws the ring
// inside the control (for a control in a view that clips at its edges).
import QtQuick
import Quorvel

Item {
    id: ring

    required property Item target
    property Item around: target
    // The corner radius of the control's own shape.
    property real radius: 0
    property real offset: 1
    property color ringColor: ContrastColors.focusRing
    property color lineColor: ContrastColors.focusRingLine
    readonly property bool shown: keys.active
    readonly property real ringWidth: 2
    readonly property real lineWidth: 1

    objectName: "focusRing"
    parent: around === target ? target : around.parent
    anchors.fill: around === target ? parent : around
    anchors.margins: -(offset + ringWidth + lineWidth)
    z: 1000
    visible: shown

    KeyboardFocus {
        id: keys
        target: ring.target
    }

    // Drawn only while shown: most controls never show it, and a grid makes its tiles, each
    // with a ring, again whenever it scrolls them into view. The strokes read the ring from
    // the file's scope, which qmllint takes for unqualified access from inside a component;
    // the bound-component pragma that would tell it otherwise keeps a loader from making the
    // component under Qt 6.4.
    Loader {
        anchors.fill: parent
        active: ring.shown

        // qmllint disable unqualified
        sourceComponent: Item {
            Rectangle {
                anchors.fill: parent
                anchors.margins: ring.ringWidth
                radius: Math.max(0, ring.radius + ring.offset + ring.lineWidth)
                color: "transparent"
                border.width: ring.lineWidth
                border.color: ring.lineColor
            }
            Rectangle {
                objectName: "focusRingStroke"
                anchors.fill: parent
                radius: Math.max(0, ring.radius + ring.offset + ring.lineWidth + ring.ringWidth)
                color: "transparent"
                border.width: ring.ringWidth
                border.color: ring.ringColor
            }
        }
        // qmllint enable unqualified
    }
}
