import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvel

// Shown instead of the root when start-up cannot go on; closing it ends the program.
ApplicationWindow {
    id: window

    required property string message

    title: "Quorvel"
    width: 460
    height: 200
    visible: true
    Material.theme: AppColors.isDark ? Material.Dark : Material.Light
    Material.accent: AppColors.primary
    Material.background: AppColors.background
    Material.foreground: AppColors.onBackground
    font.family: AppFonts.text

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16

        Label {
            objectName: "startupErrorMessage"
            Layout.fillWidth: true
            Layout.fillHeight: true
            text: window.message
            wrapMode: Text.WordWrap
            font.pixelSize: 16
        }
        Button {
            objectName: "startupErrorClose"
            Layout.alignment: Qt.AlignRight
            text: "Close"
            highlighted: true
            onClicked: window.close()
        }
    }
}
