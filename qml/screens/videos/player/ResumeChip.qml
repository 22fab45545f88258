// The offer to go on where the student left the lesson: a chip in the picture's lower left
// corner, just above the controls' bars, in the picture's own colours inverted to the surface's
// so that it reads over any frame. A click seeks there; otherwise it just goes.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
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
    font.pixelSize: 16
    font.weight: Font.DemiBold
    Material.background: AppColors.surface
    Material.foreground: AppColors.onSurface
    Material.elevation: 6
    // The offer reads as written, not in the buttons' capitals.
    font.capitalization: Font.MixedCase
    onClicked: chip.offer.accept()
}
