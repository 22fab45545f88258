// Fades its content in from fully transparent, linearly over `duration` ms, once when first shown.
//   AnimationAppearanceOpacity { duration: 1000; Image { source: logo } }
import QtQuick

Item {
    id: root

    property int duration: 1000
    default property alias content: holder.data
    readonly property bool running: fade.running
    readonly property real progress: holder.opacity

    implicitWidth: holder.width
    implicitHeight: holder.height

    Item {
        id: holder

        // As big as its content (so it scales about the content's centre), and the content is
        // not asked to fill anything.
        width: childrenRect.x + childrenRect.width
        height: childrenRect.y + childrenRect.height
        opacity: 0
    }

    NumberAnimation {
        id: fade

        target: holder
        property: "opacity"
        from: 0
        to: 1
        duration: root.duration
    }

    Component.onCompleted: fade.start()
}
