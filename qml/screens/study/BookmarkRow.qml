// One bookmarked lesson: its poster and title; a click or Enter opens it, the bin (or Delete)
// takes the bookmark away.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

ItemDelegate {
    id: row

    required property int index
    required property string title
    required property string poster

    signal openAsked(int index)
    signal removeAsked(int index)

    objectName: "bookmarkRow"
    Accessible.name: row.title
    focus: row.ListView.isCurrentItem
    highlighted: row.ListView.isCurrentItem && row.ListView.view.activeFocus
    onClicked: row.openAsked(row.index)
    Keys.onReturnPressed: row.openAsked(row.index)
    Keys.onEnterPressed: row.openAsked(row.index)
    Keys.onDeletePressed: row.removeAsked(row.index)

    contentItem: RowLayout {
        spacing: 12

        Image {
            Layout.preferredWidth: 96
            Layout.preferredHeight: 54
            source: row.poster
            asynchronous: true
            fillMode: Image.PreserveAspectFit
            sourceSize.width: 192
        }

        Label {
            Layout.fillWidth: true
            text: row.title
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: AppColors.onSurface
        }

        ToolButton {
            objectName: "bookmarkRemoveButton"
            focusPolicy: Qt.NoFocus
            Accessible.name: "Remove bookmark"
            onClicked: row.removeAsked(row.index)
            contentItem: MaterialIcon {
                glyph: "delete"
                size: 20
                color: AppColors.onSurfaceVariant
            }
        }
    }
}
