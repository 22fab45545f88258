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

    // Plays the animation from its first frame, for a new message.
    function restartAnimation() {
        animation.gotoAndPlay(0)
    }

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

            LottieAnimation {
                id: animation
                objectName: "snackAnimation"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 150
                height: 150
                source: Alerts.animationFor(root.kind)
                loops: LottieAnimation.Infinite
                autoPlay: true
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
