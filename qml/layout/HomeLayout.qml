// The signed-in student's main page: the three tabs, switched only by the bottom bar. Every
// home layout brings its own tab switcher, so each one opens on the catalogue.
import QtQuick
import QtQuick.Controls
import Quorvel

Page {
    id: layout

    readonly property TabSwitcher tabs: HomeLayoutCubit.newTabController(layout)

    objectName: "HomeLayout"
    // Named as its top reads, for the reader to say where the student is.
    Accessible.name: "Quorvel"

    StackView.onActivated: HomeLayoutCubit.layoutSettled()

    background: Rectangle {
        color: AppColors.background
    }

    HomeTabView {
        objectName: "homeTabView"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: bar.top
        tabs: layout.tabs
        pages: [profilePage, cataloguePage, settingPage]
    }

    // In the page's content after the tabs, not its footer (which a page lists before its
    // content): Tab follows the order of the items, so it reaches the bar after the tab shown,
    // as the bar stands below it.
    CustomBottomNavBar {
        id: bar
        objectName: "bottomNavBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        cubit: HomeLayoutCubit
    }

    Component {
        id: profilePage
        ProfileScreen {}
    }
    Component {
        id: cataloguePage
        VideoCategoryScreen {}
    }
    Component {
        id: settingPage
        SettingScreen {}
    }
}
