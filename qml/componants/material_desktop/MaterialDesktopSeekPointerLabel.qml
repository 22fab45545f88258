// The time under the pointer, drawn above the seek bar while it is hovered or dragged. It sits
// over the bar without taking room from it, so the bar keeps its sizes and its clicks.
import QtQuick
import Quorvel

Rectangle {
    id: root

    // The bar's rules (pointer and length) and where its track starts inside the bar.
    required property SeekBarState bar
    // The lesson's chapters: the one under the pointer is named above the time.
    required property SeekChapters chapters
    required property real trackX
    // The middle of the track, the line the label keeps clear of.
    required property real trackCentreY

    objectName: "seekPointerLabel"
    x: root.trackX + pointer.x
    y: root.trackCentreY - MaterialDesktopVideoControlsThemeData.seekThumbSize - height
    width: lines.implicitWidth + 2 * MaterialDesktopVideoControlsThemeData.seekLabelPadding
    height: lines.implicitHeight + MaterialDesktopVideoControlsThemeData.seekLabelPadding
    radius: MaterialDesktopVideoControlsThemeData.seekLabelRadius
    color: MaterialDesktopVideoControlsThemeData.seekLabelColor
    visible: pointer.shown

    SeekPointerLabel {
        id: pointer

        trackWidth: root.bar.width
        sideRoom: MaterialDesktopVideoControlsThemeData.seekBarMargin
        labelWidth: root.width
        pointerFraction: root.bar.pointerFraction
        // qmllint disable type
        duration: root.bar.duration
        // qmllint enable type
        active: root.bar.hovering || root.bar.pressed
    }

    Column {
        id: lines

        anchors.centerIn: parent

        Text {
            objectName: "seekPointerChapter"
            anchors.horizontalCenter: parent.horizontalCenter
            // qmllint disable type
            text: root.chapters.titleAt(pointer.time)
            // qmllint enable type
            visible: text.length > 0
            color: MaterialDesktopVideoControlsThemeData.positionColor
            font.pixelSize: MaterialDesktopVideoControlsThemeData.positionFontSize
            font.bold: true
            lineHeight: 1.0
        }
        Text {
            objectName: "seekPointerTime"
            anchors.horizontalCenter: parent.horizontalCenter
            text: pointer.text
            color: MaterialDesktopVideoControlsThemeData.positionColor
            font.pixelSize: MaterialDesktopVideoControlsThemeData.positionFontSize
            lineHeight: 1.0
        }
    }
}
