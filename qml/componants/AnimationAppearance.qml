// Scales its content from 0 to full size about its centre, ease-in-out, once when first shown.
//   AnimationAppearance { duration: 500; GlassContainer { ... } }
// Size: that of its content. Changing `duration` or the content later does not replay it.
import QtQuick

Item {
    id: root

    property int duration: 500
    default property alias content: holder.data
    readonly property bool running: grow.running
    readonly property real progress: holder.scale

    implicitWidth: holder.width
    implicitHeight: holder.height

    Item {
        id: holder

        // As big as its content (so it scales about the content's centre), and the content is
        // not asked to fill anything.
        width: childrenRect.x + childrenRect.width
        height: childrenRect.y + childrenRect.height
        scale: 0
    }

    // Runs from Component.onCompleted only, so it plays once per instance.
    NumberAnimation {
        id: grow

        target: holder
        property: "scale"
        from: 0
        to: 1
        duration: root.duration
        easing.type: Easing.Bezier
        easing.bezierCurve: [0.42, 0.0, 0.58, 1.0, 1.0, 1.0]
    }

    Component.onCompleted: grow.start()
}
