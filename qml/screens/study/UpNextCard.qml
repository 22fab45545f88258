// Over the picture's lower right corner, clear of the controls' bars: the next lesson of the
// grid, the countdown to it and Cancel. It moves with the picture into fullscreen. It takes no
// keys: the player's stay with the controls, and Escape cancels while the card shows.
//   UpNextCard { parent: pictureItem; upNext: theUpNext }
import QtQuick
import QtQuick.Controls
import Quorvel

Popup {
    id: card

    required property UpNext upNext

    objectName: "upNextCard"
    visible: card.upNext.shown
    x: parent.width - width - 16
    // Above the bottom bar and the seek bar (56 + 36) with a margin.
    y: parent.height - height - 108
    width: Math.min(320, parent.width - 32)
    padding: 12
    modal: false
    focus: false
    closePolicy: Popup.NoAutoClose

    background: Rectangle {
        radius: 12
        color: AppColors.surface
        border.color: AppColors.outline
    }

    contentItem: Column {
        spacing: 4

        Label {
            objectName: "upNextCountdown"
            text: "Up next in " + card.upNext.secondsLeft + " s"
            color: AppColors.onSurfaceVariant
            font.pixelSize: 14
        }

        Label {
            objectName: "upNextTitle"
            width: parent.width
            text: card.upNext.nextTitle
            color: AppColors.onSurface
            font.pixelSize: 16
            font.bold: true
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }

        Button {
            objectName: "upNextCancel"
            anchors.right: parent.right
            text: "Cancel"
            flat: true
            font.capitalization: Font.MixedCase
            focusPolicy: Qt.NoFocus
            onClicked: card.upNext.cancel()
        }
    }

    Shortcut {
        sequence: "Escape"
        enabled: card.upNext.shown
        onActivated: card.upNext.cancel()
    }
}
