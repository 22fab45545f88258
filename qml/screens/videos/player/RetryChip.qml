// The offer to load a lesson again whose media stopped short of their end: a small chip beside
// the resume chip, in the picture's top left corner. A click loads the rendition again and goes
// on from where the picture stopped.
import QtQuick
import QtQuick.Controls
import Quorvel

Button {
    id: chip

    required property PlaybackRetry retry

    objectName: "retryChip"
    visible: chip.retry.shown
    text: chip.retry.label
    flat: false
    font.pixelSize: 14
    // The offer reads as written, not in the buttons' capitals.
    font.capitalization: Font.MixedCase
    onClicked: chip.retry.retry()
}
