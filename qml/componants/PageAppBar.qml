// The app bar of the catalogue screens: the theme's bar with the title, and a back button in
// front of it whenever a page lies below the screen.
//   header: CatalogueAppBar { title: "Videos"; showBack: page.StackView.index > 0 }
import QtQuick
import QtQuick.Controls
import Quorvel

ThemedAppBar {
    id: bar

    property bool showBack: false

    leftPadding: showBack ? 60 : 16

    // Kept out of the bar's action row, which stands after the title.
    property Item backButton: ToolButton {
        objectName: "catalogueBackButton"
        parent: bar
        visible: bar.showBack
        x: 4
        anchors.verticalCenter: parent.verticalCenter
        onClicked: Navigator.pop()

        contentItem: MaterialIcon {
            glyph: "\ue5c4"
            color: bar.iconColor
        }
    }
}
