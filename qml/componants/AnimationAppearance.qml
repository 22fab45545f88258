// Scales its content from 0 to full size about its centre, ease-in-out, once when first shown.
//   AnimationAppearance { duration: 500; GlassContainer { ... } }
// Size: that of its content. Changing `duration` or the content later does not replay it.
import QtQuick
import Quorvel

AnimationAppearanceBase {
    id: root

    duration: 500
    easeInOut: true
    box.scale: root.progress
}
