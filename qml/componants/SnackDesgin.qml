// The card of one message: the kind's animation above the text, on the scheme's background,
// centred in the area it fills and 100 px below its centre line.
//   SnackDesgin { anchors.fill: parent; kind: Alerts.failed; message: "No connection" }
import QtQuick
import Qt.labs.lottieqt
import Qt5Compat.GraphicalEffects
import Quorvel

Item {
    id: root

    property int kind: Alerts.success
    property string message
    // The card stays this far inside the area, so a long message wraps.
    readonly property int sideMargin: 16

    Rectangle {
        id: card

        objectName: "snackCard"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: 100
        width: content.width + 16
        height: content.height + 16
        radius: 20
        color: AppColors.background
        layer.enabled: true
        layer.effect: DropShadow {
            verticalOffset: 2
            radius: 12
            samples: 25
            color: "#55000000"
        }

        Column {
            id: content

            anchors.centerIn: parent

            // The player exists only while the card is shown: left under the faded-out card it
            // would go on drawing its frames, and the window with it, for good. A new message
            // fades in from nothing, so each one's animation starts from its first frame.
            Loader {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 150
                height: 150
                active: root.visible
                // Qt 6.4 will not make a bound component in a Loader's context, so the ids are
                // read across the component's edge, which qmllint takes for unqualified access.
                // qmllint disable unqualified
                sourceComponent: LottieAnimation {
                    objectName: "snackAnimation"
                    source: Alerts.animationFor(root.kind)
                    loops: LottieAnimation.Infinite
                    autoPlay: true
                }
                // qmllint enable unqualified
            }
            Item {
                width: 1
                height: 0
            }
            CustomText {
                objectName: "snackMessage"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, root.width - 2 * root.sideMargin - 16)
                padding: 8
                kind: TextStyleEnum.title
                horizontalAlignment: Text.AlignHCenter
                // A card, not a page: a long failure text ends in "…" after a few lines.
                maximumLineCount: 4
                elide: Text.ElideRight
                text: root.message
            }
        }
    }
}
