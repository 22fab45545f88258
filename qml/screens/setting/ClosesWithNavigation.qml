// Ties a dialog of Alerts.dialog to the page below it: a change of the navigation stack (a
// sign-out, an account deletion) closes the dialog, as it would close any page above the
// ones that were replaced.
//   ClosesWithNavigation { dialog: content.dialog }
import QtQuick
import Quorvel

Connections {
    property AlertDialogRequest dialog

    target: Navigator

    function onStackChanged() {
        if (dialog)
            dialog.close()
    }
}
