import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quorvel

ApplicationWindow {
    id: window

    title: "Quorvel"
    width: 1100
    height: 760
    minimumWidth: 320
    minimumHeight: 480
    visible: true

    // The Material style's colours follow the current scheme; a change of brightness or accent
    // fades the themed colours over 700 ms.
    Material.theme: AppColors.isDark ? Material.Dark : Material.Light
    Material.accent: themeColors.primary
    Material.primary: themeColors.primary
    Material.background: themeColors.background
    Material.foreground: themeColors.foreground
    font.family: AppFonts.text

    QtObject {
        id: themeColors
        property color primary: AppColors.primary
        property color background: AppColors.background
        property color foreground: AppColors.onBackground
        Behavior on primary { ThemeColorAnimation {} }
        Behavior on background { ThemeColorAnimation {} }
        Behavior on foreground { ThemeColorAnimation {} }
    }

    ResponsiveWrapper {
        anchors.fill: parent

        RouteHost {
            objectName: "routeHost"
            anchors.fill: parent
        }
    }

    // Dialogs and the loading overlay, and above them the messages (Alerts, MyLoading).
    DialogHost {}
    ToastHost {}
    // Says to a screen reader what changes by itself (Announcer).
    AnnouncementRegion {
        objectName: "announcements"
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
    }
    KeyboardMapShortcut {}

    // Built only when there is something to tell, and gone once closed. Made from its address,
    // so that the dialog and its imports (layouts, dialog buttons) wait for news that most runs
    // never bring instead of being compiled before the first frame.
    Connections {
        target: UpdateChecker
        // What the first check found before this window was there.
        Component.onCompleted: UpdateChecker.tellHeldNews()
        function onUpdateAvailable(version, downloadUrl) {
            Qt.createComponent("app/UpdateAvailableDialog.qml").createObject(
                window.contentItem, { version: version, downloadUrl: downloadUrl })
        }
    }
}
