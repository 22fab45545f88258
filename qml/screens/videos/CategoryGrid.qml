// The tiles of a category list: one per name, `columns` across, 10 pixels apart, each tile
// 1.5 times as wide as high, no outer padding. Each cell carries the gap after its tile, so
// the grid reaches one gap past its right edge.
//   CategoryGrid { columns: 2; names: cubit.categoryNames; onTileTapped: index => ... }
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Quorvel

GridView {
    id: grid

    property int columns: 2
    property var names: []
    readonly property real gap: 10

    signal tileTapped(int index)

    model: names
    cellWidth: Math.floor(width / columns)
    cellHeight: (cellWidth - gap) / 1.5 + gap
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    ScrollBar.vertical: ScrollBar {
        Accessible.name: "Categories"
    }

    TileGridFocus {
        id: tileKeys
        grid: grid
    }

    delegate: Item {
        id: cell

        required property int index
        required property string modelData
        readonly property Item tile: tile

        width: grid.cellWidth
        height: grid.cellHeight

        CatalogueTile {
            id: tile

            objectName: "categoryTile" + cell.index
            width: parent.width - grid.gap
            height: parent.height - grid.gap
            focusPolicy: tileKeys.policyFor(cell.index)
            onClicked: grid.tileTapped(cell.index)
            Accessible.name: cell.modelData
            onActiveFocusChanged: if (activeFocus) tileKeys.focused(cell.index)

            Column {
                anchors.centerIn: parent
                width: parent.width

                Item {
                    width: 1
                    height: 10
                }
                CustomText {
                    width: parent.width
                    leftPadding: 8
                    rightPadding: 8
                    text: cell.modelData
                    fontSize: 16
                    fontWeight: 700
                    horizontalAlignment: Text.AlignHCenter
                }
            }
        }
    }
}
