// A frosted-glass panel 350 wide, of the given height, with rounded corners (radius 20).
//   GlassContainer {
//       height: 500
//       backdrop: backgroundImage   // what lies behind the panel; a sibling behind it, not an ancestor
//       ColumnLayout { ... }        // the one child, placed at the bottom centre
//   }
// The backdrop is blurred with a Gaussian of sigma 40 under a faint white diagonal gradient.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Qt5Compat.GraphicalEffects

Item {
    id: root

    property Item backdrop: null
    default property Item child

    // The blur runs on a quarter-size copy of the backdrop, which is much cheaper and looks the
    // same: sigma 10 there is sigma 40 at full size.
    readonly property int downscale: 4
    readonly property real sigma: blur.deviation * downscale

    width: 350
    implicitWidth: 350
    implicitHeight: 300

    onChildChanged: {
        if (!child)
            return
        child.parent = front
        child.anchors.bottom = front.bottom
        child.anchors.horizontalCenter = front.horizontalCenter
    }

    function updateBackdropRect() {
        if (!backdrop)
            return
        const r = backdrop.mapFromItem(root, 0, 0, width, height)
        if (r.x !== behind.sourceRect.x || r.y !== behind.sourceRect.y
                || r.width !== behind.sourceRect.width || r.height !== behind.sourceRect.height)
            behind.sourceRect = r
    }

    onWidthChanged: updateBackdropRect()
    onHeightChanged: updateBackdropRect()
    onBackdropChanged: updateBackdropRect()
    Component.onCompleted: updateBackdropRect()

    // Scrolling or moving anything above the panel moves it over its backdrop without touching
    // its own properties; checking once per frame follows every such move.
    Connections {
        target: root.Window.window
        function onAfterAnimating() {
            root.updateBackdropRect()
        }
    }

    Item {
        id: glass

        anchors.fill: parent
        layer.enabled: true
        layer.effect: OpacityMask {
            maskSource: Rectangle {
                width: glass.width
                height: glass.height
                radius: 20
            }
        }

        ShaderEffectSource {
            id: behind

            visible: false
            width: Math.ceil(root.width / root.downscale)
            height: Math.ceil(root.height / root.downscale)
            textureSize.width: width
            textureSize.height: height
            sourceItem: root.backdrop
        }

        GaussianBlur {
            id: blur

            objectName: "glassBlur"
            visible: root.backdrop !== null
            width: behind.width
            height: behind.height
            transformOrigin: Item.TopLeft
            scale: root.downscale
            source: behind
            deviation: 10
            radius: 20
            samples: 41
        }

        LinearGradient {
            anchors.fill: parent
            start: Qt.point(0, 0)
            end: Qt.point(width, height)
            gradient: Gradient {
                GradientStop {
                    position: 0.1
                    color: Qt.rgba(1, 1, 1, 0.1)
                }
                GradientStop {
                    position: 1.0
                    color: Qt.rgba(1, 1, 1, 0.05)
                }
            }
        }

        Item {
            id: front
            anchors.fill: parent
        }
    }
}
