// One row of the settings list: an optional leading icon, a bold title, an optional subtitle
// and an optional control at the end.
//   SettingTile { title: "Logout"; titleSize: 18; leadingGlyph: "logout"; onClicked: ... }
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

ItemDelegate {
    id: tile

    property string title
    property int titleSize: 0
    property string subtitle
    property string leadingGlyph
    // Whether a click does something: only then does the row light up under the pointer.
    property bool tappable: true
    default property alias trailing: trailingSlot.data

    leftPadding: 16
    rightPadding: 16
    topPadding: 8
    bottomPadding: 8
    implicitHeight: Math.max(subtitle !== "" ? 72 : 56, implicitContentHeight + topPadding
                             + bottomPadding)
    // Tab reaches a row that does something; a click leaves the focus where it was.
    focusPolicy: tappable ? Qt.TabFocus : Qt.NoFocus
    hoverEnabled: tappable
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    FocusRing {
        target: tile
        offset: -3
    }

    // A row that does nothing is left out: the reader finds its texts and its control in its
    // place.
    Accessible.ignored: !tappable
    Accessible.name: title
    Accessible.description: subtitle
    Accessible.onPressAction: clicked()

    background: Rectangle {
        color: AppColors.brightnessColor
        opacity: !tile.tappable ? 0 : tile.down ? 0.1 : tile.hovered ? 0.04 : 0
    }

    contentItem: RowLayout {
        spacing: 16

        MaterialIcon {
            visible: tile.leadingGlyph !== ""
            Layout.preferredWidth: 40
            glyph: tile.leadingGlyph
            color: AppColors.onSurfaceVariant
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            CustomText {
                Layout.fillWidth: true
                text: tile.title
                fontSize: tile.titleSize
                fontWeight: 700
            }
            CustomText {
                visible: tile.subtitle !== ""
                Layout.fillWidth: true
                text: tile.subtitle
                color: AppColors.onSurfaceVariant
            }
        }
        Item {
            id: trailingSlot

            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
        }
    }
}
