import QtQuick
import QtTest
import Quorvel

// The raised button: label style, padding, shape, colours and its press action.
Item {
    id: page
    width: 400
    height: 300

    DefaultButton {
        id: button
        x: 50
        y: 50
        width: 200
        label: "Login"
    }

    SignalSpy {
        id: pressSpy
        target: button
        signalName: "pressAction"
    }

    TestCase {
        name: "DefaultButton"
        when: windowShown

        function test_look() {
            const label = findChild(button, "buttonLabel")
            compare(label.text, "Login")
            compare(label.font.pixelSize, 19)
            compare(label.font.weight, 700)
            verify(Qt.colorEqual(label.color, "white"))
            compare(button.leftPadding, 15)
            compare(button.rightPadding, 15)
            compare(button.topPadding, 10)
            compare(button.bottomPadding, 10)
            compare(button.width, 200)
            verify(Qt.colorEqual(button.background.color, AppColors.primary))
            compare(button.background.radius, button.height / 2)
            // The label sits in the middle of the caller's width.
            const centre = label.mapToItem(button, label.width / 2, 0).x
            verify(Math.abs(centre - (button.width + 5) / 2) <= 1)
        }

        function test_pressRunsTheAction() {
            pressSpy.clear()
            mouseClick(button)
            compare(pressSpy.count, 1)
        }
    }
}
