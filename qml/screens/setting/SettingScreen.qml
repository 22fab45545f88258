// The settings tab: appearance (dark mode, accent colour), the account (sign-out, deletion),
// the About dialog and whether a lesson's end goes on to the next. A plain column: a window too
// short for every row cuts off the last.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

Page {
    id: screen

    objectName: "SettingScreen"
    // Named as its top reads, for the reader to say where the student is.
    Accessible.name: "Setting"

    header: ThemedAppBar {
        title: "Setting"
    }
    background: Rectangle {
        color: AppColors.background
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 0

        SettingTile {
            objectName: "darkModeRow"
            Layout.fillWidth: true
            title: "Dark Mode"
            titleSize: 18
            tappable: false

            IosSwitch {
                objectName: "darkModeSwitch"
                Accessible.name: "Dark Mode"
                checked: Utils.appMode === Utils.Dark
                onToggled: SettingsCubit.changeBrightness(checked)
            }
        }
        SettingTile {
            objectName: "appThemeRow"
            Layout.fillWidth: true
            title: "App Theme"
            titleSize: 18
            onClicked: Alerts.dialog(colorDialog, AppColors.background)

            Rectangle {
                objectName: "accentCircle"
                width: 40
                height: 40
                radius: 20
                color: AppColors.primary
            }
        }
        ThemedDivider {
            Layout.fillWidth: true
        }
        SettingTile {
            objectName: "logoutRow"
            Layout.fillWidth: true
            leadingGlyph: "logout"
            title: "Logout"
            titleSize: 18
            onClicked: AuthCubit.logout()
        }
        SettingTile {
            objectName: "deleteAccountRow"
            Layout.fillWidth: true
            visible: AccountEntries.deleteAccountShown
            leadingGlyph: "delete_forever"
            title: "Delete Account"
            titleSize: 18
            onClicked: Alerts.dialog(deleteDialog)
        }
        ThemedDivider {
            Layout.fillWidth: true
        }
        SettingTile {
            objectName: "shareRow"
            Layout.fillWidth: true
            leadingGlyph: "share"
            title: "Share App"
            tappable: false
        }
        ThemedDivider {
            Layout.fillWidth: true
        }
        SettingTile {
            objectName: "versionRow"
            Layout.fillWidth: true
            title: "App Version"
            subtitle: "Click Here to show app version"
            onClicked: Alerts.dialog(aboutDialog)
        }
        ThemedDivider {
            Layout.fillWidth: true
        }
        // Last, so that every row before stands where it stood.
        SettingTile {
            objectName: "upNextRow"
            Layout.fillWidth: true
            title: "Play the next lesson"
            subtitle: "At a lesson's end, the next one of its list after 10 s"
            tappable: false

            IosSwitch {
                objectName: "upNextSwitch"
                Accessible.name: "Play the next lesson"
                checked: UpNextSetting.on
                onToggled: UpNextSetting.on = checked
            }
        }
    }

    Component {
        id: colorDialog
        ColorPickerWidget {}
    }
    Component {
        id: deleteDialog
        AreUsureDeleteDialog {}
    }
    Component {
        id: aboutDialog
        AboutAppDialog {}
    }
}
