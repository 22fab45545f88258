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
        anchors.fill: parent
        tabs: layout.tabs
        pages: [profilePage, cataloguePage, settingPage]
    }

    footer: CustomBottomNavBar {
        objectName: "bottomNavBar"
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
