import QtQuick
import QtTest
import Quorvel

// The frosted panel: fixed size, bottom-centred child, blur of what is behind, rounded clip.
Item {
    id: page
    width: 600
    height: 500

    Rectangle {
        id: backdrop
        anchors.fill: parent
        // Sharp stripes: after a strong blur they melt into one even grey.
        Row {
            Repeater {
                model: 60
                Rectangle {
                    width: 10
                    height: 500
                    color: index % 2 ? "black" : "white"
                }
            }
        }
    }

    GlassContainer {
        id: glass
        x: 100
        y: 40
        height: 400
        backdrop: backdrop

        Rectangle {
            objectName: "glassChild"
            width: 100
            height: 40
            color: "red"
        }
    }

    Component {
        id: tallGlass
        GlassContainer {
            height: 850
        }
    }

    TestCase {
        name: "GlassContainer"
        when: windowShown

        function test_sizeAndChildPlacement() {
            compare(glass.width, 350)
            compare(glass.height, 400)
            const child = findChild(glass, "glassChild")
            const at = child.mapToItem(glass, 0, 0)
            compare(at.x, (350 - 100) / 2)
            compare(at.y, 400 - 40)
        }

        function test_keepsItsHeightInAShorterWindow() {
            const tall = createTemporaryObject(tallGlass, page)
            compare(tall.height, 850)
            compare(tall.width, 350)
        }

        function test_blursWhatIsBehind() {
            compare(glass.sigma, 40)
            waitForRendering(glass)
            const image = grabImage(glass)
            // Away from the edges, the black and white stripes have melted into grey.
            for (let x = 100; x <= 250; x += 7) {
                const p = image.pixel(x, 200)
                verify(p.r > 0.25 && p.r < 0.85, "pixel " + x + " is " + p)
            }
        }

        function test_cornersAreClipped() {
            waitForRendering(glass)
            const panel = grabImage(glass)
            // Corner pixels lie outside the radius-20 rounding: there the sharp white stripes
            // under the corners show, not the grey of the blur.
            for (const p of [[1, 1], [348, 1], [1, 398], [348, 398]])
                verify(Qt.colorEqual(panel.pixel(p[0], p[1]), "white"), "corner " + p + " is " + panel.pixel(p[0], p[1]))
            verify(!Qt.colorEqual(panel.pixel(175, 200), "white"))
        }
    }
}
