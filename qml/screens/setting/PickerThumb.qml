// The round handle of the colour picker, filled with the colour under it.
import QtQuick
import Qt5Compat.GraphicalEffects

Rectangle {
    width: 22
    height: 22
    radius: 11
    border.width: 3
    border.color: "white"
    layer.enabled: true
    layer.effect: DropShadow {
        radius: 4
        samples: 9
        color: "#66000000"
    }
}
