// The card of the theme: the scheme's surface (with the elevation overlay of a dark scheme),
// elevation 1, corners of radius 15.
//   ThemedCard { width: 200; CustomText { text: "..." } }
import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Quorvel

Pane {
    id: card

    padding: 12

    background: Rectangle {
        radius: 15
        color: AppColors.cardColor
        Behavior on color { ThemeColorAnimation {} }
        layer.enabled: true
        layer.effect: DropShadow {
            verticalOffset: 1
            radius: 3
            samples: 7
            color: "#40000000"
        }
    }
}
