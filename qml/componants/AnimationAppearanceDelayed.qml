// Shows nothing (an empty box of size 0) for `delay` ms after it is inserted, then rises its
// content 100 px into place while fading it in (300 ms, ease-in-out). Plays once.
//   AnimationAppearanceDelayed { delay: 150; CustomText { text: "Forgot password?" } }
// Taken out of the scene before the delay is over, it abandons the wait and never shows.
import QtQuick

Item {
    id: root

    property int delay: 0
    default property alias content: holder.data
    readonly property bool started: holder.started
    readonly property bool running: rise.running
    readonly property real progress: holder.progress

    implicitWidth: started ? holder.width : 0
    implicitHeight: started ? holder.height : 0

    Item {
        id: holder

        property bool started: false
        property real progress: 0

        // As big as its content (so it scales about the content's centre), and the content is
        // not asked to fill anything.
        width: childrenRect.x + childrenRect.width
        height: childrenRect.y + childrenRect.height
        visible: started
        opacity: progress
        transform: Translate {
            y: 100 * (1 - holder.progress)
        }
    }

    Timer {
        id: wait

        interval: root.delay
        onTriggered: {
            holder.started = true
            rise.start()
        }
    }

    NumberAnimation {
        id: rise

        target: holder
        property: "progress"
        from: 0
        to: 1
        duration: 300
        easing.type: Easing.Bezier
        easing.bezierCurve: [0.42, 0.0, 0.58, 1.0, 1.0, 1.0]
    }

    Component.onCompleted: wait.start()
    onParentChanged: {
        if (!parent)
            wait.stop()
    }
}
