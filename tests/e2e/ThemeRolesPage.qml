// Every colour role of the current scheme, one card each, with the theme's app bar, raised
// button and divider: for screenshots of a scheme and for checking the drawn pixels.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

Rectangle {
    id: page

    objectName: "themeRolesPage"
    anchors.fill: parent
    color: AppColors.background

    ThemedAppBar {
        id: bar
        objectName: "themeRolesAppBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: (AppColors.isDark ? "Dark" : "Light") + " scheme of " + AppColors.primary

        RaisedButton {
            text: "Raised button"
        }
    }

    ThemedDivider {
        id: divider
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: bar.bottom
    }

    Flow {
        anchors.fill: parent
        anchors.topMargin: bar.height + 12
        anchors.margins: 12
        spacing: 8

        Repeater {
            model: AppColors.roleNames()

            ThemedCard {
                id: card

                required property string modelData

                width: 196
                padding: 8

                ColumnLayout {
                    anchors.fill: parent
                    spacing: 4

                    Rectangle {
                        objectName: "swatch_" + card.modelData
                        Layout.fillWidth: true
                        Layout.preferredHeight: 40
                        radius: 6
                        color: AppColors[card.modelData]
                        border.width: 1
                        border.color: AppColors.outline
                    }
                    Text {
                        text: card.modelData
                        color: AppColors.onSurface
                        font.pixelSize: 13
                        font.weight: 700
                    }
                    Text {
                        text: AppColors[card.modelData].toString()
                        color: AppColors.onSurfaceVariant
                        font.pixelSize: 12
                    }
                }
            }
        }
    }
}
