// What a modal popup lays over the page: the page dimmed under black at 54 %, the same in both
// brightnesses (the style's own dim lightens the page in dark mode).
import QtQuick

Rectangle {
    color: "#8A000000"
}
