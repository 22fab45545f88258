// The app bar of a page: the theme's bar with the title and, whenever there is somewhere to go
// back to, a back button in front of it. Escape and the mouse's back button do the same while
// the page is the one shown; a page whose Escape means something else turns Escape off.
//   header: PageAppBar { title: "Videos"; showBack: page.StackView.index > 0 }
import QtQuick
import QtQuick.Controls
import Quorvel

ThemedAppBar {
    id: bar

    property bool showBack: false
    property bool escapeGoesBack: true
    // The page that wears the bar is shown, not covered by another or on its way out.
    readonly property bool onTop: bar.parent !== null && bar.parent.StackView.status === StackView.Active

    leftPadding: showBack ? 60 : 16

    function goBack() {
        Navigator.pop()
    }

    // Kept out of the bar's action row, which stands after the title.
    property Item backButton: ToolButton {
        id: back

        objectName: "appBarBackButton"
        parent: bar
        visible: bar.showBack
        x: 4
        anchors.verticalCenter: parent.verticalCenter
        // Tab reaches it; a click does not take the focus from the page.
        focusPolicy: Qt.TabFocus
        onClicked: bar.goBack()
        Accessible.name: "Back"
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()

        FocusRing {
            target: back
            radius: back.height / 2
            offset: -4
        }

        contentItem: MaterialIcon {
            glyph: "arrow_back"
            color: bar.iconColor
        }
    }

    Shortcut {
        sequence: "Escape"
        enabled: bar.escapeGoesBack && bar.showBack && bar.onTop
        onActivated: bar.goBack()
    }

    // Over the whole page, but only the back button of the mouse: every other press goes on to
    // what lies below.
    property Item mouseBack: MouseArea {
        parent: bar.parent
        anchors.fill: parent
        z: 1000
        enabled: bar.showBack && bar.onTop
        acceptedButtons: Qt.BackButton
        onClicked: bar.goBack()
    }
}
