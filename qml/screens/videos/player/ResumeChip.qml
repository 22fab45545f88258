// The offer to go on where the student left the lesson: a small chip in the picture's top left
// corner, where the controls' bars never reach. A click seeks there; otherwise it just goes.
import QtQuick
import QtQuick.Controls
import Quorvel

Button {
    id: chip

    required property ResumeOffer offer

    objectName: "resumeChip"
    // The keys belong to the player's controls: focused, the hidden chip would keep them.
    focusPolicy: Qt.NoFocus
    visible: chip.offer.shown
    text: chip.offer.label
    flat: false
    font.pixelSize: 14
    // The offer reads as written, not in the buttons' capitals.
    font.capitalization: Font.MixedCase
    onClicked: chip.offer.accept()
}
