// The app bar of the theme: the page background, no elevation, a bold 20-pixel title and icons
// in black on a light scheme, white on a dark one. Action items go to the right of the title.
//   ThemedAppBar { title: "Settings"; MaterialIcon { glyph: "arrow_back"; color: parent.iconColor } }
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvel

ToolBar {
    id: bar

    property string title
    property bool centerTitle: false
    readonly property color iconColor: AppColors.brightnessColor
    default property alias actions: actionRow.data

    Material.elevation: 0
    leftPadding: 16
    rightPadding: 16

    background: Rectangle {
        implicitHeight: 56
        color: AppColors.background
        Behavior on color { ThemeColorAnimation {} }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 12

        Label {
            objectName: "appBarTitle"
            Layout.fillWidth: true
            text: bar.title
            elide: Text.ElideRight
            horizontalAlignment: bar.centerTitle ? Text.AlignHCenter : Text.AlignLeft
            color: AppColors.brightnessColor
            font.pixelSize: 20
            font.weight: 700
            Behavior on color { ThemeColorAnimation {} }
        }
        Row {
            id: actionRow
            spacing: 8
        }
    }
}
