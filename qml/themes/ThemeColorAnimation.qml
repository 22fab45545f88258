// How every themed colour moves to the next scheme: 700 ms, cubic ease in-out.
//   Behavior on color { ThemeColorAnimation {} }
import QtQuick

ColorAnimation {
    duration: 700
    easing.type: Easing.InOutCubic
}
