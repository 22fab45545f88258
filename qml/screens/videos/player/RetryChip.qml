// The offer to load a lesson again whose media stopped short of their end: a chip beside the
// resume chip, in the picture's lower left corner above the controls' bars, in the same look. A click loads the rendition again and goes
// on from where the picture stopped.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quorvel

Button {
    id: chip

    required property PlaybackRetry retry

    objectName: "retryChip"
    visible: chip.retry.shown
    text: chip.retry.label
    flat: false
    font.pixelSize: 16
    font.weight: Font.DemiBold
    Material.background: AppColors.surface
    Material.foreground: AppColors.onSurface
    Material.elevation: 6
    // The offer reads as written, not in the buttons' capitals.
    font.capitalization: Font.MixedCase
    onClicked: chip.retry.retry()
}
