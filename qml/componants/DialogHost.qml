// Opens the dialogs of Alerts.dialog and shows the MyLoading overlay. Installed once in the
// root window:  DialogHost {}
// `openDialogs` lists the Alerts dialogs now open (the AlertDialogPopup objects).
import QtQuick
import Quorvel

Item {
    id: host

    property var openDialogs: []

    Component {
        id: dialogComponent
        AlertDialogPopup {}
    }

    Connections {
        target: Alerts
        function onDialogRequested(request) {
            const popup = dialogComponent.createObject(host, { request: request })
            host.openDialogs = host.openDialogs.concat([popup])
            popup.closed.connect(() => host.openDialogs = host.openDialogs.filter(p => p !== popup))
            popup.open()
        }
    }

    LoadingOverlay {}
}
