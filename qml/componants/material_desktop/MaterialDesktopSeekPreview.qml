// The picture of the moment under the pointer, above the time label while the seek bar is
// hovered or dragged. Like the label it sits over the bar without taking room or clicks from it,
// follows the pointer and stays inside the picture at both ends.
import QtQuick
import Quorvel

Rectangle {
    id: root

    // The bar's rules (pointer and length) and where its track starts inside the bar.
    required property SeekBarState bar
    required property SeekPreview preview
    required property real trackX
    // Where the preview's lower edge goes: just above the time label.
    required property real bottomY

    readonly property int frame: 2

    objectName: "seekPreview"
    x: root.trackX + place.x
    y: root.bottomY - height
    width: 160 + 2 * root.frame
    height: 90 + 2 * root.frame
    radius: MaterialDesktopVideoControlsThemeData.seekLabelRadius
    color: MaterialDesktopVideoControlsThemeData.seekLabelColor
    visible: place.shown && root.preview.available

    SeekPointerLabel {
        id: place

        trackWidth: root.bar.width
        sideRoom: MaterialDesktopVideoControlsThemeData.seekBarMargin
        labelWidth: root.width
        pointerFraction: root.bar.pointerFraction
        // qmllint disable type
        duration: root.bar.duration
        // qmllint enable type
        active: root.bar.hovering || root.bar.pressed

        // The pointer's moves ask for their pictures; the making is the preview's.
        onChanged: {
            if (place.shown)
                root.preview.point(place.time, place.duration) // qmllint disable type
            else
                root.preview.leave()
        }
    }

    SeekPreviewPicture {
        objectName: "seekPreviewPicture"
        anchors.fill: parent
        anchors.margins: root.frame
        preview: root.preview
        visible: root.preview.ready
    }

    Component.onDestruction: root.preview.leave()
}
