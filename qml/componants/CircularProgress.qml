// An endless circular progress arc in the accent colour:
//   CircularProgress { strokeWidth: 4 }
// It turns only while `running`, by default while visible; an owner that can move it out of
// sight without hiding it (a list's footer scrolled away) binds `running` to what is on screen.
import QtQuick
import Quorvel

Item {
    id: root

    property real strokeWidth: 4
    property color color: AppColors.primary
    // Set by the looping animation below (30° to 270° and back).
    property real sweep
    property bool running: visible

    implicitWidth: 36
    implicitHeight: 36

    onSweepChanged: arc.requestPaint()
    onColorChanged: arc.requestPaint()

    Canvas {
        id: arc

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
                    start, start + root.sweep * Math.PI / 180, false)
            ctx.stroke()
        }
    }

    RotationAnimator on rotation {
        from: 0
        to: 360
        duration: 1400
        loops: Animation.Infinite
        running: root.running
    }

    SequentialAnimation on sweep {
        loops: Animation.Infinite
        running: root.running

        NumberAnimation {
            from: 30
            to: 270
            duration: 700
            easing.type: Easing.InOutQuad
        }
        NumberAnimation {
            from: 270
            to: 30
            duration: 700
            easing.type: Easing.InOutQuad
        }
    }
}
