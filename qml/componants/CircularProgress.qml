// An endless circular progress arc in the accent colour:
//   CircularProgress { strokeWidth: 4 }
import QtQuick
import QtQuick.Shapes
import Quorvel

Item {
    id: root

    property real strokeWidth: 4
    property color color: AppColors.primary
    property real sweep: 30

    implicitWidth: 36
    implicitHeight: 36

    Shape {
        anchors.fill: parent
        layer.enabled: true
        layer.samples: 4

        ShapePath {
            strokeColor: root.color
            strokeWidth: root.strokeWidth
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap

            PathAngleArc {
                centerX: root.width / 2
                centerY: root.height / 2
                radiusX: (root.width - root.strokeWidth) / 2
                radiusY: (root.height - root.strokeWidth) / 2
                startAngle: -90
                sweepAngle: root.sweep
            }
        }
    }

    RotationAnimator on rotation {
        from: 0
        to: 360
        duration: 1400
        loops: Animation.Infinite
        running: root.visible
    }

    SequentialAnimation on sweep {
        loops: Animation.Infinite
        running: root.visible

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
