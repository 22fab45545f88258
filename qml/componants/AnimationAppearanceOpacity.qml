// Fades its content in from fully transparent, linearly over `duration` ms, once when first shown.
//   AnimationAppearanceOpacity { duration: 1000; Image { source: logo } }
import QtQuick
import Quorvel

AnimationAppearanceBase {
    id: root

    duration: 1000
    box.opacity: root.progress
}
