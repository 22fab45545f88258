// A card of the catalogue: the theme's surface with corners of 15, a slight shadow, and the
// press ripple clipped to the card. Its content goes inside.
//   CatalogueTile { onClicked: ...; CustomText { ... } }
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import Qt5Compat.GraphicalEffects
import Quorvel

AbstractButton {
    id: tile

    default property alias content: holder.data

    hoverEnabled: true
    padding: 0

    background: Item {
        // Elevation 1: a soft shadow drawn by a shader, not a layer, which would cost an
        // offscreen pass for every tile on screen while the grid scrolls.
        RectangularGlow {
            anchors.fill: parent
            anchors.topMargin: 1
            anchors.bottomMargin: -1
            glowRadius: 3
            spread: 0.1
            cornerRadius: 15 + glowRadius
            color: AppColors.isDark ? "#80000000" : "#38000000"
        }
        Rectangle {
            id: face
            anchors.fill: parent
            radius: 15
            color: AppColors.cardColor
            Behavior on color { ThemeColorAnimation {} }
        }
        Ripple {
            anchors.fill: parent
            clipRadius: 15
            pressed: tile.pressed
            anchor: tile
            active: tile.down || tile.visualFocus || tile.hovered
            color: tile.Material.rippleColor
        }
    }

    contentItem: Item {
        id: holder
    }
}
