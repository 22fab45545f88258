// What the keyboard does in a grid of tiles: Tab enters the grid at its current tile and the
// next Tab leaves it; the arrows move to the tile beside, which takes the focus, and the grid
// scrolls to show it. A tile the mouse focuses becomes the current one.
//   GridView {
//       id: grid
//       TileGridFocus { id: tileKeys; grid: grid }
//       delegate: Item {
//           readonly property Item tile: theTile
//           CatalogueTile {
//               id: theTile
//               focusPolicy: tileKeys.policyFor(index)
//               onActiveFocusChanged: if (activeFocus) tileKeys.focused(index)
//           }
//       }
//   }
import QtQuick

QtObject {
    id: keys

    required property GridView grid

    // Only the current tile is a stop of Tab.
    function policyFor(index) {
        return index === grid.currentIndex ? Qt.StrongFocus : Qt.ClickFocus
    }

    function focused(index) {
        grid.currentIndex = index
        grid.positionViewAtIndex(index, GridView.Contain)
    }

    // The arrows move the current index (the grid's own key handling); the focus follows it
    // while it is in the grid.
    property Connections follow: Connections {
        target: keys.grid

        function onCurrentIndexChanged() {
            const grid = keys.grid
            if (!grid.activeFocus || grid.currentIndex < 0)
                return
            grid.positionViewAtIndex(grid.currentIndex, GridView.Contain)
            const cell = grid.itemAtIndex(grid.currentIndex)
            // The delegate's own property, which qmllint cannot know of on a bare item.
            const tile = cell ? cell.tile : null // qmllint disable
            if (tile && !tile.activeFocus)
                tile.forceActiveFocus()
        }
    }
}
