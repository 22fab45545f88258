// An endless circular progress arc in the accent colour:
//   CircularProgress { strokeWidth: 4 }
// It turns only while `running`, by default while visible; an owner that can move it out of
// sight without hiding it (a list's footer scrolled away) binds `running` to what is on screen.
//
// The arc is painted once and turned in steps by a timer, not by an animation: every frame is a
// redraw of the whole window, and with no vertical sync to wait for (software rendering on a
// virtual display) a running animation has the window redraw as fast as it can, some 200 times
// a second. Turned by the timer the window draws `stepsPerSecond` frames a second.
import QtQuick
import Quorvel

Item {
    id: root

    property real strokeWidth: 4
    property color color: AppColors.primary
    property bool running: visible

    // Each step is a frame of the whole window.
    readonly property int stepsPerSecond: 10
    // A turn in 1.2 s.
    readonly property real stepAngle: 30
    readonly property real sweepAngle: 270

    implicitWidth: 36
    implicitHeight: 36

    onColorChanged: arc.requestPaint()
    onStrokeWidthChanged: arc.requestPaint()

    Canvas {
        id: arc

        objectName: "circularProgressArc"
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.lineWidth = root.strokeWidth
            ctx.strokeStyle = root.color
            ctx.lineCap = "butt"
            ctx.beginPath()
            const start = -Math.PI / 2
            ctx.arc(width / 2, height / 2, (Math.min(width, height) - root.strokeWidth) / 2,
                    start, start + root.sweepAngle * Math.PI / 180, false)
            ctx.stroke()
        }
    }

    Timer {
        interval: 1000 / root.stepsPerSecond
        repeat: true
        running: root.running
        onTriggered: arc.rotation = (arc.rotation + root.stepAngle) % 360
    }
}
