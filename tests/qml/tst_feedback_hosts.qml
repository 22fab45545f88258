import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Quorvel

// The toast host and the dialog host in a real window: messages, modal dialogs and the
// loading overlay, and how they stack and take (or pass on) clicks.
Item {
    id: page
    width: 700
    height: 700

    Button {
        id: pageButton
        anchors.fill: parent
        text: "page"
    }

    DialogHost {
        id: dialogHost
    }
    ToastHost {
        id: toastHost
    }

    SignalSpy {
        id: pageClicks
        target: pageButton
        signalName: "clicked"
    }

    Component {
        id: plainContent
        Rectangle {
            implicitWidth: 240
            implicitHeight: 120
            color: "transparent"
        }
    }

    Component {
        id: closingContent
        Button {
            objectName: "closeWithResult"
            property var dialog
            text: "OK"
            onClicked: dialog.close("confirmed")
        }
    }

    Component {
        id: hugeContent
        Item {
            implicitWidth: 5000
            implicitHeight: 5000
        }
    }

    TestCase {
        id: test
        name: "FeedbackHosts"
        when: windowShown

        readonly property Item overlayLayer: page.Overlay.overlay
        readonly property var loading: findChild(dialogHost, "loadingOverlay")

        function init() {
            Alerts.snackDuration = 600
        }

        function cleanup() {
            MyLoading.dismis()
            for (const popup of openDialogs())
                popup.close()
            tryVerify(() => openDialogs().length === 0)
            tryCompare(loading, "visible", false)
            // Let a message go before the next test.
            Alerts.snackDuration = 1
            Alerts.snack(Alerts.success, "")
            tryCompare(Alerts, "snackShown", false)
            tryCompare(snack(), "visible", false)
            Alerts.snackDuration = 2000
            pageClicks.clear()
        }

        // The message card is built with the first message.
        function snack() {
            return findChild(overlayLayer, "snack")
        }

        function openDialogs() {
            return dialogHost.openDialogs
        }

        function waitForSnack(message) {
            tryCompare(snack(), "opacity", 1)
            compare(findChild(snack(), "snackMessage").text, message)
        }

        // How long each message lives is the unit test's, with a timer it moves itself.
        function test_newerSnackReplacesTheShownOne() {
            Alerts.snack(Alerts.failed, "first")
            waitForSnack("first")
            Alerts.snack(Alerts.success, "second")
            // The newest message is the one on screen, at once.
            compare(findChild(snack(), "snackMessage").text, "second")
            tryCompare(Alerts, "snackShown", false, 5000)
            tryCompare(snack(), "visible", false, 2000)
        }

        function test_snackCard() {
            Alerts.snack(Alerts.success, "Saved")
            waitForSnack("Saved")
            const card = findChild(snack(), "snackCard")
            const animation = findChild(snack(), "snackAnimation")
            compare(String(animation.source), "qrc:/Quorvel/assets/json/success.json")
            compare(animation.width, 150)
            compare(animation.height, 150)
            compare(card.radius, 20)
            verify(Qt.colorEqual(card.color, AppColors.background))
            const text = findChild(snack(), "snackMessage")
            compare(text.font.pixelSize, 22)
            const centre = card.mapToItem(page, card.width / 2, card.height / 2)
            compare(Math.round(centre.x), page.width / 2)
            compare(Math.round(centre.y), page.height / 2 + 100)
            Alerts.snack(Alerts.failed, "Failed")
            // The card fades in again from nothing, with a new player (the old one goes with the
            // next turn of the event loop).
            tryVerify(() => {
                const player = findChild(snack(), "snackAnimation")
                return player !== null
                       && String(player.source) === "qrc:/Quorvel/assets/json/error.json"
            })
        }

        function test_longMessageWrapsInsideTheCard() {
            Alerts.snackDuration = 2000
            Alerts.snack(Alerts.failed, "A message much longer than the window is wide, so that it has to wrap over several lines inside the card")
            waitForSnack(Alerts.snackMessage)
            const card = findChild(snack(), "snackCard")
            const text = findChild(snack(), "snackMessage")
            verify(text.lineCount > 1)
            verify(card.width <= page.width)
            compare(text.effectiveHorizontalAlignment, Text.AlignHCenter)
        }

        // A failure text of 256 KB from a hostile server: what is kept is short, and the card
        // shows a few lines of it ending in "…" instead of laying out the whole of it.
        function test_hugeMessageIsCutToAFewLines() {
            Alerts.snackDuration = 2000
            Alerts.snack(Alerts.failed, "word ".repeat(256 * 1024 / 5))
            tryCompare(snack(), "opacity", 1)
            const card = findChild(snack(), "snackCard")
            const text = findChild(snack(), "snackMessage")
            verify(Alerts.snackMessage.length <= 300)
            verify(Alerts.snackMessage.endsWith("\u2026"))
            verify(text.lineCount <= 4)
            verify(text.truncated)
            verify(card.height < page.height)
        }

        function test_clicksPassThroughTheMessage() {
            Alerts.snackDuration = 2000
            Alerts.snack(Alerts.success, "Saved")
            waitForSnack("Saved")
            const card = findChild(snack(), "snackCard")
            const p = card.mapToItem(page, card.width / 2, card.height / 2)
            mouseClick(page, p.x, p.y)
            compare(pageClicks.count, 1)
            verify(Alerts.snackShown)
        }

        function test_snackAboveTheLoadingOverlayAndStaysWhenItCloses() {
            Alerts.snackDuration = 2000
            MyLoading.show()
            tryCompare(loading, "opened", true)
            Alerts.snack(Alerts.failed, "No connection")
            waitForSnack("No connection")
            const card = findChild(snack(), "snackCard")
            // The card's lower part lies over the dimmed page, below the overlay's own card.
            const p = card.mapToItem(overlayLayer, card.width / 2, card.height - 6)
            const image = grabImage(overlayLayer)
            const pixel = image.pixel(p.x, p.y)
            const expected = AppColors.background
            verify(Math.abs(pixel.r - expected.r) < 0.02 && Math.abs(pixel.g - expected.g) < 0.02
                   && Math.abs(pixel.b - expected.b) < 0.02,
                   "pixel " + pixel + " should be the undimmed card colour " + expected)
            MyLoading.dismis()
            tryCompare(loading, "visible", false)
            verify(Alerts.snackShown)
            compare(snack().opacity, 1)
        }

        function test_showShowDismisLeavesNoOverlay() {
            MyLoading.show()
            MyLoading.show()
            tryCompare(loading, "opened", true)
            MyLoading.dismis()
            tryCompare(loading, "visible", false)
            verify(!MyLoading.isLoadingShown)
        }

        function test_maskClickKeepsTheOverlay() {
            MyLoading.show()
            tryCompare(loading, "opened", true)
            mouseClick(page, 10, 10)
            keyClick(Qt.Key_Escape)
            wait(50)
            verify(loading.visible)
            verify(MyLoading.isLoadingShown)
            compare(pageClicks.count, 0)
        }

        function test_dismisNeverClosesAnotherDialog() {
            const request = Alerts.dialog(plainContent)
            tryCompare(openDialogs()[0], "opened", true)
            MyLoading.dismis()
            wait(50)
            compare(openDialogs().length, 1)
            verify(!request.isClosed)

            MyLoading.show()
            tryCompare(loading, "opened", true)
            MyLoading.dismis()
            tryCompare(loading, "visible", false)
            compare(openDialogs().length, 1)
            verify(!request.isClosed)
        }

        function test_barrierClosesTheDialogAndCompletesItsResult() {
            const request = Alerts.dialog(plainContent)
            let results = []
            request.closed.connect(result => results.push(result))
            const popup = openDialogs()[0]
            tryCompare(popup, "opened", true)
            mouseClick(page, 5, 5)
            tryCompare(results, "length", 1)
            compare(results[0], undefined)
            compare(pageClicks.count, 0)
            tryVerify(() => openDialogs().length === 0)
        }

        function test_contentClosesTheDialogWithAResult() {
            const request = Alerts.dialog(closingContent)
            let results = []
            request.closed.connect(result => results.push(result))
            tryCompare(openDialogs()[0], "opened", true)
            const button = findChild(overlayLayer, "closeWithResult")
            mouseClick(button)
            tryCompare(results, "length", 1)
            compare(results[0], "confirmed")
        }

        function test_navigationClosesTheDialog() {
            const request = Alerts.dialog(plainContent)
            let results = []
            request.closed.connect(result => results.push(result))
            tryCompare(openDialogs()[0], "opened", true)
            Navigator.pushNamed("auth")
            tryCompare(results, "length", 1)
            tryVerify(() => openDialogs().length === 0)
        }

        function test_dialogCard_data() {
            return [
                { tag: "style's dialog colour", colour: undefined },
                { tag: "given colour", colour: "#336699" },
            ]
        }

        function test_dialogCard(data) {
            Alerts.dialog(plainContent, data.colour)
            const popup = openDialogs()[0]
            tryCompare(popup, "opened", true)
            const card = popup.background
            compare(card.radius, 17)
            const expected = data.colour === undefined ? popup.Material.dialogColor : data.colour
            verify(Qt.colorEqual(card.color, expected), card.color + " vs " + expected)
            verify(popup.modal)
            verify(popup.dim)
        }

        function test_dialogInsets() {
            Alerts.dialog(hugeContent)
            const popup = openDialogs()[0]
            tryCompare(popup, "opened", true)
            const at = popup.contentItem.parent.mapToItem(page, 0, 0)
            compare(Math.round(at.x), 30)
            compare(Math.round(at.y), 20)
            compare(Math.round(popup.width), page.width - 60)
            compare(Math.round(popup.height), page.height - 40)
        }
    }
}
