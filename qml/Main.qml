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

    Material.theme: Utils.appMode === Utils.Dark ? Material.Dark : Material.Light
    font.family: bahjiii.name

    FontLoader {
        id: bahjiii
        source: "qrc:/Quorvel/assets/fonts/bahjiii.ttf"
    }
    FontLoader {
        source: "qrc:/Quorvel/assets/fonts/bahjiii-bold.ttf"
    }
    FontLoader {
        source: "qrc:/Quorvel/assets/fonts/MaterialIcons-Regular.ttf"
    }

    ResponsiveWrapper {
        anchors.fill: parent

        RouteHost {
            objectName: "routeHost"
            anchors.fill: parent
        }
    }

    UpdateAvailableDialog {
        id: updateDialog
    }

    Connections {
        target: UpdateChecker
        function onUpdateAvailable(version, downloadUrl) {
            updateDialog.version = version
            updateDialog.downloadUrl = downloadUrl
            updateDialog.open()
        }
    }
}
