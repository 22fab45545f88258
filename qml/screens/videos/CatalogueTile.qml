// A card of the catalogue: the theme's surface with corners of 15, a slight shadow, and the
// press ripple clipped to the card. Its content goes inside.
//   CatalogueTile { onClicked: ...; CustomText { ... } }
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import Quorvel

AbstractButton {
    id: tile

    default property alias content: holder.data

    hoverEnabled: true
    padding: 0
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    // Inside the card: the grids clip at their edges.
    FocusRing {
        target: tile
        radius: 15
        offset: -3
    }

    // A reader's press is a tap (Qt 6.4 does not click a bare AbstractButton for it).
    Accessible.onPressAction: tile.clicked()

    background: Item {
        // Elevation 1: a blurred rounded rectangle stretched under the card (a nine-patch of
        // assets/images/card-shadow.png, 4 pixels of it outside the card), lowered by a pixel.
        // One image per tile is cheap to build and draws in one batch with the others; a
        // shader effect cost every tile several objects while the grid scrolled.
        BorderImage {
            anchors.fill: parent
            anchors.leftMargin: -4
            anchors.rightMargin: -4
            anchors.topMargin: -3
            anchors.bottomMargin: -5
            border { left: 20; top: 20; right: 20; bottom: 20 }
            source: "qrc:/Quorvel/assets/images/card-shadow.png"
            opacity: AppColors.isDark ? 0.8 : 0.35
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
