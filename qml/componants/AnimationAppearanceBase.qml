// What the scale-in and fade-in entrances share: their content in `box`, a box as big as the
// content, and one run of `progress` from 0 to 1 over `duration` ms, linear or ease-in-out,
// started when the entrance is created. Each entrance shows the progress on `box` its own way:
//   AnimationAppearanceBase { duration: 500; easeInOut: true; box.scale: progress }
// Size: that of its content. Changing `duration` or the content later does not replay it.
import QtQuick

Item {
    id: root

    property int duration
    property bool easeInOut: false
    default property alias content: holder.data
    property alias box: holder
    readonly property bool running: run.running
    readonly property real progress: holder.progress

    implicitWidth: holder.width
    implicitHeight: holder.height

    Item {
        id: holder

        property real progress: 0

        // As big as its content (so it scales about the content's centre), and the content is
        // not asked to fill anything.
        width: childrenRect.x + childrenRect.width
        height: childrenRect.y + childrenRect.height
    }

    // Runs from Component.onCompleted only, so it plays once per instance.
    NumberAnimation {
        id: run

        target: holder
        property: "progress"
        from: 0
        to: 1
        duration: root.duration
        easing.type: root.easeInOut ? Easing.Bezier : Easing.Linear
        easing.bezierCurve: [0.42, 0.0, 0.58, 1.0, 1.0, 1.0]
    }

    Component.onCompleted: run.start()
}
