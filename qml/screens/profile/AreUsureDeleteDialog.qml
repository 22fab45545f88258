// The question before the account is deleted, shown in a dialog of Alerts.dialog. "Delete"
// waits for the back-end: on success the sign-in screen replaces everything, this dialog
// included; on failure the dialog stays for another try or "Cancel".
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel

Pane {
    id: content

    // Handed over by the dialog host.
    property AlertDialogRequest dialog

    objectName: "deleteAccountDialog"
    padding: 20
    background: null

    readonly property string title: "Are you sure you want to delete your account?"

    ClosesWithNavigation {
        dialog: content.dialog
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 10

        CustomText {
            Layout.fillWidth: true
            Layout.maximumWidth: 420
            text: "Are you sure you want to delete your account?"
            fontSize: 18
            fontWeight: 700
        }
        RowLayout {
            Layout.fillWidth: true

            Item {
                Layout.fillWidth: true
            }
            DialogTextButton {
                objectName: "cancelDeleteButton"
                text: "Cancel"
                textColor: "#9e9e9e"
                onClicked: content.dialog.close()
            }
            Item {
                Layout.fillWidth: true
            }
            DialogTextButton {
                objectName: "confirmDeleteButton"
                text: "Delete"
                textColor: "#f44336"
                onClicked: AuthCubit.deleteAccount()
            }
            Item {
                Layout.fillWidth: true
            }
        }
    }
}
